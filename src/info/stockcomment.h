#pragma once

// The stock comment page of the company data site, "<site>/data/qgqp.asp?zqdm=<code>". The
// comment stands in a font tag after the cell marked `"156">&nbsp;`:
//
//   <td width="156">&nbsp;<font color="#000080">COMMENT</font></td>
//
// From the marker on, each `">` moves the cut start just past itself (the first one is the
// marker's own) and the first "</font>" after one ends the comment, untrimmed.

#include <QString>
#include <QStringView>

#include <optional>

namespace info {

QString stockCommentAddress(const QString& site, const QString& code);

// Nothing when the page has no comment.
std::optional<QString> readStockComment(QStringView page);

// The two labels of the comment box: the stock name (Label9) and the comment (Label10).
struct CommentLabels {
    QString name;
    QString comment;
    friend bool operator==(const CommentLabels&, const CommentLabels&) = default;
};

// The labels after a fetched page: the failure texts without a stock name, empty labels when the
// page has no comment for the stock, else the name and the comment.
CommentLabels commentLabels(const QString& stockName, const std::optional<QString>& comment);

// The labels after a failed fetch: "获取失败" and "获取数据失败......".
CommentLabels commentFailedLabels();

} // namespace info
