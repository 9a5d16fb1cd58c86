#include "market/articlepage.h"

namespace market {

QString ArticlePage::render(const QString& title, const QString& byline, const QStringList& paragraphs)
{
    QString body;
    for (const QString& paragraph : paragraphs)
        body += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>\r\n");
    return QStringLiteral("<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                          "<title>%1</title>\r\n"
                          "<style>body{font:14px/1.8 SimSun,serif;margin:16px 24px;color:#222}"
                          "h1{font-size:20px}.by{color:#666;font-size:12px}</style>\r\n"
                          "</head>\r\n<body>\r\n<h1>%1</h1>\r\n<div class=\"by\">%2</div>\r\n%3"
                          "</body>\r\n</html>\r\n")
        .arg(title.toHtmlEscaped(), byline.toHtmlEscaped(), body);
}

} // namespace market
