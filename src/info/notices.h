#pragma once

// The announcement list of the data site, "<site>/Notice/Notice_List.aspx?code=<code>&date=&type=",
// a table whose rows hold a caption cell and a time cell:
//
//   <span class="caption"><a href="HREF">TITLE</a></span> ... <span class="time">2024-3-5</span>
//
// One pass with one cut start shared by both kinds of cell. `<span class="caption">` opens a
// caption cell, cut up to "</a></span>"; its first `">` splits it into the href (after the
// 9 characters `<a href="`) and the title. Time cells count only after the first caption cell
// and are cut up to "</span>". The first row of each list is the table's header (its date reads
// "公告时间") and is never shown.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace info {

QString noticeListAddress(const QString& site, const QString& code);

// Entry i of each list describes row i of the page's table, the header row first. Titles and
// links grow together; dates grow separately, one per time cell.
struct NoticeLists {
    QStringList titles; // without anything up to and including their first ")"
    QStringList links;  // "<site>/Notice/" + href
    QStringList dates;  // as the page gives them, untrimmed
    friend bool operator==(const NoticeLists&, const NoticeLists&) = default;
};

// A page without the cells gives empty lists.
NoticeLists readNoticeList(QStringView page, const QString& site);

// One row of the announcement window, numbered from 1 below the header.
struct NoticeRow {
    int number = 0;
    QString title;
    QString date; // empty where the page gave fewer dates than titles
    QString link;
    bool openable = false; // an http or https address: only then does a click open it
    friend bool operator==(const NoticeRow&, const NoticeRow&) = default;
};

// Every title after the header's, in page order.
std::vector<NoticeRow> noticeRows(const NoticeLists& lists);

// What a click on a grid cell opens: the row's link when the cell shows text and the link is
// openable; nothing for the header, the blank last row or an empty cell.
std::optional<QString> noticeLinkAt(const NoticeLists& lists, int row, QStringView cellText);

enum class LineColour { Red, Navy }; // RGB(255,0,0), RGB(0,0,128)

// The announcement line of the stock information box.
struct NoticeLine {
    QString text;
    LineColour colour = LineColour::Navy;
    bool badge = false; // the "new" picture beside the line
    friend bool operator==(const NoticeLine&, const NoticeLine&) = default;
};

// Whether a date of the list, other than the header's, is today's ("yyyy-M-d", leading zeros
// accepted, blanks around it and around the header ignored): the walk stops at the first one.
// Nothing when a date before it does not convert: the loader then fails.
std::optional<NoticeLine> noticeLine(const QStringList& dates, QDate today);

QString stockInfoBoxCaption(const QString& name, const QString& code);
QString noticeWindowCaption(const QString& name, const QString& code);
QString noticeGroupCaption(const QString& name, const QString& code);
QString noticeLineCaption();      // in front of the line
QString noticeLineInitialText();  // the line before the first load
QString noticeDefaultWindowTitle();
QString noticeHeaderTitle();      // grid column 1
QString noticeHeaderDate();       // grid column 2

} // namespace info
