#include "ui/widgets/plaintext.h"

namespace ui {

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped()
           + QStringLiteral("</p>");
}

QString plainChartText(const QString& text)
{
    return text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
}

} // namespace ui
