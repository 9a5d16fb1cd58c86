/*
 * Answers the client's own endpoints on one HTTP host. GET routes read the store, the market model
 * and presence, and reply with data or HTML pages. POST routes go through formHandler, which
 * parses the form body first; they then check each field with FieldRules and write to the store.
 * Writes that change a phone's copy report it through the listener's copyChanged, and a
 * registration calls outboxFilled, so the phone alerts and the webhook follow. Absolute links are
 * built from the request's Host by baseFor, and registerOn() must run before any request, because
 * observe() and recommend() use the host it keeps.
 */
#include "service/ownservice.h"

#include "alerts/phonemessages.h"
#include "app/clock.h"
#include "app/servicestatus.h"
#include "community/recommendationentry.h"
#include "community/recommendationlist.h"
#include "info/digestrecord.h"
#include "info/stockpick.h"
#include "market/marketmodel.h"
#include "service/browserpages.h"
#include "service/fieldrules.h"
#include "service/formbody.h"
#include "service/gbk.h"
#include "service/presence.h"
#include "service/servicepage.h"
#include "service/servicestore.h"
#include "video/channellist.h"
#include "web/httphost.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <variant>

namespace service {

namespace {

// The list sizes of the data replies and pages, and the longest stock name a form may carry.
constexpr int kPicksListed = 20;
constexpr int kRecommendationsListed = 20;
constexpr int kRecommendationsOnPage = 200;
constexpr int kDigestsOnPage = 50;
constexpr int kMaxNameChars = 16;

using Outcome = ServiceStore::Outcome;

// Every "{base}" in the address becomes the given base; an address without one is returned as it
// was.
QString resolve(QString address, const QString& base)
{
    return address.replace(QLatin1String("{base}"), base);
}

QHttpServerResponse storeFailure()
{
    return ServicePage::error(500, QStringLiteral("服务器数据库故障"));
}

// A stored record the client could not read back as stored: a failure, not a changed record.
QHttpServerResponse unwritable()
{
    return ServicePage::error(500, QStringLiteral("服务器数据不能发送"));
}

// Both refusals are 400 pages naming the field: missing for an absent key, invalid for a value
// that failed its rule.
QHttpServerResponse missing(const QString& key)
{
    return ServicePage::error(400, QStringLiteral("缺少字段 ") + key);
}

QHttpServerResponse invalid(const QString& key)
{
    return ServicePage::error(400, QStringLiteral("字段格式错误 ") + key);
}

QHttpServerResponse unknownPhone()
{
    // Not an error for the client: a save without a registered number still posts its switch.
    return ServicePage::data(QStringLiteral("该手机号码未注册"));
}

// The reply to a write for a registered phone number: the text when it was stored.
QHttpServerResponse phoneWriteReply(Outcome outcome, const QString& doneText)
{
    // Any outcome other than Done and UnknownPhone, Full included, is answered as a store failure;
    // addWatchStock answers Full before calling this.
    switch (outcome) {
    case Outcome::Done:
        return ServicePage::data(doneText);
    case Outcome::UnknownPhone:
        return unknownPhone();
    default:
        return storeFailure();
    }
}

// The query value of key, or nothing when the key is absent; "%xx" escapes are decoded.
std::optional<QString> queryValue(const QHttpServerRequest& request, const QString& key)
{
    // A key that is present with no value gives an empty string, not nullopt.
    const QUrlQuery query = request.query();
    if (!query.hasQueryItem(key))
        return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// An empty result means *refusal holds the 400 reply, and every caller returns it unchanged.
QString phoneOf(const FormBody& form, QHttpServerResponse* refusal)
{
    if (!form.has(QStringLiteral("sn"))) {
        *refusal = missing(QStringLiteral("sn"));
        return {};
    }
    const QString sn = form.value(QStringLiteral("sn"));
    if (!FieldRules::isPhoneNumber(sn)) {
        *refusal = invalid(QStringLiteral("sn"));
        return {};
    }
    return sn;
}

// Checks each named field with its rule; the first that is absent or broken refuses the form.
template <typename Rule>
bool checkFields(const FormBody& form, std::initializer_list<const char*> keys, Rule rule,
                 QHttpServerResponse* refusal)
{
    // Keys are checked in the given order, so the reply names the first key that is missing or
    // fails the rule.
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        if (!form.has(name)) {
            *refusal = missing(name);
            return false;
        }
        if (!rule(form.value(name))) {
            *refusal = invalid(name);
            return false;
        }
    }
    return true;
}

// A six-digit code starting with 6, 0 or 3; recommendations accept no other codes.
bool isListedCode(const QString& code)
{
    return FieldRules::isStockCode(code)
        && (code.startsWith(QLatin1Char('6')) || code.startsWith(QLatin1Char('0'))
            || code.startsWith(QLatin1Char('3')));
}

using FormHandler = std::function<QHttpServerResponse(const FormBody&, const QHttpServerRequest&)>;

web::HttpHost::Handler formHandler(FormHandler handler)
{
    // The body is parsed against its Content-Type before the handler runs. A parse error is
    // answered with its own status and text, and the handler never sees the request.
    return [handler = std::move(handler)](const QHttpServerRequest& request) {
        auto parsed = FormBody::parse(request.body(), request.value("Content-Type"));
        if (const auto* error = std::get_if<FormBody::Error>(&parsed))
            return ServicePage::error(error->status, error->message);
        return handler(std::get<FormBody>(parsed), request);
    };
}

} // namespace

OwnService::OwnService(ServiceStore& store, Presence& presence, const market::MarketModel& market,
                       const app::Clock& clock, QString ownBase)
    : m_store(store), m_presence(presence), m_market(market), m_clock(clock),
      m_ownBase(std::move(ownBase))
{
}

QString OwnService::baseFor(const QHttpServerRequest& request) const
{
    // Accepts a Host of host-name characters up to 253 long, or a bracketed IPv6 literal, with an
    // optional port of up to five digits. Anything else, such as a value with a path, a space or
    // an '@', falls back to m_ownBase.
    static const QRegularExpression plainHost(
        QStringLiteral("^([A-Za-z0-9.-]{1,253}|\\[[0-9A-Fa-f:.]{2,45}\\])(:[0-9]{1,5})?$"));
    const QString host = QString::fromLatin1(request.value("Host"));
    if (plainHost.match(host).hasMatch())
        return QStringLiteral("http://") + host;
    return m_ownBase;
}

void OwnService::observe(const QHttpServerRequest& request)
{
    // Every request is counted as seen from its client address. Only a selected-stocks request
    // with a valid userid adds an installation id; any other request leaves the id empty.
    QString id;
    if (request.url().path() == QLatin1String("/gpsfjgshow.asp")) {
        const auto userid = queryValue(request, QStringLiteral("userid"));
        if (userid && FieldRules::isInstallationId(*userid))
            id = *userid;
    }
    m_presence.seen(m_host->clientAddress(request), id, m_clock.now());
}

void OwnService::registerOn(web::HttpHost& host)
{
    // Stored for the clientAddress() calls in observe() and recommend().
    m_host = &host;
    host.get(QStringLiteral("/gplogin.asp"), [this](const auto& r) { return login(r); });
    host.get(QStringLiteral("/gpgetstock.asp"), [this](const auto& r) { return stockPage(r); });
    host.get(QStringLiteral("/gpcgad.html"), [this](const QHttpServerRequest& r) {
        return ServicePage::html(QStringLiteral("岚拓股票"), BrowserPages::advertisementStrip(baseFor(r)));
    });
    host.get(QStringLiteral("/gpall.asp"), [this](const auto&) { return startCount(); });
    host.get(QStringLiteral("/gpreadall.asp"), [this](const auto&) { return onlineCount(); });
    host.get(QStringLiteral("/gpgetnews.asp"), [this](const auto&) { return latestDigest(); });
    host.get(QStringLiteral("/nwes.asp"), [this](const auto&) { return digestPage(); });
    host.get(QStringLiteral("/gpsfjgshow.asp"), [this](const auto& r) { return selectedStocks(r); });
    host.get(QStringLiteral("/gp1gettvdata.asp"), [this](const auto& r) { return channelList(r); });
    host.post(QStringLiteral("/gpaddsj.asp"),
              formHandler([this](const FormBody& f, const auto&) { return registerPhone(f); }));
    host.post(QStringLiteral("/gpycf.asp"),
              formHandler([this](const FormBody& f, const auto&) { return remoteSwitch(f); }));
    // Each of the three waves gets its own clear path and add path, with the wave number bound
    // into the handler.
    for (int wave = 1; wave <= 3; ++wave) {
        host.post(QStringLiteral("/gpdel%1.asp").arg(wave), formHandler([this, wave](const FormBody& f, const auto&) {
                      return clearWave(f, wave);
                  }));
        host.post(QStringLiteral("/gpadd%1.asp").arg(wave), formHandler([this, wave](const FormBody& f, const auto&) {
                      return addWatchStock(f, wave);
                  }));
    }
    host.get(QStringLiteral("/gpjgshow.asp"), [this](const auto&) { return recommendationList(); });
    host.post(QStringLiteral("/gpjg.asp"), formHandler([this](const FormBody& f, const auto& r) {
                  return recommend(f, r);
              }));
    host.get(QStringLiteral("/jg.asp"), [this](const auto&) { return recommendationPage(); });
    host.get(QStringLiteral("/notice.html"), [this](const auto&) {
        return ServicePage::html(QStringLiteral("公告"), BrowserPages::noticePage(m_store.notice()));
    });
    host.get(QStringLiteral("/fault.html"), [](const auto&) {
        return ServicePage::html(QStringLiteral("服务状态"), BrowserPages::faultPage());
    });
    host.get(QStringLiteral("/author.html"), [](const auto&) {
        return ServicePage::html(QStringLiteral("联系作者"), BrowserPages::authorPage());
    });
    host.get(QStringLiteral("/download.html"), [](const auto&) {
        return ServicePage::html(QStringLiteral("下载"), BrowserPages::downloadPage());
    });
}

QHttpServerResponse OwnService::login(const QHttpServerRequest& request)
{
    app::ServiceStatus status = m_store.status();
    const QString base = baseFor(request);
    // Resolved per request, so the page link and the notice link point at the host the client
    // used.
    status.pageUrl = resolve(status.pageUrl, base);
    status.noticeUrl = resolve(status.noticeUrl, base);
    // A status the payload builder cannot produce gets a 500 reply, not a partial one.
    const auto payload = app::serviceStatusPayload(status);
    return payload ? ServicePage::data(*payload) : unwritable();
}

QHttpServerResponse OwnService::stockPage(const QHttpServerRequest& request)
{
    // The code comes in the name parameter; a missing code and a malformed one get different 400
    // texts.
    const auto code = queryValue(request, QStringLiteral("name"));
    if (!code)
        return ServicePage::error(400, QStringLiteral("缺少参数 name"));
    if (!FieldRules::isStockCode(*code))
        return ServicePage::error(400, QStringLiteral("股票代码应为六位数字"));
    const QDateTime now = m_clock.now();
    // The quote and the intraday data are both read at the same instant.
    const auto quote = m_market.quoteAt(*code, now);
    if (!quote) {
        return ServicePage::html(QStringLiteral("股票"),
                                 QStringLiteral("<p>没有找到股票 %1</p>").arg(*code), 404);
    }
    QString body = BrowserPages::stockPage(*quote, m_market.intradayAt(*code, now, 60));
    // Only a trading quote gets the 60-second refresh, so the page of a closed market stays still.
    if (quote->trading)
        body.prepend(QStringLiteral("<meta http-equiv=\"refresh\" content=\"60\">"));
    return ServicePage::html(quote->stock->name, body);
}

QHttpServerResponse OwnService::startCount()
{
    const qint64 starts = m_store.countStart();
    // A negative count is the store's failure signal.
    if (starts < 0)
        return storeFailure();
    return ServicePage::data(QString::number(starts));
}

QHttpServerResponse OwnService::onlineCount()
{
    const auto online = m_presence.recentCount(m_clock.now());
    if (!online)
        return storeFailure();
    return ServicePage::data(QString::number(*online));
}

QHttpServerResponse OwnService::latestDigest()
{
    const auto digest = m_store.latestDigest();
    // No digest yet is answered with an empty data reply, not an error.
    if (!digest)
        return ServicePage::data(QString());
    const auto payload = info::digestPayload(*digest);
    return payload ? ServicePage::data(*payload) : unwritable();
}

QHttpServerResponse OwnService::digestPage()
{
    return ServicePage::html(QStringLiteral("今日信息汇总"),
                             BrowserPages::digestPage(m_store.digests(kDigestsOnPage)));
}

QHttpServerResponse OwnService::selectedStocks(const QHttpServerRequest& request)
{
    const auto userid = queryValue(request, QStringLiteral("userid"));
    if (!userid)
        return ServicePage::error(400, QStringLiteral("缺少参数 userid"));
    // The userid only gates the reply: every valid id gets the same latest picks, and observe()
    // records the id for presence.
    if (!FieldRules::isInstallationId(*userid))
        return ServicePage::error(400, QStringLiteral("userid 应为数字"));
    return ServicePage::data(info::stockPicksPayload(m_store.latestPicks(kPicksListed)));
}

QHttpServerResponse OwnService::channelList(const QHttpServerRequest& request)
{
    const QString base = baseFor(request);
    std::vector<video::ChannelRecord> sent;
    // Taken by value, so resolving the address leaves the store's records untouched.
    for (video::ChannelRecord channel : m_store.channels()) {
        channel.address = resolve(channel.address, base);
        // Only plain http(s) addresses are played; a record the client could not read back
        // would arrive changed.
        const bool playable = channel.address.isEmpty() || FieldRules::isSafeAddress(channel.address);
        // A record whose resolved address is not plain http(s), or that would not fit the client's
        // list, is logged and left out instead of failing the whole list.
        if (playable && video::fitsChannelList(channel))
            sent.push_back(std::move(channel));
        else
            qWarning("lantuo-server: channel %s left out of the list", qPrintable(channel.caption));
    }
    return ServicePage::data(video::channelListPayload(sent));
}

QHttpServerResponse OwnService::registerPhone(const FormBody& form)
{
    // This initial status is only a placeholder; phoneOf overwrites it on every refusal path.
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::BadRequest);
    const QString sn = phoneOf(form, &refusal);
    if (sn.isEmpty())
        return refusal;
    // The invitation is handed to the store together with the registration. Only a Done outcome
    // wakes the listener, and a number that is already known gets a normal reply, not an error.
    const alerts::PhoneMessage invitation = alerts::invitationMessage(sn);
    switch (m_store.registerPhone(sn, m_clock.now(),
                                  OutboxMessage{sn, invitation.stock, invitation.kind, invitation.text})) {
    case Outcome::Done:
        if (m_listener.outboxFilled)
            m_listener.outboxFilled();
        return ServicePage::data(QStringLiteral("手机号码保存成功"));
    case Outcome::Known:
        return ServicePage::data(QStringLiteral("该手机号码已存在"));
    default:
        return storeFailure();
    }
}

