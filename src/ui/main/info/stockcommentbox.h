#pragma once

#include <QGroupBox>

class QLabel;

namespace app {
struct MainState;
struct MainTables;
} // namespace app

namespace info {
struct CommentLabels;
}

namespace net {
class HttpClient;
}

namespace ui::main {

// The stock comment box GroupBox2: the stock name (Label9) and one line of commentary on it
// (Label10), read through IdHTTP2 by the dashboard load (getqgqp).
class StockCommentBox final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockCommentBox)

public:
    StockCommentBox(QWidget& column, const app::MainState& state, net::HttpClient& client,
                    const QString& p5wSite);

    void bindSteps(app::MainTables& tables);

    // getqgqp: the stock's comment, or empty labels when the page has none. A failure shows the
    // failure texts and ends the chain silently.
    void getqgqp(const QString& code);
    // Both labels emptied: a new stock never shows the last one's comment.
    void clearLines();

private:
    void show(const info::CommentLabels& labels);

    const app::MainState& m_state;
    net::HttpClient& m_client;
    QString m_site;
    QLabel* m_name;
    QLabel* m_comment;
};

} // namespace ui::main
