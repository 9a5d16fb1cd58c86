/*
 * Reads a forum topic list into posts and supplies the address, date and author helpers that
 * reading uses. readForumPage starts its marker walk with only the column header enabled. The
 * first header hit switches the header off and every cell marker on; from then on RowReader turns
 * each hit into progress through one row. RowReader's state counts the cells read: 0 clicks, 1
 * replies, 2 anchor, 3 title, 4 author, 5 date, 6 last cell. It pushes a post when the date cell
 * closes, and reshapeForumDate and forumAuthor clean those two cells.
 */
#include "info/forumpage.h"

#include "net/markerscan.h"
#include "net/markerwalk.h"

#include <algorithm>
#include <span>

namespace info {

using namespace Qt::StringLiterals;

namespace {

// The order must match markers; Clicks through CellEnd form the range readForumPage switches on
// and off.
enum Marker { Header, Clicks, Replies, Anchor, AnchorEnd, TitleEnd, Author, Date, Last, CellEnd };

constexpr QStringView markers[] = {u"发表日期",      u"<li class=l1>", u"<li class=l2>",
                                   u"<a href=",      u" >",            u"</a>",
                                   u"<li class=l4>", u"<li class=l5>", u"<li class=l6>",
                                   u"</li>"};
// The length of each "<li class=lN>" marker: 13 characters.
constexpr qsizetype cellMarkerLength = 13;
constexpr qsizetype anchorValueOffset = 9; // "<a href=" and the opening quote

// The marker that opens the cell read in each row state; states 2 and 3 read the anchor.
constexpr Marker cellOf[] = {Clicks, Replies, Anchor, Anchor, Author, Date, Last};

// The row state machine over the hits of the markers; one complete row is one post.
class RowReader final {
public:
    RowReader(QStringView page, const QString& forumSite, int year)
        : m_page(page), m_site(forumSite), m_year(year)
    {
    }

    void take(const net::MarkerWalk::Hit& hit, std::vector<ForumPost>& posts)
    {
        const auto marker = Marker(hit.marker);
        const qsizetype at = hit.position;
        // In states 2 and 3 the row reads the anchor and title, which end on their own markers
        // rather than "</li>".
        if (m_state == 2) {
            takeAnchor(marker, at);
        } else if (m_state == 3) {
            if (marker == TitleEnd) {
                m_row.title = cutTo(at);
                m_state = 4;
            }
        } else if (marker == cellOf[m_state]) {
            // The cell text starts right after its opening marker; a marker of another cell than
            // the expected one is ignored.
            m_from = at + cellMarkerLength;
            m_open = true;
        } else if (marker == CellEnd && m_open) {
            m_open = false;
            closeCell(cutTo(at), posts);
        }
    }

private:
    // A " >" counts only after an anchor of this row opened: a stray one never cuts a link from
    // an earlier cell's start.
    void takeAnchor(Marker marker, qsizetype at)
    {
        if (marker == Anchor) {
            m_from = at + anchorValueOffset;
            m_open = true;
        } else if (marker == AnchorEnd && m_open) {
            // Closing here means the "</li>" of the title cell finds no cell open and is skipped.
            m_open = false;
            // at - 1 leaves out the quote before " >"; `<a href="news,1.html" >` yields the site,
            // "/" and "news,1.html".
            m_row.link = m_site + u'/' + cutTo(at - 1);
            // The title starts after the 2 characters of " >".
            m_from = at + 2;
            m_state = 3;
        }
    }

    void closeCell(const QString& text, std::vector<ForumPost>& posts)
    {
        switch (m_state) {
        case 0:
            m_clicks = text;
            m_state = 1;
            break;
        case 1:
            // Clicks "1523" and replies "12" give "1523/12".
            m_row.counts = m_clicks + u'/' + text;
            m_state = 2;
            break;
        case 4:
            m_row.author = forumAuthor(text);
            m_state = 5;
            break;
        case 5:
            m_row.date = reshapeForumDate(text, m_year);
            posts.push_back(m_row);
            m_state = 6;
            break;
        default:
            // Reached when the skipped last cell closes: the row is emptied and the next row
            // starts at clicks.
            m_row = {};
            m_state = 0;
        }
    }

