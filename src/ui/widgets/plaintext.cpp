/*
 * Escapes service text for Qt's markup readers, and flattens line breaks for grid cells.
 */
#include "ui/widgets/plaintext.h"

#include <algorithm>

namespace ui {

QString plainToolTip(const QString& text)
{
    // An empty text gets no paragraph around it, so the tool tip stays empty and none is shown.
    if (text.isEmpty())
        return text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped()
           + QStringLiteral("</p>");
}

QString plainChartText(const QString& text)
{
    // Blanks become &nbsp; so the markup reader does not collapse runs of them; "a  b" keeps both
    // of its spaces.
    return text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
}

QString singleLine(QString text)
{
    const auto breaks = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    };
    // Most cells have no break: they are not copied.
    if (std::none_of(text.cbegin(), text.cend(), breaks))
        return text;
    // Each break character becomes exactly one blank, so "a\r\nb" becomes "a  b" with two blanks.
    std::replace_if(text.begin(), text.end(), breaks, QChar(u' '));
    return text;
}

} // namespace ui