// Only a stored change is reported, so refused or failed writes never reach the phone alerts.
void OwnService::copyWritten(const QString& sn, ServiceStore::Outcome outcome)
{
    if (outcome == Outcome::Done && m_listener.copyChanged)
        m_listener.copyChanged(sn);
}

QHttpServerResponse OwnService::remoteSwitch(const FormBody& form)
{
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::BadRequest);
    const QString sn = phoneOf(form, &refusal);
    if (sn.isEmpty())
        return refusal;
    if (!form.has(QStringLiteral("ycf")))
        return missing(QStringLiteral("ycf"));
    const QString ycf = form.value(QStringLiteral("ycf"));
    // The value must be exactly "0" or "1"; any other text, even " 1", is refused.
    if (ycf != QLatin1String("0") && ycf != QLatin1String("1"))
        return invalid(QStringLiteral("ycf"));
    // The switch is stored as a bool, and the reply text follows the posted value.
    const Outcome outcome = m_store.setRemote(sn, ycf == QLatin1String("1"));
    copyWritten(sn, outcome);
    return phoneWriteReply(outcome,
                           ycf == QLatin1String("1") ? QStringLiteral("已开启手机提示")
                                                     : QStringLiteral("已关闭手机提示"));
}

QHttpServerResponse OwnService::clearWave(const FormBody& form, int wave)
{
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::BadRequest);
    const QString sn = phoneOf(form, &refusal);
    if (sn.isEmpty())
        return refusal;
    // The wave comes from the route, 1 to 3, never from the form.
    const Outcome outcome = m_store.clearWave(sn, wave);
    copyWritten(sn, outcome);
    return phoneWriteReply(outcome, QStringLiteral("已清除"));
}

