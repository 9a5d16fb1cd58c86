/*
 * Assembles panel pages from plain strings. render wraps the content in a fixed head with inline
 * CSS, topped by either a coloured band or a heading. table, heading, paragraph and signedCell
 * build the pieces that callers concatenate into that content. Text is escaped as it enters these
 * helpers. Table cells are joined as given, so callers must escape cell text themselves.
 */
#include "market/panelpage.h"

namespace market {

QString PanelPage::render(const Frame& frame, const QString& content)
{
    // With band > 0, the band shows bandText at that height and the title appears only in the
    // title tag; otherwise the title becomes an h2. The band's CSS uses border-box sizing, so the
    // 40px padding counts inside the given height.
    const QString band = frame.band > 0
        ? QStringLiteral("<div class=\"band\" style=\"height:%1px\">%2</div>\r\n").arg(frame.band).arg(escaped(frame.bandText))
        : heading(frame.title);
    // No doctype, as such sites send them: in that mode a table does not take the body's font
    // unless told to.
    return QStringLiteral("<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                          "<title>%1</title>\r\n<style>\r\n"
                          "body{margin:0;padding:0;font:12px/1.5 SimSun,serif;color:#222;background:#fff}\r\n"
                          ".page{width:%2px;max-width:%2px;overflow:hidden}\r\n"
                          ".band{background:#8b0000;color:#fff;font-size:28px;font-weight:bold;"
                          "box-sizing:border-box;padding:40px 24px;overflow:hidden}\r\n"
                          "h2{font-size:14px;margin:4px 6px;color:#006400}\r\np{margin:4px 8px}\r\n"
                          "table{border-collapse:collapse;margin:2px 6px;font:inherit;line-height:1.3}\r\n"
                          "th,td{border:1px solid #ccc;padding:1px 6px;text-align:center;white-space:nowrap}\r\n"
                          "th{background:#fffbf0}\r\n.up{color:#f00}\r\n.down{color:#008000}\r\n"
                          "</style>\r\n</head>\r\n<body>\r\n<div class=\"page\">\r\n%3%4</div>\r\n</body>\r\n</html>\r\n")
        .arg(escaped(frame.title), QString::number(frame.width), band, content);
}

QString PanelPage::table(const QStringList& headings, const std::vector<QStringList>& rows)
{
    QString html = QStringLiteral("<table>\r\n<tr>");
    for (const QString& h : headings)
        html += QStringLiteral("<th>") + escaped(h) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\r\n");
    // Cells are inserted unescaped, unlike the headings, so they can carry markup such as
    // signedCell spans.
    for (const QStringList& row : rows)
        html += QStringLiteral("<tr><td>") + row.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>\r\n");
    return html + QStringLiteral("</table>\r\n");
}

QString PanelPage::heading(const QString& text)
{
    return QStringLiteral("<h2>") + escaped(text) + QStringLiteral("</h2>\r\n");
}

QString PanelPage::paragraph(const QString& text)
{
    return QStringLiteral("<p>") + escaped(text) + QStringLiteral("</p>\r\n");
}

QString PanelPage::escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString PanelPage::signedCell(const QString& text, double value)
{
    // Zero, and NaN (which fails both comparisons), fall through to uncoloured text.
    if (value > 0)
        return QStringLiteral("<span class=\"up\">") + escaped(text) + QStringLiteral("</span>");
    if (value < 0)
        return QStringLiteral("<span class=\"down\">") + escaped(text) + QStringLiteral("</span>");
    return escaped(text);
}

QString PanelPage::price(double yuan)
{
    // Always prints two decimals; for example, 8.2 gives 8.20.
    return QString::number(yuan, 'f', 2);
}

} // namespace market
