#pragma once

#include "info/newsflash.h"
#include "ui/widgets/infolinelabel.h"

#include <QFrame>

class QLabel;

namespace app {
class Clock;
struct MainState;
struct MainTables;
} // namespace app

namespace net {
class BrowserOpener;
class HttpClient;
} // namespace net

namespace ui::main {

// The news flash strip Panel8 at the bottom right, over the status bar: the icon (Image1, or
// Image19 while an item is unread) and the line Label48. Every twentieth tick of Timer5 with a
// stock loaded reads the news page's first headline through IdHTTP4; a click opens it. The line
// lives for the whole run: a new stock does not touch it.
class NewsStrip final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewsStrip)

public:
    NewsStrip(QWidget& parent, int statusBarTop, net::HttpClient& client, const QString& newsSite,
              const app::MainState& state, const app::Clock& clock, net::BrowserOpener& browser);

    void bindSteps(app::MainTables& tables);

    // The news step of a Timer5 tick. Without a stock it does nothing and the tick is not
    // counted; a failed read still counts the tick and then ends it silently.
    void newsFlashTick();
    void Label48Click();

    const info::NewsFlash& flash() const { return m_flash; }
    QLabel& line() { return *m_line; }

private:
    void showLine();

    net::HttpClient& m_client;
    QString m_newsSite;
    const app::MainState& m_state;
    const app::Clock& m_clock;
    net::BrowserOpener& m_browser;
    info::NewsFlash m_flash;
    QLabel* m_readIcon;    // Image1
    QLabel* m_unreadIcon;  // Image19
    InfoLineLabel* m_line; // Label48
};

} // namespace ui::main
