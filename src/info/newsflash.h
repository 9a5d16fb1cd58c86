#pragma once

// The stock news page of the news site, "<site>/news/cgszb.html": a list of headlines, newest
// first, each an item of this form:
//
//   <li><span>12-13 09:31</span><a href="LINK.html" title="TITLE" target="_blank">TITLE</a></li>
//
// Nothing counts until "<li><span>" has been seen. From there one cut start serves both fields:
// `href="` and `title="` move it just past themselves; ".html" cuts the link from the cut start
// up to and including ".html"; `" targe` cuts the title from the cut start up to itself and ends
// the reading. So only the first item is read. The link is kept exactly as the page gives it.

#include "app/clock.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace info {

QString newsFlashAddress(const QString& newsSite);

struct NewsHeadline {
    QString link;
    QString title; // empty when the page ends before the title's end
    friend bool operator==(const NewsHeadline&, const NewsHeadline&) = default;
};

// Nothing when no link was cut: a page without the markers, or one cut short before ".html".
std::optional<NewsHeadline> readNewsFlash(QStringView page);

// The news flash every twentieth tick of Timer5 (30 s), from the first tick with a stock loaded.
inline constexpr int newsFlashEveryTicks = 20;

// What one tick of Timer5 does. Without a current stock it does nothing at all: no news, no
// selected stocks, and the news tick count does not grow.
struct NewsTickPlan {
    bool runs = false;
    bool newsFlash = false;
    bool selectedStocks = false; // only while the selected-stocks window is not showing
    friend bool operator==(const NewsTickPlan&, const NewsTickPlan&) = default;
};

NewsTickPlan planNewsTick(const QString& currentName, const QString& currentCode,
                          int newsTickCount, bool selectedStocksShowing);

// The news flash line: Label48's caption and hint, and which icon shows (Image19 while a
// headline is unread, Image1 otherwise).
struct NewsFlashLine {
    QString caption;
    QString hint;
    bool unread = false;
    friend bool operator==(const NewsFlashLine&, const NewsFlashLine&) = default;
};

// The line and the link behind it, for the whole run; a new stock does not touch them.
struct NewsFlash {
    QString latestLink; // empty until the first headline
    int tickCount = 0;  // ticks of Timer5 that passed the stock check
    NewsFlashLine line = searchingLine();

    // "快讯(正在搜索......)" until the first headline.
    static NewsFlashLine searchingLine();
    friend bool operator==(const NewsFlash&, const NewsFlash&) = default;
};

// After the news page was read (nothing: the page had no item). A link other than the latest
// becomes the latest and the line shows its title, "快讯(HH:mm:ss)TITLE", as unread; the same
// link, or no item, leaves everything as it was. Returns whether the line changed.
bool applyNewsItem(NewsFlash& flash, const std::optional<NewsHeadline>& item, app::DayTime now);

// The end of a tick that passed the stock check, whatever the news step did.
void countNewsTick(NewsFlash& flash);

// A click on the line: marks the headline read and gives the address to open in the browser,
// which is only ever an http or https address. Before the first headline nothing happens.
struct NewsClick {
    bool markRead = false;
    std::optional<QString> open;
    friend bool operator==(const NewsClick&, const NewsClick&) = default;
};

NewsClick clickNewsFlash(NewsFlash& flash);

} // namespace info
