#pragma once

#include <QWidget>

class QLabel;

namespace app {
class Prompter;
class ResourceGates;
struct MainState;
struct MainTables;
} // namespace app

namespace net {
class HttpClient;
}

namespace ui::main {

// The users online in the quote panel: "在线人数" (Label16), the count (Label20) and "刷 新"
// (Label11). Read at the first show through IdHTTP3 (readtoday), on every tenth tick of Timer2
// through IdHTTP5, and on a click of "刷 新" through IdHTTP6.
class OnlineCountBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnlineCountBox)

public:
    struct Clients {
        net::HttpClient& startup; // IdHTTP3
        net::HttpClient& tick;    // IdHTTP5
        net::HttpClient& refresh; // IdHTTP6
    };

    OnlineCountBox(QWidget& panel, const QRect& geometry, Clients clients, const app::MainState& state,
                   app::ResourceGates& gates, app::Prompter& prompter);

    void bindSteps(app::MainTables& tables);

    // readtoday: "/gpall.asp" (its answer is ignored), then the count. A failure ends the chain
    // silently.
    void readtoday();
    // Label11Click: the count on demand; a failure is reported in an error box.
    void Label11Click();

    // Ticks of Timer2 so far, from 1; every tenth reads the count first.
    int minuteTicks() const { return m_minuteTicks; }
    QLabel& countLabel() { return *m_count; }

private:
    void onlineCountTick();
    // Reads the count into Label20 through the client; a page without a count leaves it as it is.
    void readCount(net::HttpClient& client, const std::function<void()>& onFailure = {});

    Clients m_clients;
    const app::MainState& m_state;
    app::ResourceGates& m_gates;
    app::Prompter& m_prompter;
    int m_minuteTicks = 1;
    QLabel* m_count;
};

} // namespace ui::main