QHttpServerResponse OwnService::addWatchStock(const FormBody& form, int wave)
{
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::BadRequest);
    const QString sn = phoneOf(form, &refusal);
    if (sn.isEmpty())
        return refusal;
    const auto isName = [](const QString& v) { return FieldRules::isSafeText(v, kMaxNameChars); };
    // Any six-digit code: the client's lookup accepts every code its quote feed knows (900901
    // too), and a code the service's quotes do not know fails that phone's tick alone.
    if (!checkFields(form, {"gpdm"}, FieldRules::isStockCode, &refusal)
        || !checkFields(form, {"gpmc"}, isName, &refusal))
        return refusal;
    WatchStock stock;
    stock.code = form.value(QStringLiteral("gpdm"));
    stock.name = form.value(QStringLiteral("gpmc"));
    // Wave 1 carries only the code and the name. Wave 2 adds the switch flags and three figures,
    // and wave 3 adds the report interval. Each field is stored as the posted text once it passes
    // its check.
    if (wave == 2) {
        if (!checkFields(form, {"zh"}, FieldRules::isFlags, &refusal)
            || !checkFields(form, {"ddcj", "ddmm", "zdf"}, FieldRules::isSmallNumber, &refusal))
            return refusal;
        stock.flags = form.value(QStringLiteral("zh"));
        stock.bigTrade = form.value(QStringLiteral("ddcj"));
        stock.bigOrder = form.value(QStringLiteral("ddmm"));
        stock.riseFall = form.value(QStringLiteral("zdf"));
    } else if (wave == 3) {
        if (!checkFields(form, {"sjjg"}, FieldRules::isSmallNumber, &refusal))
            return refusal;
        stock.minutes = form.value(QStringLiteral("sjjg"));
    }
    const Outcome outcome = m_store.addWatchStock(sn, wave, stock);
    copyWritten(sn, outcome);
    // Checked before phoneWriteReply, which would otherwise answer Full as a store failure.
    if (outcome == Outcome::Full)
        return ServicePage::error(409, QStringLiteral("该号码的股票数量已达上限"));
    return phoneWriteReply(outcome, QStringLiteral("已保存"));
}

