#pragma once

#include "info/forumpage.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace info {

// One kept post of today.
struct CommentRow {
    QString title;
    QString link;
    QString counts;
    QString author;
    bool openable = false; // an http or https address: only such a link is ever opened
    bool read = false;
    friend bool operator==(const CommentRow&, const CommentRow&) = default;
};

// One row the grid append step writes; `row` counts from 1 under the header.
struct CommentGridRow {
    int row = 0;
    QString number;
    QString title;
    QString counts;
    QString author;
    bool openable = false;
    friend bool operator==(const CommentGridRow&, const CommentGridRow&) = default;
};

// The rows new since the last append, and the grid's shape after it: the header, every kept
// row and one blank row, which is selected (and so opens nothing).
struct CommentGridAppend {
    std::vector<CommentGridRow> rows;
    int rowCount = 2;
    int selectedRow = 1;
    friend bool operator==(const CommentGridAppend&, const CommentGridAppend&) = default;
};

// The latest-comment line: the caption and hint of the title label, the link a click opens, and
// the time of discovery beside the "new" badge (empty: badge and time hidden).
struct LatestCommentLine {
    QString caption;
    QString hint;
    QString link;
    QString discovered;
    friend bool operator==(const LatestCommentLine&, const LatestCommentLine&) = default;
};

// What one refresh of the forum page did.
struct ForumRefresh {
    int added = 0;
    std::optional<LatestCommentLine> latest; // nothing: the line stays as it is
    friend bool operator==(const ForumRefresh&, const ForumRefresh&) = default;
};

QStringList commentGridHeader();
QString commentBoxCaption(const QString& stockName);
QString commentBoxIdleCaption();
// The title when it has at most 16 characters, else its first 16 and "..."; a character outside
// the basic plane counts as one and is never split.
QString latestCommentCaption(const QString& title);

// The posts of today of the current stock, in the order found, each once (a post is its link),
// with what the grid has shown of them and the state of the latest-comment line. A refresh costs
// the posts on the page, not the posts of the day, however long the day's list grows.
class ForumComments final {
public:
    // A stock was loaded: rows, read flags, what was shown and the latest link are forgotten.
    void reset();

    // Appends the page's posts dated today that are not yet kept; returns how many.
    int merge(const std::vector<ForumPost>& posts, QDate today);

    // Reads the page, merges its posts of today and says what the latest-comment line becomes.
    ForumRefresh refresh(QStringView page, const QString& forumSite, const QDateTime& now);

    // The line after a refresh that appended `added` rows, at time `now`.
    std::optional<LatestCommentLine> latestLine(int added, QTime now);

    // A failed fetch or reading: the caption of the title label while nothing is kept yet.
    std::optional<QString> failureCaption() const;

    // The grid append step: the rows not shown yet, numbered; afterwards all count as shown.
    CommentGridAppend appendToGrid();

    // A click (or a keyboard move) onto a grid cell. A cell of a kept row with text marks the
    // row read and gives its link when it may be opened; the header, the blank last row and
    // empty cells do nothing.
    std::optional<QString> selectCell(int column, int gridRow);

    // The link a click on the latest-comment line opens, when there is one that may be opened.
    std::optional<QString> latestLinkToOpen() const;

    void markRead(const QString& link);
    // Rows with no post behind them (header, blank last row) count as unread.
    bool isRead(int gridRow) const;

    const std::vector<CommentRow>& commentRows() const { return m_rows; }
    qsizetype commentRowsShown() const { return m_shown; }
    bool latestCommentFilled() const { return m_latestFilled; }
    const QString& latestCommentLink() const { return m_latestLink; }

private:
    const CommentRow* rowAt(int gridRow) const;
    LatestCommentLine show(const CommentRow& row, QTime now);

    std::vector<CommentRow> m_rows;
    QHash<QString, qsizetype> m_indexOfLink;
    qsizetype m_shown = 0;
    bool m_latestFilled = false;
    QString m_latestLink;
};

} // namespace info
