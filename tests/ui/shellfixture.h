#pragma once

#include "app/clock.h"
#include "app/lifecycle.h"
#include "app/sites.h"
#include "support/httpfixture.h"
#include "support/recorders.h"
#include "ui/services.h"
#include "video/channellist.h"

#include <QHash>
#include <QHttpServerResponder>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

namespace uitest {

using RecordingPrompter = testsupport::RecordingPrompter;
using RecordingOpener = testsupport::RecordingBrowser;

// The own service and the quote service in the test process: the status reply, the quote feed
// for the codes it knows (000001 falling, 600036 rising) and the index page (Shanghai falling,
// Shenzhen rising); for both codes the holdings, big-order and capital-flow pages, and the
// forum, company, announcement and comment pages of tests/fixtures/info.
class MarketFixture final {
public:
    // The pages of the stock information lines.
    enum class InfoPage { Forum, Company, Notices, Comment };

    MarketFixture();

    QString base() const { return m_base; }
    QString url(const QString& pathAndQuery) const { return m_base + pathAndQuery; }

    // The run status of the service's reply: "8" lets this version run.
    void setRunStatus(const QString& runStatus);
    // The fields from field 2 on, each ended by its comma, as the feed sends them for the code.
    void setQuote(const QString& code, const QString& fields) { m_quotes.insert(code, fields); }
    // The records of the index page, each introduced by its name.
    void setIndexRecords(const QString& records) { m_indexRecords = records; }
    // The holdings reply of the code, as the site sends it; dropped, the page answers 404.
    void setHoldings(const QString& code, const QByteArray& reply) { m_holdings.insert(code, reply); }
    void dropHoldings(const QString& code) { m_holdings.remove(code); }
    // The information page of the code as GBK bytes; dropped, it answers 404.
    void setInfoPage(InfoPage page, const QString& code, const QByteArray& body);
    void dropInfoPage(InfoPage page, const QString& code);
    int infoRequests(InfoPage page, const QString& code) const;
    // The big-order site's page of the code ("single-bar.htm" …) and the capital-flow page, each
    // as GBK bytes; both known codes start with the pages of tests/fixtures.
    void setBigOrderPage(const QString& code, const QString& page, const QByteArray& body);
    void setCapitalFlowPage(const QString& code, const QByteArray& body);
    // The channel list of the own service; by default two categories, one with a group, whose
    // channels play the small clip of tests/fixtures/video once (finance, shanghai, shenzhen,
    // news under "/tv/").
    void setChannels(const std::vector<video::ChannelRecord>& channels);
    static std::vector<video::ChannelRecord> defaultChannels(const QString& base);
    // The minute chart picture of the code; a small GIF until a test says otherwise.
    void setMinuteChart(const QString& code, const QByteArray& picture);
    static QByteArray fixtureFile(const QString& name);

    // The server itself, for the own service's paths a test adds.
    testsupport::HttpFixture& http() { return *m_http; }

    int quoteRequests(const QString& code) const;
    int indexRequests() const;

    // From now on nothing listens on the port, and answers still due are dropped.
    void goDown()
    {
        m_lateAnswers.reset();
        m_http.reset();
    }

    // Run while a request is being answered, the client waiting for the reply.
    std::function<void(const QString& code)> duringQuoteRequest;
    std::function<void()> duringIndexRequest;
    std::function<void(InfoPage page, const QString& code)> duringInfoRequest;

    static QString noticeAddress(const QString& base) { return base + QStringLiteral("/notice.html"); }
    static QString pageAddress(const QString& base) { return base + QStringLiteral("/download.html"); }

private:
    void serveQuoteFeed();
    void serveAnalyticsPages(const QString& code);
    void serveInfoPages();
    void answerInfoPage(InfoPage page, const QString& code, QHttpServerResponder& responder);

    std::unique_ptr<testsupport::HttpFixture> m_http;
    std::unique_ptr<QObject> m_lateAnswers = std::make_unique<QObject>();
    QString m_base;
    QHash<QString, QString> m_quotes;
    QHash<QString, QByteArray> m_holdings;
    std::map<InfoPage, QHash<QString, QByteArray>> m_infoPages;
    std::map<InfoPage, QHash<QString, int>> m_infoRequests;
    QString m_indexRecords;
    QHash<QString, int> m_quoteRequests;
    int m_indexRequests = 0;
};

// The shared objects a window set is made with: a clock frozen on a Monday at 10:00:00, recording
// boxes, every site pointed at the in-process market and a fresh data folder.
struct ShellObjects {
    ShellObjects();

    MarketFixture market;
    QTemporaryDir dataDir;
    app::Sites sites = app::Sites::defaults();
    app::Clock clock;
    RecordingPrompter prompter;
    RecordingOpener opener;
    app::Lifecycle lifecycle;
    bool trayAvailable = false;
    std::function<bool()> trayProbe = [this] { return trayAvailable; };

    ui::Services services()
    {
        return {sites, clock, prompter, opener, lifecycle, trayProbe, dataDir.path()};
    }
};

// Every site and page key at one base.
app::Sites sitesAt(const QString& base);

// Processes events until done() holds or the patience runs out; returns done().
bool processEventsUntil(const std::function<bool()>& done, int patienceMsecs = 10000);

} // namespace uitest
