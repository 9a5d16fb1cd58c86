/*
 * Builds the company page address and cuts two items out of that page in one walk over its
 * markers: the first item of the news section and the first research report. It also shapes the
 * label texts for their titles. readCompanyNews passes each marker hit to one of two search
 * records, RumourSearch and ReportSearch. The two records share a single cut start, so each cut
 * runs from whichever marker last moved it. An item is returned only once its search got far
 * enough to hold a title.
 */
#include "info/companynews.h"

#include "net/browseropener.h"
#include "net/market.h"
#include "net/markerscan.h"
#include "net/markerwalk.h"

namespace info {

namespace {

// The markers in the order they are checked at one position: the rumour's, then the report's.
enum Marker {
    // The order must match the markers array, because a hit's marker number is cast straight back
    // to this enum.
    NewsSection,
    Href,
    Shtml,
    Title,
    ItemEnd,
    ReportSection,
    ReportTitle,
    ReportTitleEnd,
    ReportHref,
    ReportHrefEnd,
};

// Indexed by Marker: each text must stay at the position of its enumerator.
const QStringView markers[] = {
    u"资讯</a>]", u"href=",     u".shtml",   u"title=",  u"</a></span>",
    u"<span>研究报告</span>", u"title=\"", u"\" target=", u"href=\"", u"\">",
};

// Counted in characters, not UTF-16 units; see rumourLineText.
constexpr qsizetype rumourCaptionLength = 16;

// The openable flag is worked out once, from the link as cut.
NewsItem item(const QString& title, const QString& link)
{
    return {title, link, net::isOpenableAddress(link)};
}

// Idle until the news section opens, Open while cutting, Done after the first item end; in Done
// every rumour marker is ignored.
struct RumourSearch {
    enum class State { Idle, Open, Done } state = State::Idle;
    QString title;
    QString link;
};

// started is set by the section marker; titleFound stops the title markers and lets the href
// markers act.
struct ReportSearch {
    bool started = false;
    bool titleFound = false;
    QString title;
    QString link;
};

} // namespace

QString companyPageAddress(const QString& site, const QString& code)
{
    return site + QStringLiteral("/realstock/company/") + net::marketPrefix(code) + code
           + QStringLiteral("/nc.shtml");
}

CompanyNews readCompanyNews(QStringView page)
{
    RumourSearch rumour;
    ReportSearch report;
    // Shared by both searches: a later marker of either search moves it before a cut of the other.
    qsizetype cutStart = 0;
    net::MarkerWalk walk(page, markers);
    net::MarkerWalk::Hit hit;
    bool ended = false;
    while (!ended && walk.next(hit)) {
        const qsizetype at = hit.position;
        switch (Marker(hit.marker)) {
        case NewsSection:
            if (rumour.state == RumourSearch::State::Idle)
                rumour.state = RumourSearch::State::Open;
            break;
        case Href:
            if (rumour.state == RumourSearch::State::Open)
                cutStart = at + 6;
            break;
        case Shtml:
            if (rumour.state == RumourSearch::State::Open)
                rumour.link = net::trimControls(net::cutSpan(page, cutStart, at + 6)).toString();
            break;
        case Title:
            if (rumour.state == RumourSearch::State::Open)
                cutStart = at + 7;
            break;
        case ItemEnd:
            if (rumour.state == RumourSearch::State::Open) {
                const QStringView raw = net::cutSpan(page, cutStart, at);
                const qsizetype close = raw.indexOf(u'>');
                // A cut of 'x" class="a">Headline' keeps "Headline"; without any ">" the whole cut
                // is the title.
                rumour.title = (close < 0 ? raw : raw.sliced(close + 1)).toString();
                rumour.state = RumourSearch::State::Done;
            }
            break;
        case ReportSection:
            report.started = true;
            break;
        case ReportTitle:
            if (report.started && !report.titleFound)
                cutStart = at + 7;
            break;
        case ReportTitleEnd:
            if (report.started && !report.titleFound) {
                report.title = net::cutSpan(page, cutStart, at).toString();
                report.titleFound = true;
            }
            break;
        case ReportHref:
            if (report.titleFound)
                cutStart = at + 6;
            break;
        case ReportHrefEnd:
            if (report.titleFound) {
                report.link = net::cutSpan(page, cutStart, at).toString();
                // Stops the walk, so later markers can no longer move anything.
                ended = true;
            }
            break;
        }
    }
    // An item belongs to this stock only when the page gave it: a rumour whose item never ended
    // and a report whose title never came are nothing found.
    CompanyNews news;
    if (rumour.state == RumourSearch::State::Done)
        news.rumour = item(rumour.title, rumour.link);
    if (report.titleFound)
        news.report = item(report.title, report.link);
    return news;
}

NewsLineText rumourLineText(const QString& title)
{
    // The hint is trimmed, but the counting below runs over the untrimmed title.
    const QString hint = net::trimControls(title).toString();
    // Counted in characters, so a character outside the basic plane is never cut in half.
    qsizetype units = 0;
    qsizetype characters = 0;
    while (units < title.size() && characters < rumourCaptionLength) {
        // A high surrogate followed by a low one is one character of two units; a lone surrogate
        // counts as one unit. For a 20-character title the loop stops at 16 characters.
        units += title.at(units).isHighSurrogate() && units + 1 < title.size()
                         && title.at(units + 1).isLowSurrogate()
                     ? 2
                     : 1;
        ++characters;
    }
    // Units reaching the end means the title has 16 characters or fewer and is shown whole, with
    // no "...".
    if (units == title.size())
        return {title, hint};
    return {title.first(units) + QStringLiteral("..."), hint};
}

NewsLineText reportLineText(const QString& title)
{
    return {title, title};
}

QString rumourCaption()
{
    return QStringLiteral("最新个股传言：");
}

QString reportCaption()
{
    return QStringLiteral("最新研究报告：");
}

} // namespace info