QHttpServerResponse OwnService::recommendationList()
{
    std::vector<community::RecommendationRecord> records;
    // The client shows the name and the code as one field, for example a name followed by
    // "(600036)".
    for (const Recommendation& r : m_store.latestRecommendations(kRecommendationsListed))
        records.push_back({r.ip, r.name + QLatin1Char('(') + r.code + QLatin1Char(')'), r.reason, r.postedAt});
    return ServicePage::data(community::recommendationsPayload(records));
}

QHttpServerResponse OwnService::recommend(const FormBody& form, const QHttpServerRequest& request)
{
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::BadRequest);
    const auto isName = [](const QString& v) { return FieldRules::isSafeText(v, kMaxNameChars); };
    // The client's reason field holds 60 bytes of GBK: 30 Chinese characters or 60 letters.
    const auto isReason = [](const QString& v) {
        const std::optional<QByteArray> bytes = Gbk::encode(v);
        // Text that GBK cannot encode is refused outright. The byte limit and the text check share
        // community::reasonMaxBytes.
        return bytes && bytes->size() <= community::reasonMaxBytes
            && FieldRules::isSafeText(v, community::reasonMaxBytes);
    };
    // The code, the name and the reason are checked in that order; a code outside the listed
    // prefixes is refused even when it is well formed.
    if (!checkFields(form, {"gpdm"}, isListedCode, &refusal)
        || !checkFields(form, {"gpmc"}, isName, &refusal)
        || !checkFields(form, {"tjly"}, isReason, &refusal))
        return refusal;
    const QString code = form.value(QStringLiteral("gpdm"));
    // The market's own name wins over whatever the post says, when the market knows the code.
    const auto quote = m_market.quoteAt(code, m_clock.now());
    const QString name = quote ? quote->stock->name : form.value(QStringLiteral("gpmc"));
    const QDateTime now = m_clock.now();
    // The record's timestamp and the date of the daily limit come from the same clock reading.
    const Recommendation recommendation{m_host->clientAddress(request), code, name,
                                        form.value(QStringLiteral("tjly")),
                                        now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    switch (m_store.addRecommendation(recommendation, now.date())) {
    case Outcome::Done:
        return ServicePage::data(QStringLiteral("荐股成功"));
    // Reaching the daily limit gets a normal data reply, not an error status.
    case Outcome::LimitReached:
        return ServicePage::data(QStringLiteral("今日荐股次数超过2次"));
    default:
        return storeFailure();
    }
}

QHttpServerResponse OwnService::recommendationPage()
{
    // The browser page shows up to 200 recommendations, against 20 in the data reply.
    return ServicePage::html(QStringLiteral("网友荐股"),
                             BrowserPages::recommendationPage(
                                 m_store.latestRecommendations(kRecommendationsOnPage)));
}

} // namespace service
