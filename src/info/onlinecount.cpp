/*
 * Builds the service addresses for the online count, reads the count from the service envelope,
 * and decides which Timer2 ticks read it; the rest are fixed label texts.
 */
#include "info/onlinecount.h"

#include "net/markerscan.h"
#include "net/serviceenvelope.h"

namespace info {

QStringList startupCountAddresses(const QString& serviceBase)
{
    return {serviceBase + QStringLiteral("/gpall.asp"), onlineCountAddress(serviceBase)};
}

QString onlineCountAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/gpreadall.asp");
}

std::optional<QString> readOnlineCount(QStringView page)
{
    return net::cutFirst(page, net::envelopeMarker, net::envelopeEnd, net::Trim::Yes);
}

bool onlineCountDue(int timer2Ticks)
{
    // A tick count of zero or below never reads. For example, ticks 10 and 20 read and tick 15
    // does not.
    return timer2Ticks > 0 && timer2Ticks % 10 == 0;
}

QString onlineCountCaption()
{
    return QStringLiteral("在线人数");
}

QString onlineCountInitialText()
{
    return QStringLiteral("0");
}

QString onlineRefreshText()
{
    return QStringLiteral("刷 新");
}

QString onlineRefreshFailedText()
{
    return QStringLiteral("刷新失败，请稍后再试!");
}

} // namespace info
