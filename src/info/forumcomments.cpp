/*
 * Keeps today's forum posts of one stock and turns them into grid rows, the latest-comment line
 * and links to open. refresh reads a page through readForumPage, and merge appends the unseen
 * posts dated today to m_rows, indexing them by link. latestLine then picks the line from what
 * merge added. appendToGrid hands out the rows past m_shown, and the click handlers reach only
 * rows below m_shown. reset clears everything when another stock loads.
 */
#include "info/forumcomments.h"

#include "net/browseropener.h"

namespace info {

using namespace Qt::StringLiterals;

namespace {

constexpr int captionCharacters = 16;

// Column 0 is the row number and never empty for a shown row; columns past 3 are always empty, so
// clicks there do nothing.
QString cellText(const CommentRow& row, int column, int gridRow)
{
    switch (column) {
    case 0:
        return QString::number(gridRow);
    case 1:
        return row.title;
    case 2:
        return row.counts;
    case 3:
        return row.author;
    default:
        return {};
    }
}

} // namespace

QStringList commentGridHeader()
{
    return {QString(), u"帖子标题"_s, u"点击/回复"_s, u"作者"_s};
}

QString commentBoxCaption(const QString& stockName)
{
    return u"网民对("_s + stockName + u")的最新热评（所有数据仅供参考）"_s;
}

QString commentBoxIdleCaption()
{
    return u"网民对该股的最新热评（所有数据来自于各大股票论坛，仅供参考）"_s;
}

QString latestCommentCaption(const QString& title)
{
    qsizetype units = 0;
    // A 17-character title gives its first 16 and "..."; a surrogate pair is one character.
    for (int characters = 0; characters < captionCharacters && units < title.size(); ++characters) {
        const bool pair = title[units].isHighSurrogate() && units + 1 < title.size()
                       && title[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    if (units >= title.size())
        return title;
    return title.first(units) + u"..."_s;
}

void ForumComments::reset()
{
    *this = ForumComments();
}

int ForumComments::merge(const std::vector<ForumPost>& posts, QDate today)
{
    const QString day = forumDay(today);
    int added = 0;
    for (const ForumPost& post : posts) {
        // A post is dropped when its date is not today's or its link is already kept, including a
        // repeat within the same page.
        if (post.date != day || m_indexOfLink.contains(post.link))
            continue;
        // The index is taken before push_back, so it points at the row about to be added.
        m_indexOfLink.insert(post.link, qsizetype(m_rows.size()));
        m_rows.push_back({post.title, post.link, post.counts, post.author,
                          net::isOpenableAddress(post.link), false});
        ++added;
    }
    return added;
}

ForumRefresh ForumComments::refresh(QStringView page, const QString& forumSite, const QDateTime& now)
{
    const int added = merge(readForumPage(page, forumSite, now.date().year()), now.date());
    return {added, latestLine(added, now.time())};
}

std::optional<LatestCommentLine> ForumComments::latestLine(int added, QTime now)
{
    if (m_rows.empty()) {
        // With no rows, the line shows a placeholder and clears the link, so a click opens
        // nothing.
        m_latestLink.clear();
        return LatestCommentLine{u"今日尚无留言"_s, {}, {}, {}};
    }
    if (!m_latestFilled) {
        m_latestFilled = true;
        // The first line shown for a stock is the first post found; after that the line changes
        // only when posts were added.
        return show(m_rows.front(), now);
    }
    if (added > 0)
        return show(m_rows.back(), now);
    return std::nullopt;
}

LatestCommentLine ForumComments::show(const CommentRow& row, QTime now)
{
    m_latestLink = row.link;
    return {latestCommentCaption(row.title), row.title, row.link,
            u"最新于:"_s + now.toString(u"HH:mm:ss")};
}

std::optional<QString> ForumComments::failureCaption() const
{
    if (!m_rows.empty())
        return std::nullopt;
    return u"读取数据出错,或今日无新帖"_s;
}

CommentGridAppend ForumComments::appendToGrid()
{
    CommentGridAppend append;
    for (qsizetype index = m_shown; index < qsizetype(m_rows.size()); ++index) {
        const CommentRow& row = m_rows[std::size_t(index)];
        const int gridRow = int(index) + 1;
        append.rows.push_back({gridRow, QString::number(gridRow), row.title, row.counts,
                               row.author, row.openable});
    }
    m_shown = qsizetype(m_rows.size());
    // The header, every kept row and one blank row: 3 rows give 5, and row 4, the blank one, is
    // selected.
    append.rowCount = int(m_rows.size()) + 2;
    append.selectedRow = append.rowCount - 1;
    return append;
}

std::optional<QString> ForumComments::selectCell(int column, int gridRow)
{
    const CommentRow* found = rowAt(gridRow);
    if (!found || cellText(*found, column, gridRow).isEmpty())
        return std::nullopt;
    // The row is marked read even when its link may not be opened.
    m_rows[std::size_t(gridRow - 1)].read = true;
    if (!found->openable)
        return std::nullopt;
    return found->link.trimmed();
}

std::optional<QString> ForumComments::latestLinkToOpen() const
{
    const QString link = m_latestLink.trimmed();
    if (link.isEmpty() || !net::isOpenableAddress(link))
        return std::nullopt;
    return link;
}

void ForumComments::markRead(const QString& link)
{
    const auto found = m_indexOfLink.constFind(link);
    if (found != m_indexOfLink.cend())
        m_rows[std::size_t(*found)].read = true;
}

bool ForumComments::isRead(int gridRow) const
{
    const CommentRow* found = rowAt(gridRow);
    return found && found->read;
}

const CommentRow* ForumComments::rowAt(int gridRow) const
{
    // Only rows the grid has shown can be clicked; the blank last row has no post behind it.
    if (gridRow < 1 || gridRow > m_shown)
        return nullptr;
    return &m_rows[std::size_t(gridRow - 1)];
}

} // namespace info
