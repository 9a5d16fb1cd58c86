#pragma once

#include "info/stockpickpoll.h"

#include <QWidget>

#include <vector>

class QTableWidget;

namespace app {
class Prompter;
}

namespace net {
class HttpClient;
}

namespace ui {

struct Services;

// "精选个股": every stock pick the own service listed during the run, numbered, in a grid. Opened
// by the tool button; the 30-second news tick pops it up when the service lists a pick not seen
// before. Closing it only hides it; the picks stay for the run.
class TForm20 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm20)

public:
    // Picks are fetched through the main window's client, for this installation.
    TForm20(const Services& services, net::HttpClient& client, const QString& installationId,
            QWidget* parent = nullptr);

    // ToolButton15Click: unless showing, fetch and show all picks of the run. A failure shows
    // the error's own message and leaves the window hidden.
    void ToolButton15Click();
    // The picks step of the news tick: fetch, and show the window when something new arrived.
    // A failure ends the tick silently; picks taken before it stay.
    void pollPicks();

    const std::vector<info::StockPick>& picks() const { return m_picks; }
    QTableWidget& grid() { return *m_grid; }

private:
    // Fetch and merge; true when the window shows for this caller.
    bool fetchPicks(info::PicksTrigger trigger);
    void rebuildGrid();
    void placeAndShow();

    QString m_serviceBase;
    app::Prompter& m_prompter;
    net::HttpClient& m_client;
    QString m_installationId;
    std::vector<info::StockPick> m_picks;
    QTableWidget* m_grid;
};

} // namespace ui
