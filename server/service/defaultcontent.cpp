/*
 * Seeds a store with starter content, all dated by the given time: the service status, a notice, a
 * welcome digest, picks for two codes and a fixed channel list. Each write runs only while every
 * earlier one succeeded, and publish() returns whether all of them did.
 */
#include "service/defaultcontent.h"

#include "market/stockcatalog.h"
#include "service/servicestore.h"

namespace service {

namespace {

bool publishChannels(ServiceStore& store)
{
    // Addresses hold the "{base}" placeholder, which the own service replaces per request; some
    // records carry no address at all. The records go to the store in this order.
    const std::vector<video::ChannelRecord> channels = {
        {QStringLiteral("财经频道"), QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("新闻频道"), QString(), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0")},
        {QStringLiteral("财经直播"), QStringLiteral("{base}/tv/finance"), QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("0")},
        {QStringLiteral("地方财经"), QString(), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("0")},
        {QStringLiteral("上海财经"), QStringLiteral("{base}/tv/shanghai"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("1")},
        {QStringLiteral("深圳财经"), QStringLiteral("{base}/tv/shenzhen"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("1")},
        {QStringLiteral("新闻直播"), QStringLiteral("{base}/tv/news"), QStringLiteral("2"), QStringLiteral("21"), QStringLiteral("0")},
        // A programme that ends: the player shows its stopped state afterwards.
        {QStringLiteral("收盘回顾"), QStringLiteral("{base}/tv/review/once"), QStringLiteral("2"), QStringLiteral("22"), QStringLiteral("0")},
    };
    // The first failing addChannel ends the list, and the records after it are not added.
    for (const video::ChannelRecord& entry : channels) {
        if (!store.addChannel(entry))
            return false;
    }
    return true;
}

} // namespace

bool DefaultContent::publish(ServiceStore& store, const QDateTime& now)
{
    // The month and day have no leading zeros, while the time has them; both strings stamp the
    // digest and the picks.
    const QString date = now.toString(QStringLiteral("yyyy-M-d"));
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    bool ok = store.setStatus({QStringLiteral("1"), QStringLiteral("{base}/download.html"),
                               QStringLiteral("8"), QStringLiteral("{base}/notice.html")});
    ok = ok && store.setNotice(QStringLiteral(
             "<p style=\"font-size:12px\">欢迎使用岚拓股票情报系统。本地服务已启动，"
             "行情由模拟市场提供。</p>"));
    ok = ok && store.addDigest({QStringLiteral("欢迎使用岚拓股票情报系统，今日信息将在这里汇总。"),
                                QStringLiteral("欢迎使用"), date, time},
                               now);
    // A code the stock catalog does not know is skipped without failing the publish.
    for (const QString& code : {QStringLiteral("600036"), QStringLiteral("000001")}) {
        if (const market::StockInfo* stock = market::StockCatalog::find(code))
            ok = ok && store.addPick({code, stock->name, date, time});
    }
    return ok && publishChannels(store);
}

} // namespace service
