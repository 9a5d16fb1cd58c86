/*
 * Fills the stock comment box: one dashboard-load step fetches the comment page for the current
 * code and turns it, together with the current stock name, into the two label texts. The second
 * callable given to runLoader shows the failure texts, so a failed read replaces the labels
 * instead of leaving the last stock's comment. clearLines empties both labels between stocks.
 */
#include "ui/main/info/stockcommentbox.h"

#include "app/mainstate.h"
#include "app/maintables.h"
#include "info/stockcomment.h"
#include "net/httpclient.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/widgetparts.h"

#include <QLabel>

namespace ui::main {

StockCommentBox::StockCommentBox(QWidget& column, const app::MainState& state,
                                 net::HttpClient& client, const QString& p5wSite)
    : QGroupBox(QStringLiteral("个股评论（数据来自千股千评,仅供参考）"), &column),
      m_state(state),
      m_client(client),
      m_site(p5wSite),
      // Fixed sizes: a longer comment is cut off at the label's edge.
      m_name(plainLabel(*this, {.name = "Label9", .geometry = QRect(5, 21, 60, 17),
                                .fontPixels = 14, .bold = true})),
      m_comment(plainLabel(*this, {.name = "Label10", .geometry = QRect(70, 22, 213, 12),
                                   .fontPixels = 12, .bold = true}))
{
    place(*this, "GroupBox2", QRect(6, 212, 291, 46));
    // The stock name is red and the comment navy.
    setTextColour(*m_name, QColor(255, 0, 0));
    setTextColour(*m_comment, QColor(0, 0, 128));
}

void StockCommentBox::bindSteps(app::MainTables& tables)
{
    tables.dashboardLoad.bind(app::dashboard::stockComment, {&m_client},
                              [this] { getqgqp(m_state.currentCode); });
}

void StockCommentBox::getqgqp(const QString& code)
{
    const info::CommentLabels labels = net::runLoader(
        m_client,
        [&] {
            const net::PageText page =
                net::fetchText(m_client, info::stockCommentAddress(m_site, code));
            return info::commentLabels(m_state.currentName, info::readStockComment(page));
        },
        [this] { show(info::commentFailedLabels()); });
    show(labels);
}

void StockCommentBox::clearLines()
{
    // A default-built CommentLabels blanks both labels.
    show({});
}

void StockCommentBox::show(const info::CommentLabels& labels)
{
    m_name->setText(labels.name);
    m_comment->setText(labels.comment);
}

} // namespace ui::main
