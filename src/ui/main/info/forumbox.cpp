/*
 * Ties the kept comments, the grid model and the selection grid together. getgbdata fetches the
 * current stock's topic page and has the comments refresh from it, emitting the newest comment or
 * a failure caption. appendToGrid then moves newly kept comments into the model. The dashboard
 * load fetches and appends in one step, while the minute tick binds them as two steps. Every reset
 * or append leaves the blank row selected, and a cell click asks the comments for a link and
 * repaints the row if its read flag changed.
 */
#include "ui/main/info/forumbox.h"

#include "app/clock.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "info/forumpage.h"
#include "net/browseropener.h"
#include "net/httpclient.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/main/info/commentcelldelegate.h"
#include "ui/main/info/commentgridmodel.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/selectiongrid.h"
#include "ui/widgets/widgetparts.h"

#include <QHeaderView>

namespace ui::main {

namespace {

constexpr int rowHeight = 20;

} // namespace

ForumBox::ForumBox(QWidget& column, const app::MainState& state, net::HttpClient& client,
                   const QString& forumSite, const app::Clock& clock, net::BrowserOpener& opener)
    : QGroupBox(info::commentBoxIdleCaption(), &column),
      m_state(state),
      m_client(client),
      m_forumSite(forumSite),
      m_clock(clock),
      m_opener(opener),
      m_model(new CommentGridModel(m_comments, this)),
      m_grid(new SelectionGrid("StringGrid1", *this, QRect(4, 14, 515, 150)))
{
    place(*this, "GroupBox1", QRect(6, 43, 520, 165));
    m_grid->setFont(songFont(12));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new CommentCellDelegate(m_grid));
    m_grid->setShape(rowHeight, {21, 330, 61, 82});
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(255, 251, 240); border: none; padding: 0px;"
                       " border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"));
    connect(m_grid, &SelectionGrid::cellSelected, this, &ForumBox::selectCell);
}

ForumBox::~ForumBox() = default;

void ForumBox::bindSteps(app::MainTables& tables)
{
    // The client is the resource of both fetch steps; the reset and append steps use none.
    const net::Resources client = {&m_client};
    tables.firstShow.bind(app::firstshow::forumGrid, [this] { reset(); });
    tables.dashboardLoad.bind(app::dashboard::forumReset, [this] { reset(); });
    tables.dashboardLoad.bind(app::dashboard::commentCaption,
                              [this] { setTitle(info::commentBoxCaption(m_state.currentName)); });
    tables.dashboardLoad.bind(app::dashboard::forum, client, [this] {
        getgbdata(m_state.currentCode);
        appendToGrid();
    });
    app::StepSequence& minute = tables.timers.steps(app::MainTimer::Timer2);
    // Not limited to trading hours; only the window in the tray saves the fetch.
    minute.bind(app::ticks::forumRefresh, client, [this] {
        if (!m_state.inTray)
            getgbdata(m_state.currentCode);
    });
    // The model adds only the rows beyond those it already shows, so appending every minute
    // inserts nothing when the refresh kept nothing new.
    minute.bind(app::ticks::forumGridAppend, [this] { appendToGrid(); });
}

void ForumBox::reset()
{
    // The comments are emptied before the model resets, so when the view re-reads after the reset,
    // both agree that nothing is shown.
    m_comments.reset();
    m_model->reset();
    // After a reset the blank row is row 0.
    m_grid->selectRowQuietly(m_model->blankRow());
}

void ForumBox::getgbdata(const QString& code)
{
    const net::PageText page = net::runLoader(
        m_client,
        [&] { return net::fetchText(m_client, info::forumTopicAddress(m_forumSite, code)); },
        [this] {
            // A failure caption is emitted only when the comments supply one; otherwise nothing is
            // emitted.
            if (const std::optional<QString> caption = m_comments.failureCaption())
                emit latestCommentFailed(*caption);
        });
    // The refresh takes the site and the current time along with the page, and
    // latestCommentChanged fires only when it reports a newest comment.
    const info::ForumRefresh refresh = m_comments.refresh(page, m_forumSite, m_clock.now());
    if (refresh.latest)
        emit latestCommentChanged(*refresh.latest);
}

void ForumBox::appendToGrid()
{
    m_model->append(m_comments.appendToGrid());
    // Reselecting after each append keeps the selection on the blank row, which the append has
    // just moved down.
    m_grid->selectRowQuietly(m_model->blankRow());
}

void ForumBox::showIdleCaption()
{
    setTitle(info::commentBoxIdleCaption());
}

void ForumBox::selectCell(const QModelIndex& index)
{
    // The comments count grid rows with the header as row 0, so the model row is shifted by one.
    const int gridRow = index.row() + 1;
    // The read flag is sampled before the selection, so only a row whose flag this click changed
    // is repainted.
    const bool wasRead = m_comments.isRead(gridRow);
    const std::optional<QString> link = m_comments.selectCell(index.column(), gridRow);
    if (m_comments.isRead(gridRow) != wasRead)
        m_model->rowChanged(index.row());
    // Only cells that the comments map to a link open the browser.
    if (link)
        net::openInBrowser(m_opener, *link);
}

} // namespace ui::main