    // The text from the cut start up to `end`; empty when the end stands before the start.
    QString cutTo(qsizetype end) const { return net::cutSpan(m_page, m_from, end).toString(); }

    QStringView m_page;
    // A reference: the site string must outlive the reader, as it does inside readForumPage.
    const QString& m_site;
    int m_year;
    int m_state = 0;
    bool m_open = false;
    qsizetype m_from = 0;
    QString m_clicks;
    ForumPost m_row;
};

qsizetype innermostAnchorOpen(QStringView text)
{
    // Searching backward finds the "<a" nearest the close first. The loop stops at position 0,
    // because a negative start would make lastIndexOf search from the end again.
    for (qsizetype at = text.lastIndexOf(u"<a"); at >= 0;
         at = at == 0 ? -1 : text.lastIndexOf(u"<a", at - 1)) {
        const qsizetype next = at + 2;
        // "<a" counts only when ">" or a space or control character follows, so a tag such as
        // "<abbr" is passed over.
        if (next < text.size() && (text[next] == u'>' || text[next].unicode() <= 32))
            return at;
    }
    return -1;
}

// Drops every "<...>" span, so "a<b>c" gives "ac"; a "<" with no ">" after it is kept as text
// together with the rest.
QString withoutTags(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype tag = text.indexOf(u'<', at);
        const qsizetype tagEnd = tag < 0 ? -1 : text.indexOf(u'>', tag);
        if (tagEnd < 0) {
            plain += text.sliced(at);
            break;
        }
        plain += text.sliced(at, tag - at);
        at = tagEnd + 1;
    }
    return plain;
}

} // namespace

QString forumTopicPath(const QString& code)
{
    return u"/topic,"_s + code + u".html"_s;
}

QString forumTopicAddress(const QString& forumSite, const QString& code)
{
    return forumSite + forumTopicPath(code);
}

std::vector<ForumPost> readForumPage(QStringView page, const QString& forumSite, int year)
{
    std::vector<ForumPost> posts;
    net::MarkerWalk walk(page, std::span<const QStringView>(markers));
    // With the cell markers off until the header, no row before "发表日期" is read.
    for (int marker = Clicks; marker <= CellEnd; ++marker)
        walk.setEnabled(marker, false);
    RowReader reader(page, forumSite, year);
    net::MarkerWalk::Hit hit;
    while (walk.next(hit)) {
        if (hit.marker == Header) {
            walk.setEnabled(Header, false);
            for (int marker = Clicks; marker <= CellEnd; ++marker)
                walk.setEnabled(marker, true);
            continue;
        }
        reader.take(hit, posts);
    }
    return posts;
}

QString reshapeForumDate(QStringView cell, int year)
{
    QString text = net::trimControls(cell).toString();
    // "03-05 10:22" becomes "3-05 10:22", then "3-5 10:22", and the part before the blank gives
    // "<year>-3-5".
    if (text.startsWith(u'0'))
        text.remove(0, 1);
    const qsizetype dashZero = text.indexOf(u"-0");
    if (dashZero >= 0)
        text.remove(dashZero + 1, 1);
    const qsizetype blank = text.indexOf(u' ');
    return QString::number(year) + u'-' + (blank < 0 ? text : text.first(blank));
}

QString forumDay(QDate day)
{
    // Month and day without zero padding, the same shape reshapeForumDate gives.
    return day.toString(u"yyyy-M-d");
}

QString forumAuthor(QStringView cell)
{
    const QStringView text = net::trimControls(cell);
    const qsizetype close = text.indexOf(u"</a>");
    if (close < 0)
        return text.toString();
    const QStringView inside = text.first(close);
    // Without an opening anchor the whole text before the close is the link's text.
    const qsizetype open = innermostAnchorOpen(inside);
    qsizetype from = 0;
    if (open >= 0) {
        const qsizetype openEnd = inside.indexOf(u'>', open);
        // Without a ">" after the opening, from is close, the end of inside, and the author is
        // empty.
        from = openEnd < 0 ? close : openEnd + 1;
    }
    return net::trimControls(withoutTags(inside.sliced(from))).toString();
}

} // namespace info
