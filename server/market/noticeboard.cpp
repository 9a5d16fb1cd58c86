/*
 * Derives each stock's company announcements from the seed without storing them. noticesOf draws a
 * day's count and contents from a stream keyed by the seed, the stock code and the day. listedOn
 * walks backwards day by day gathering them. find rebuilds one notice from the day encoded in its
 * id. Because every call redraws the same stream, the list page and the article lookup agree.
 */
#include "market/noticeboard.h"

#include "market/noisestream.h"
#include "market/wording.h"

namespace market {

namespace {

enum Purpose : quint64 { Notices = 51 };
// Caps the backward walk of listedOn, so a stock with few notices still returns after 400 days.
constexpr int kSearchDays = 400;

Notice noticeOf(const StockInfo& stock, const QDate& day, int place, NoiseStream& noise)
{
    const QString subject = Wording::pick({"关于召开%1年第一次临时股东大会的通知", "%1年第三季度报告",
                                           "关于董事会决议的公告", "关于控股股东增持公司股份的公告",
                                           "关于回购公司股份进展的公告", "关于获得政府补助的公告",
                                           "关于为子公司提供担保的公告", "独立董事关于相关事项的独立意见",
                                           "关于公司高级管理人员辞职的公告", "%1年度业绩预告"},
                                          noise);
    const QString year = QString::number(day.year());
    QString title = Wording::fill(subject, {year});
    // Some titles come with the company in front, the way the exchange lists them.
    if (noise.uniform() < 0.5)
        title = QStringLiteral("%1(%2)").arg(stock.name, stock.code) + title;
    // The id is the Julian day times 10 plus the place, and the place here is 0 or 1. For example,
    // day 2460000 at place 1 gives 24600001, and find recovers the day by dividing by 10.
    Notice notice{day.toJulianDay() * 10 + place, day, title, {}};
    // The body repeats the subject without the company prefix that the title may carry.
    notice.paragraphs << QStringLiteral("证券代码：%1    证券简称：%2").arg(stock.code, stock.name)
                      << Wording::fill(subject, {year})
                      << QStringLiteral("本公司及董事会全体成员保证信息披露的内容真实、准确、完整，没有虚假记载、"
                                        "误导性陈述或重大遗漏。")
                      << QStringLiteral("特此公告。")
                      << QStringLiteral("%1董事会  %2").arg(stock.name, day.toString(QStringLiteral("yyyy年M月d日")));
    return notice;
}

} // namespace

std::vector<Notice> NoticeBoard::noticesOf(const MarketModel& model, const StockInfo& stock, const QDate& day)
{
    std::vector<Notice> notices;
    // Non-trading days have no notices, and no stream is drawn for them.
    if (!TradingCalendar::isTradingDay(day))
        return notices;
    NoiseStream noise(NoiseStream::key({model.seed(), NoiseStream::textKey(stock.code), Notices,
                                        quint64(day.toJulianDay())}));
    const double draw = noise.uniform();
    // One uniform draw sets the count: below 0.04 gives two notices, 0.04 up to 0.17 gives one,
    // and anything higher gives none.
    const int count = draw < 0.04 ? 2 : draw < 0.17 ? 1 : 0;
    for (int place = 0; place < count; ++place)
        notices.push_back(noticeOf(stock, day, place, noise));
    return notices;
}

std::vector<Notice> NoticeBoard::listedOn(const MarketModel& model, const StockInfo& stock, const QDate& day)
{
    std::vector<Notice> listed;
    QDate at = day;
    for (int n = 0; n < kSearchDays && int(listed.size()) < kListed; ++n, at = at.addDays(-1)) {
        std::vector<Notice> notices = noticesOf(model, stock, at);
        // Within a day, notices are appended in reverse place order, which keeps the whole list
        // newest first.
        listed.insert(listed.end(), notices.rbegin(), notices.rend());
    }
    // A day with two notices can push the list one past kListed; the extra one is trimmed here.
    if (int(listed.size()) > kListed)
        listed.resize(kListed);
    return listed;
}

std::optional<Notice> NoticeBoard::find(const MarketModel& model, const StockInfo& stock, qint64 id,
                                        const QDate& today)
{
    // Integer division drops the place digit. Negative ids are rejected, together with invalid
    // days and days after today.
    const QDate day = QDate::fromJulianDay(id / 10);
    if (id < 0 || !day.isValid() || day > today)
        return std::nullopt;
    for (Notice& notice : noticesOf(model, stock, day)) {
        if (notice.id == id)
            return std::move(notice);
    }
    return std::nullopt;
}

} // namespace market
