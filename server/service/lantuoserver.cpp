/*
 * Owns the server's parts and builds them in dependency order. start() opens the store, seeding it
 * with the default content, then makes presence, the market model, the optional webhook sender and
 * a quote source; a quote source brings the phone alerts, whose stored messages wake the webhook.
 * Next it listens and puts the own service, the TV service and, with market on, the market site on
 * one host. Last it leases phone ranges and starts the alert rounds. A failure sets m_error and
 * returns false, leaving whatever was already built to the destructor.
 */
#include "service/lantuoserver.h"

#include "app/clock.h"
#include "market/marketmodel.h"
#include "market/marketsite.h"
#include "service/defaultcontent.h"
#include "service/fieldrules.h"
#include "service/ownservice.h"
#include "service/phonealerts.h"
#include "service/phoneleases.h"
#include "service/quotesource.h"
#include "service/presence.h"
#include "service/servicepage.h"
#include "service/servicestore.h"
#include "tv/tvservice.h"
#include "web/httphost.h"

#include <QDir>

namespace service {

LantuoServer::LantuoServer(Options options, const app::Clock& clock)
    : m_options(std::move(options)), m_clock(clock)
{
}

LantuoServer::~LantuoServer()
{
    // The host goes first, so no request reaches a part that is already gone; then the phone
    // alerts and the webhook, which write the store.
    m_host.reset();
    m_tv.reset();
    // The lease listener reaches into m_phoneAlerts, so it is cleared before the alerts are
    // destroyed.
    if (m_leases)
        m_leases->setChangeListener({});
    m_phoneAlerts.reset();
    m_leases.reset(); // gives the phone ranges back at once
    m_webhook.reset();
}

QString LantuoServer::baseUrl() const
{
    QString host = m_options.address.toString();
    if (m_options.address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // A wildcard bind is not an address to link to, so the base names the loopback instead. m_port
    // is the port listenOn() returned, and it is 0 before start().
    if (m_options.address == QHostAddress::Any || m_options.address == QHostAddress::AnyIPv4)
        host = QStringLiteral("127.0.0.1");
    return QStringLiteral("http://%1:%2").arg(host).arg(m_port);
}

bool LantuoServer::start()
{
    // Read once, so all the default content carries the start time.
    const QDateTime now = m_clock.now();
    m_store = std::make_unique<ServiceStore>(
        m_options.dataDir, m_options.databaseUrl,
        [now](ServiceStore& store) { return DefaultContent::publish(store, now); });
    if (!m_store->isOpen()) {
        // SQLite is named by its folder, and a database URL by its shown form.
        const QString where = m_options.databaseUrl.isEmpty()
            ? QStringLiteral("in %1").arg(m_options.dataDir)
            : QStringLiteral("at %1").arg(m_store->shownLocation());
        m_error = QStringLiteral("cannot open the database %1: %2").arg(where, m_store->errorText());
        return false;
    }
    m_presence = std::make_unique<Presence>(*m_store);
    m_market = std::make_unique<market::MarketModel>(m_options.seed, m_clock);

    if (!m_options.webhook.isEmpty()) {
        if (!WebhookSender::isUsableAddress(m_options.webhook)) {
            m_error = QStringLiteral("the webhook must be an http or https address");
            return false;
        }
        m_webhook = std::make_unique<WebhookSender>(*m_store, m_clock, QUrl(m_options.webhook),
                                                    m_options.webhookOptions);
    }
    std::unique_ptr<QuoteSource> quotes;
    // A quote site wins over the in-process market; with neither, no phone alerts are made.
    if (!m_options.quoteSite.isEmpty()) {
        if (!FieldRules::isSafeAddress(m_options.quoteSite)) {
            m_error = QStringLiteral("the quote site must be an http or https address");
            return false;
        }
        quotes = std::make_unique<SiteQuoteSource>(m_options.quoteSite, m_options.quoteTimeoutMsecs);
    } else if (m_options.market) {
        quotes = std::make_unique<MarketQuoteSource>(*m_market);
    }
    if (quotes) {
        // Captured by value and built without the content filler: each store the phone alerts open
        // is a separate ServiceStore on the same folder and URL, not m_store.
        auto openStore = [dir = m_options.dataDir, url = m_options.databaseUrl] {
            return std::make_unique<ServiceStore>(dir, url);
        };
        m_phoneAlerts = std::make_unique<PhoneAlerts>(openStore, m_clock, std::move(quotes));
        m_phoneAlerts->setMessagesListener([this] {
            if (m_webhook)
                m_webhook->wake();
        });
    }

    m_host = std::make_unique<web::HttpHost>();
    m_host->setTrustedProxies(m_options.trustedProxies);
    // A result of 0 means listening failed.
    m_port = m_host->listenOn(m_options.address, m_options.port);
    if (m_port == 0) {
        m_error = QStringLiteral("cannot listen on %1 port %2")
                      .arg(m_options.address.toString())
                      .arg(m_options.port);
        return false;
    }
    // Made after listening, since baseUrl() needs the bound port.
    m_service = std::make_unique<OwnService>(*m_store, *m_presence, *m_market, m_clock, baseUrl());
    // A stored change to a phone's copy is passed on to the phone alerts, and a filled outbox
    // wakes the webhook.
    m_service->setListener({[this](const QString& sn) {
                                if (m_phoneAlerts)
                                    m_phoneAlerts->copyChanged(sn);
                            },
                            [this] {
                                if (m_webhook)
                                    m_webhook->wake();
                            }});
    m_service->registerOn(*m_host);
    tv::TvService::Options tvOptions;
    tvOptions.dir = QDir(m_options.dataDir).filePath(QStringLiteral("tv"));
    tvOptions.tool = m_options.gstLaunch;
    m_tv = std::make_unique<tv::TvService>(tvOptions, m_streamClock);
    m_tv->registerOn(*m_host);
    if (m_options.market) {
        m_site = std::make_unique<market::MarketSite>(*m_market);
        m_site->registerOn(*m_host);
    }
    // Every request goes to the observer, which feeds presence; paths with no route get a 404
    // page.
    m_host->setObserver([this](const QHttpServerRequest& r) { m_service->observe(r); });
    m_host->setFallback([](const QHttpServerRequest&) {
        return ServicePage::error(404, QStringLiteral("没有这个页面"));
    });
    if (m_phoneAlerts) {
        // The phones this server evaluates are those of the ranges it leases; with no other
        // server on the database that is every range, from the first renewal on.
        m_leases = std::make_unique<PhoneLeases>(*m_store);
        // Until the first lease change the alerts hold no ranges; each change then passes the held
        // ranges on.
        m_phoneAlerts->setLeases(m_leases->instance(), {});
        m_leases->setChangeListener([this](const std::vector<int>&, const std::vector<int>&) {
            m_phoneAlerts->setLeases(m_leases->instance(), m_leases->held());
        });
        m_leases->start();
    }
    if (m_phoneAlerts && m_options.phoneTicks)
        m_phoneAlerts->start();
    if (m_webhook)
        m_webhook->wake(); // what a previous run left undelivered
    return true;
}

} // namespace service
