/*
 * Reads the announcement list page in one walk over four markers: caption cells go to addCaption,
 * time cells go into the date list, and the resulting parallel lists are then turned into grid
 * rows, click targets and the coloured announcement line. A single cutStart is shared by both
 * kinds of cell, so an end marker cuts from the most recent start marker that moved it. The header
 * row stays at index 0 of every list, which is why noticeRows and noticeLinkAt both begin at 1.
 * The remaining functions only build the address and the fixed texts the window shows.
 */
#include "info/notices.h"

#include "net/browseropener.h"
#include "net/markerscan.h"
#include "net/markerwalk.h"

namespace info {

namespace {

// The order matches the markers array, so hit.marker indexes both the enum and the array.
enum Marker { CaptionStart, CaptionEnd, TimeStart, TimeEnd };

const QStringView markers[] = {
    u"<span class=\"caption\">", u"</a></span>", u"<span class=\"time\">", u"</span>"};

// The date text of the table's header row, which noticeLine skips.
const QString headerDate = QStringLiteral("公告时间");

// `<a href="`, the expected beginning of a caption cell.
constexpr qsizetype hrefOffset = 9;

// Adds the cell's link and title; a cell without `">` adds nothing.
void addCaption(NoticeLists& lists, QStringView cell, const QString& site)
{
    // The first `">` ends the href. Without it neither a link nor a title is appended, so titles
    // and links stay the same length.
    const qsizetype quote = cell.indexOf(u"\">");
    if (quote < 0)
        return;
    lists.links.append(site + QStringLiteral("/Notice/")
                       + net::cutSpan(cell, hrefOffset, quote).toString());
    // Skips the two characters of `">`. The title then loses everything up to its first ')', so
    // "(年报)全文" becomes "全文", while a title without ')' is kept whole.
    QStringView title = cell.sliced(quote + 2);
    const qsizetype bracket = title.indexOf(u')');
    if (bracket >= 0)
        title = title.sliced(bracket + 1);
    lists.titles.append(title.toString());
}

} // namespace

QString noticeListAddress(const QString& site, const QString& code)
{
    return site + QStringLiteral("/Notice/Notice_List.aspx?code=") + code
           + QStringLiteral("&date=&type=");
}

NoticeLists readNoticeList(QStringView page, const QString& site)
{
    NoticeLists lists;
    // The open flags let each end marker cut only once and only after its own start marker.
    // seenCaption keeps time cells ahead of the first caption out of the dates.
    bool captionOpen = false;
    bool timeOpen = false;
    bool seenCaption = false;
    qsizetype cutStart = 0;
    net::MarkerWalk walk(page, markers);
    net::MarkerWalk::Hit hit;
    while (walk.next(hit)) {
        const qsizetype at = hit.position;
        switch (Marker(hit.marker)) {
        case CaptionStart:
            // The cut begins just past the marker, at the cell's content.
            cutStart = at + markers[CaptionStart].size();
            captionOpen = true;
            seenCaption = true;
            break;
        case CaptionEnd:
            if (captionOpen) {
                captionOpen = false;
                addCaption(lists, net::cutSpan(page, cutStart, at), site);
            }
            break;
        case TimeStart:
            if (seenCaption) {
                cutStart = at + markers[TimeStart].size();
                timeOpen = true;
            }
            break;
        case TimeEnd:
            if (timeOpen) {
                timeOpen = false;
                lists.dates.append(net::cutSpan(page, cutStart, at).toString());
            }
            break;
        }
    }
    return lists;
}

std::vector<NoticeRow> noticeRows(const NoticeLists& lists)
{
    std::vector<NoticeRow> rows;
    // Starting at 1 skips the header, and the row number is the list index itself, which matches
    // what noticeLinkAt expects. A missing link or date becomes an empty string rather than being
    // read out of range.
    for (qsizetype i = 1; i < lists.titles.size(); ++i) {
        const QString link = i < lists.links.size() ? lists.links[i] : QString();
        rows.push_back({int(i), lists.titles[i], i < lists.dates.size() ? lists.dates[i] : QString(),
                        link, net::isOpenableAddress(link)});
    }
    return rows;
}

std::optional<QString> noticeLinkAt(const NoticeLists& lists, int row, QStringView cellText)
{
    // Row 0 is the header, and a row past either list gives nothing; this also covers the grid's
    // blank last row.
    if (cellText.isEmpty() || row < 1 || row >= lists.titles.size() || row >= lists.links.size())
        return std::nullopt;
    const QString& link = lists.links[row];
    if (!net::isOpenableAddress(link))
        return std::nullopt;
    return link.trimmed();
}

std::optional<NoticeLine> noticeLine(const QStringList& dates, QDate today)
{
    // The walk stops at the first date that is today. A date that does not convert ends it with
    // nothing, even when a later date would have matched. For example, {"公告时间", "2024-3-5"} on
    // 2024-03-05 gives the red line with the badge.
    for (const QString& date : dates) {
        // Cells are cut untrimmed; blanks around a date or the header do not make it unreadable.
        const QString text = net::trimControls(date).toString();
        if (text == headerDate)
            continue;
        const QDate day = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
        if (!day.isValid())
            return std::nullopt;
        if (day == today)
            return NoticeLine{QStringLiteral("今日有公告,点击查看最新公告"), LineColour::Red, true};
    }
    // Reached when no date is today, including for an empty list.
    return NoticeLine{QStringLiteral("今日无公告,点击查看历史公告"), LineColour::Navy, false};
}

QString stockInfoBoxCaption(const QString& name, const QString& code)
{
    return name + u'(' + code + QStringLiteral(")个股最新信息");
}

QString noticeWindowCaption(const QString& name, const QString& code)
{
    return name + u'(' + code + QStringLiteral(") 的所有公告");
}

QString noticeGroupCaption(const QString& name, const QString& code)
{
    return name + u'(' + code
           + QStringLiteral(") 的所有公告（数据来自沪深证券交易所）单击查看公告内容");
}

QString noticeLineCaption()
{
    return QStringLiteral("最新个股公告：");
}

QString noticeLineInitialText()
{
    return QStringLiteral("公告：");
}

QString noticeDefaultWindowTitle()
{
    return QStringLiteral("所有公告");
}

QString noticeHeaderTitle()
{
    return QStringLiteral("公告内容");
}

QString noticeHeaderDate()
{
    return QStringLiteral("发布日期");
}

} // namespace info
