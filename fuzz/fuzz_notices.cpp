// Announcement lists of any content through the cell reader, the window's rows, the clicks and
// today's line: titles and links grow together, every text stands in the page, the header entry
// is never a row, only openable links are opened, and the line says "today" only for a date
// that is today.
#include "info/notices.h"
#include "net/browseropener.h"
#include "net/markerscan.h"

#include "fuzzchecks.h"

#include <cstdint>

using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString site = QStringLiteral("http://data.example");
    const info::NoticeLists lists = info::readNoticeList(page, site);
    check(lists.titles.size() == lists.links.size());
    for (const QString& link : lists.links)
        check(link.startsWith(site + QStringLiteral("/Notice/"))
              && page.contains(QStringView(link).sliced(site.size() + 8)));
    for (const QString& title : lists.titles)
        check(page.contains(title));
    for (const QString& date : lists.dates)
        check(page.contains(date) && !date.contains(u"</span>"));

    const std::vector<info::NoticeRow> rows = info::noticeRows(lists);
    check(qsizetype(rows.size()) == std::max<qsizetype>(0, lists.titles.size() - 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const info::NoticeRow& row = rows[i];
        check(row.number == int(i) + 1 && row.title == lists.titles[row.number]);
        check(row.openable == net::isOpenableAddress(row.link));
        const std::optional<QString> opened = info::noticeLinkAt(lists, row.number, u"x");
        check(opened.has_value() == row.openable);
        check(!info::noticeLinkAt(lists, row.number, u"").has_value());
    }
    check(!info::noticeLinkAt(lists, 0, u"x").has_value());
    check(!info::noticeLinkAt(lists, int(lists.titles.size()), u"x").has_value());

    const QDate today(2024, 3, 5);
    const std::optional<info::NoticeLine> line = info::noticeLine(lists.dates, today);
    bool anyToday = false;
    for (const QString& date : lists.dates)
        anyToday = anyToday
                   || QDate::fromString(net::trimControls(date).toString(), u"yyyy-M-d") == today;
    if (line && line->badge)
        check(anyToday && line->colour == info::LineColour::Red);
    if (line && !line->badge)
        check(!anyToday && line->colour == info::LineColour::Navy);
    if (!line)
        check(!lists.dates.isEmpty());
    return 0;
}
