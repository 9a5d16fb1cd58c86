/*
 * Accepts an address only when it has no surrounding whitespace, parses in QUrl's strict mode with
 * a non-empty host, and has one of five schemes in any letter case.
 */
#include "video/streamaddress.h"

#include <QUrl>

namespace video {

bool isPlayableAddress(const QString& address)
{
    if (address != address.trimmed())
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtsp"),
                                        QStringLiteral("rtmp"), QStringLiteral("mms")};
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

} // namespace video
