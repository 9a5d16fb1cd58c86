/*
 * Finds the stock comment with a marker walk whose later two markers stay switched off until the
 * cell marker appears, then maps the result, or a failure, onto the two labels of the comment box.
 */
#include "info/stockcomment.h"

#include "net/markerscan.h"
#include "net/markerwalk.h"

namespace info {

namespace {

enum Marker { CommentCell, CutStart, CommentEnd };

const QStringView markers[] = {u"\"156\">&nbsp;", u"\">", u"</font>"};

} // namespace

QString stockCommentAddress(const QString& site, const QString& code)
{
    return site + QStringLiteral("/data/qgqp.asp?zqdm=") + code;
}

std::optional<QString> readStockComment(QStringView page)
{
    net::MarkerWalk walk(page, markers);
    // Nothing counts before the cell marker; the marker's own `">` is reported after it.
    walk.setEnabled(CutStart, false);
    walk.setEnabled(CommentEnd, false);
    net::MarkerWalk::Hit hit;
    bool open = false;
    qsizetype cutStart = 0;
    while (walk.next(hit)) {
        switch (Marker(hit.marker)) {
        case CommentCell:
            // From here only `">` and "</font>" are watched, so a later cell marker cannot restart
            // the search.
            walk.setEnabled(CommentCell, false);
            walk.setEnabled(CutStart, true);
            walk.setEnabled(CommentEnd, true);
            break;
        case CutStart:
            // 2 is the length of `">`; every later `">` moves the start again.
            cutStart = hit.position + 2;
            open = true;
            break;
        case CommentEnd:
            // A "</font>" before any `">` does not end the walk.
            if (open)
                return net::cutSpan(page, cutStart, hit.position).toString();
            break;
        }
    }
    return std::nullopt;
}

CommentLabels commentLabels(const QString& stockName, const std::optional<QString>& comment)
{
    // An empty stock name gives the failure texts even when a comment was found.
    if (stockName.isEmpty())
        return commentFailedLabels();
    if (!comment)
        return {};
    return {stockName, *comment};
}

CommentLabels commentFailedLabels()
{
    return {QStringLiteral("获取失败"), QStringLiteral("获取数据失败......")};
}

} // namespace info
