#pragma once

// The forum's topic list of one stock, "/topic,<code>.html" on the forum site, a GBK page. Its
// posts stand in a table after the column header "发表日期", one row of six cells each:
//
//   <li class=l1>1523</li><li class=l2>12</li>
//   <li class=l3><a href="news,600036,1234.html" >标题</a></li>
//   <li class=l4><a href="http://i.example/77">作者</a></li><li class=l5>03-05 10:22</li>
//   <li class=l6>03-05 11:40</li>
//
// clicks (l1), replies (l2), the post link and title (the first "<a href=" after the replies, its
// quoted value ended by the quote before " >", the title up to "</a>"), the author (l4), the
// publish date as month-day and time (l5) and a last cell that is skipped (l6). Each cell runs
// from just after its opening marker to the next "</li>"; a row whose cells do not all arrive
// yields nothing. Nothing before "发表日期" counts.

#include <QDate>
#include <QString>
#include <QStringView>

#include <vector>

namespace info {

// One complete row of the page.
struct ForumPost {
    QString title;  // the anchor text, exactly as cut: markup in it stays text
    QString link;   // forumSite + "/" + the href value
    QString counts; // clicks "/" replies, as cut
    QString author; // trimmed; of a link, only its text
    QString date;   // the publish date reshaped to "yyyy-M-d" with the given year
    friend bool operator==(const ForumPost&, const ForumPost&) = default;
};

QString forumTopicPath(const QString& code);
QString forumTopicAddress(const QString& forumSite, const QString& code);

// Every complete row in page order, repeats included. `year` dates the month-day cells.
std::vector<ForumPost> readForumPage(QStringView page, const QString& forumSite, int year);

// "03-05 10:22" to "<year>-3-5": one leading "0" dropped, the "0" after the first "-0" dropped,
// the text before the first blank kept. Blanks and line breaks around the cell do not count. A
// cell of another shape gives a text that matches no day, never an error.
QString reshapeForumDate(QStringView cell, int year);

// A day as the page's reshaped dates are compared with it: "yyyy-M-d".
QString forumDay(QDate day);

// The author cell, trimmed; when it holds a link, only that link's text (of nested links the
// innermost, tags inside it dropped).
QString forumAuthor(QStringView cell);

} // namespace info
