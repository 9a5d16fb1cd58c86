#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace app {
class Clock;
struct MainState;
struct MainTables;
struct Sites;
} // namespace app

namespace net {
class BrowserOpener;
}

namespace ui::main {

class AfterHoursPanel;
class LettersPanel;
class MainActions;
class PoolTabs;
class StockPoolBox;

// The boxes and panels the web-panel controls switch between.
struct WebPanelParts {
    QWidget& forumBox; // GroupBox1
    StockPoolBox& stockPoolBox;
    PoolTabs& poolTabs;
    LettersPanel& lettersPanel;
    AfterHoursPanel& afterHoursPanel;
};

// Carries out what a web-panel control does at the moment it is used (the tabs, the panels'
// buttons, the tool-bar commands, the tray's "昨日财经大全" and the first show's pool page):
// the boxes and panels it shows or hides, the browser it loads, or the default browser.
class PanelControls final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelControls)

public:
    PanelControls(const WebPanelParts& parts, const app::Sites& sites, const app::Clock& clock,
                  const app::MainState& state, net::BrowserOpener& opener,
                  const MainActions& actions, QObject* parent = nullptr);

    void bindSteps(app::MainTables& tables);

private:
    void connectControls(const MainActions& actions);
    // The control of that component name; nothing for another name.
    void use(const QString& control);

    WebPanelParts m_parts;
    const app::Sites& m_sites;
    const app::Clock& m_clock;
    const app::MainState& m_state;
    net::BrowserOpener& m_opener;
};

} // namespace ui::main
