/*
 * Turns page text into HTTP responses. gbkPage encodes the text with service::Gbk and labels the
 * body gb2312. baseOf rebuilds an http origin from the Host header, but only when the header
 * matches a strict pattern.
 */
#include "market/sitereply.h"

#include "service/gbk.h"

#include <QRegularExpression>

namespace market {

using StatusCode = QHttpServerResponse::StatusCode;

QHttpServerResponse SiteReply::gbkPage(const QString& text, StatusCode status)
{
    const std::optional<QByteArray> bytes = service::Gbk::encode(text);
    // When encoding fails, the reply is a plain-text 500 rather than a page.
    if (!bytes)
        return QHttpServerResponse("text/plain", "500 internal error\n",
                                   StatusCode::InternalServerError);
    return QHttpServerResponse("text/html; charset=gb2312", *bytes, status);
}

QHttpServerResponse SiteReply::notFound()
{
    return gbkPage(QStringLiteral("<html><head><title>404</title></head><body>没有这个页面</body>"
                                  "</html>\r\n"),
                   StatusCode::NotFound);
}

QString SiteReply::baseOf(const QHttpServerRequest& request)
{
    // Accepts one to nine dot-separated labels of letters, digits and hyphens, or a bracketed run
    // of hex digits, colons and dots. Either form may take a port of up to five digits.
    static const QRegularExpression plainHost(
        QStringLiteral("^(?:[A-Za-z0-9-]{1,63}(?:\\.[A-Za-z0-9-]{1,63}){0,8}|\\[[0-9A-Fa-f:.]{2,45}\\])"
                       "(?::[0-9]{1,5})?$"));
    const QByteArray host = request.value("Host");
    // Headers longer than 300 bytes are rejected before the pattern runs.
    if (host.isEmpty() || host.size() > 300 || !plainHost.match(QString::fromLatin1(host)).hasMatch())
        return {};
    return QStringLiteral("http://") + QString::fromLatin1(host);
}

} // namespace market
