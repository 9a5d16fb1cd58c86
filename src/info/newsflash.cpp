/*
 * Builds the news flash page address, cuts a headline from that page, and keeps the flash line's
 * state in NewsFlash across timer ticks. readNewsFlash enables its link and title markers only
 * after the first list item. applyNewsItem replaces the line only for a link not shown before.
 * clickNewsFlash clears the unread mark and returns a link only when it may be opened.
 */
#include "info/newsflash.h"

#include "net/browseropener.h"
#include "net/markerscan.h"
#include "net/markerwalk.h"

namespace info {

namespace {

enum Marker { ListItem, Href, HtmlEnd, Title, TitleEnd };

const QStringView markers[] = {u"<li><span>", u"href=\"", u".html", u"title=\"", u"\" targe"};

// From the cut start up to `end`; empty when a marker's own characters already reach past it.
QString cutTo(QStringView page, qsizetype cutStart, qsizetype end)
{
    return net::cutSpan(page, cutStart, end).toString();
}

} // namespace

QString newsFlashAddress(const QString& newsSite)
{
    return newsSite + QStringLiteral("/news/cgszb.html");
}

std::optional<NewsHeadline> readNewsFlash(QStringView page)
{
    net::MarkerWalk walk(page, markers);
    // Disabled until the first "<li><span>", so nothing before it is cut.
    for (const Marker marker : {Href, HtmlEnd, Title, TitleEnd})
        walk.setEnabled(marker, false);
    NewsHeadline item;
    std::optional<qsizetype> cutStart; // no cut before an href or a title opened one
    net::MarkerWalk::Hit hit;
    while (walk.next(hit)) {
        switch (Marker(hit.marker)) {
        case ListItem:
            // Switched off after its first hit, so later list items change nothing.
            walk.setEnabled(ListItem, false);
            for (const Marker marker : {Href, HtmlEnd, Title, TitleEnd})
                walk.setEnabled(marker, true);
            break;
        case Href:
            cutStart = hit.position + markers[Href].size();
            break;
        case Title:
            cutStart = hit.position + markers[Title].size();
            break;
        case HtmlEnd:
            if (cutStart)
                item.link = cutTo(page, *cutStart, hit.position + markers[HtmlEnd].size());
            break;
        case TitleEnd:
            if (cutStart)
                item.title = cutTo(page, *cutStart, hit.position);
            // The walk ends at the first title end. A headline without a link is no headline, even
            // when its title was cut.
            return item.link.isEmpty() ? std::nullopt : std::optional(item);
        }
    }
    return item.link.isEmpty() ? std::nullopt : std::optional(item);
}

NewsTickPlan planNewsTick(const QString& currentName, const QString& currentCode,
                          int newsTickCount, bool selectedStocksShowing)
{
    if (currentName.isEmpty() || currentCode.isEmpty())
        return {};
    // With a stock loaded, the flash is due whenever the tick count divides evenly by
    // newsFlashEveryTicks, count 0 included.
    return {true, newsTickCount % newsFlashEveryTicks == 0, !selectedStocksShowing};
}

NewsFlashLine NewsFlash::searchingLine()
{
    return {QStringLiteral("快讯(正在搜索......)"), QString(), false};
}

bool applyNewsItem(NewsFlash& flash, const std::optional<NewsHeadline>& item, app::DayTime now)
{
    // The same link as the one shown changes nothing, so its unread mark stays as it was.
    if (!item || item->link == flash.latestLink)
        return false;
    flash.latestLink = item->link;
    flash.line = {QStringLiteral("快讯(") + now.text() + QStringLiteral(")") + item->title,
                  item->title, true};
    return true;
}

void countNewsTick(NewsFlash& flash)
{
    ++flash.tickCount;
}

NewsClick clickNewsFlash(NewsFlash& flash)
{
    // Before any headline was shown, a click does nothing and marks nothing read.
    if (flash.latestLink.isEmpty())
        return {};
    flash.line.unread = false;
    NewsClick click{true, std::nullopt};
    if (net::isOpenableAddress(flash.latestLink))
        click.open = flash.latestLink;
    return click;
}

} // namespace info
