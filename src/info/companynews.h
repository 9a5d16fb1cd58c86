#pragma once

// The company page of the finance site, "<site>/realstock/company/<sh|sz><code>/nc.shtml", and
// the two items the stock information box shows from it (the market is "sh" for a code
// beginning with "6", "sz" for every other code).
//
// One pass over the page runs two searches side by side, the rumour's checks first at each
// position, with one cut start shared by both:
// - rumour: "资讯</a>]" opens the news section; then "href=" moves the cut start 6 past itself
//   (past the opening quote), ".shtml" takes the link (cut start up to and including ".shtml",
//   trimmed; a later one in the item replaces it), "title=" moves the cut start 7 past itself,
//   and "</a></span>" ends the item: its title is the text from the cut start with everything up
//   to and including the first ">" removed (the anchor's link text). Only the first item counts.
// - report: after "<span>研究报告</span>", `title="` moves the cut start past itself and
//   `" target=` ends the title; after the title, `href="` moves the cut start past itself and
//   `">` ends the link and the whole pass.

#include <QString>
#include <QStringView>

namespace info {

QString companyPageAddress(const QString& site, const QString& code);

// One item as cut: an empty title or link where the page gave none.
struct NewsItem {
    QString title;
    QString link;
    bool openable = false; // an http or https address: only then does a click open it
    friend bool operator==(const NewsItem&, const NewsItem&) = default;
};

struct CompanyNews {
    NewsItem rumour; // the newest item of the news section
    NewsItem report; // the newest research report
    friend bool operator==(const CompanyNews&, const CompanyNews&) = default;
};

CompanyNews readCompanyNews(QStringView page);

// What a line shows: the caption on the label and the whole text as its tool tip. Page texts,
// shown as plain text.
struct NewsLineText {
    QString caption;
    QString hint;
    friend bool operator==(const NewsLineText&, const NewsLineText&) = default;
};

// The rumour line: at most 16 characters of the title, else its first 16 and "..."; the hint is
// the whole title trimmed.
NewsLineText rumourLineText(const QString& title);
// The report line: the title whole, as caption and hint.
NewsLineText reportLineText(const QString& title);

// The captions in front of the two lines.
QString rumourCaption();
QString reportCaption();

} // namespace info
