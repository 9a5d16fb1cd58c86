#pragma once

#include "info/forumcomments.h"

#include <QGroupBox>

namespace app {
class Clock;
struct MainState;
struct MainTables;
} // namespace app

namespace net {
class BrowserOpener;
class HttpClient;
} // namespace net

namespace ui {
class SelectionGrid;
}

namespace ui::main {

class CommentGridModel;

// The forum comments box GroupBox1 with its grid StringGrid1: the posts of today on the current
// stock's forum page, newest at the bottom, each on the ground of its read flag; a click on a
// row opens its post. The page is read through IdHTTP5 by the dashboard load and by every tick
// of Timer2 (getgbdata), and new rows reach the grid in the grid append step. What the latest
// post is goes out to the information box that shows it.
class ForumBox final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForumBox)

public:
    ForumBox(QWidget& column, const app::MainState& state, net::HttpClient& client,
             const QString& forumSite, const app::Clock& clock, net::BrowserOpener& opener);
    ~ForumBox() override;

    void bindSteps(app::MainTables& tables);

    // The rows, their read flags and the latest-comment state forgotten; the grid holds only its
    // blank row under the header.
    void reset();
    // getgbdata: the posts of today of the code's page merged in; the latest-comment line told.
    // A failure tells the line its failure caption while nothing is kept, then ends the chain
    // silently.
    void getgbdata(const QString& code);
    // The grid append step: new rows to the grid, the blank last row selected (opening nothing).
    void appendToGrid();
    // The caption that names no stock, until the load names the new one.
    void showIdleCaption();

    const info::ForumComments& comments() const { return m_comments; }
    SelectionGrid& grid() { return *m_grid; }

signals:
    void latestCommentChanged(const info::LatestCommentLine& line);
    void latestCommentFailed(const QString& caption);

private:
    void selectCell(const QModelIndex& index);

    const app::MainState& m_state;
    net::HttpClient& m_client;
    QString m_forumSite;
    const app::Clock& m_clock;
    net::BrowserOpener& m_opener;
    info::ForumComments m_comments;
    CommentGridModel* m_model;
    SelectionGrid* m_grid;
};

} // namespace ui::main
