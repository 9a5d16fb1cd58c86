#pragma once

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QString>

namespace market {

// How the simulated sites answer: GBK pages like the real ones, and their 404 page.
class SiteReply final {
public:
    static QHttpServerResponse gbkPage(const QString& text,
                                       QHttpServerResponse::StatusCode status =
                                           QHttpServerResponse::StatusCode::Ok);
    static QHttpServerResponse notFound();
    // The scheme, host and port the request was sent to, for the pages whose links the client
    // opens as they stand (it only opens absolute http addresses). Empty when the Host header is
    // not a plain host name or address, so no request text ever reaches a page.
    static QString baseOf(const QHttpServerRequest& request);
};

} // namespace market
