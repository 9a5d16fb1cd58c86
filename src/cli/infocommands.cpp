/*
 * Implements the info commands, which fetch the company, forum, news, service and digest pages and
 * report both the parsed data and what the client's labels and boxes would show, keyed by their
 * widget names. Each loader has a LoaderClient (a client name and read time-out), and fetchPage
 * builds a fresh HttpClient from it for every fetch. A failed fetch takes one of three routes: a
 * silent abort (fetchOrAbort, which runCommand reports as a LoaderFailure), a refusal with the
 * window's failure text, or for picks the request's own error message. panels fetches nothing and
 * works from the clock, the remembered state and the sites.
 */
#include "cli/infocommands.h"

#include "cli/commandcontext.h"
#include "cli/jsonout.h"
#include "cli/options.h"
#include "cli/stockargument.h"

#include "app/clock.h"
#include "app/installationid.h"
#include "app/mainstate.h"
#include "app/rememberedstate.h"
#include "app/sites.h"
#include "app/stocklookup.h"
#include "app/systemdir.h"
#include "info/companynews.h"
#include "info/dailydigest.h"
#include "info/digestrecord.h"
#include "info/forumcomments.h"
#include "info/forumpage.h"
#include "info/newsflash.h"
#include "info/notices.h"
#include "info/onlinecount.h"
#include "info/stockcomment.h"
#include "info/stockpick.h"
#include "info/stockpickpoll.h"
#include "info/webpanels.h"
#include "net/httpclient.h"
#include "net/pagetext.h"
#include "net/silentabort.h"
#include "store/statefiles.h"

#include <QRegularExpression>

namespace cli {

namespace {

// A client of the loaders, with the read time-out the main window's first show gives it (0: it
// waits without limit).
struct LoaderClient {
    const char* name;
    int readTimeoutMsecs = 0;
};

// The company pages client serves reports, notices and comment, all with the page read time-out.
// The others keep 0 unless given one.
const LoaderClient companyPagesClient{"IdHTTP2", net::HttpClient::pageReadTimeoutMsecs};
// Only its name is used, by online, which builds its own client and so never sets a read time-out.
const LoaderClient serviceClient{"IdHTTP3"};
const LoaderClient newsClient{"IdHTTP4"}; // the news flash and the selected stocks
const LoaderClient forumClient{"IdHTTP5", net::HttpClient::pageReadTimeoutMsecs};
// Used by digest.
const LoaderClient digestClient{"TForm21.IdHTTP1"};

// The page as text. Throws HttpError or DecodeError.
QString fetchPage(const LoaderClient& loader, const QString& address)
{
    // Every fetch gets a new client, and the time-out is set before the request, so each loader's
    // limit applies to its own fetch only.
    net::HttpClient client(QString::fromLatin1(loader.name));
    client.setReadTimeout(loader.readTimeoutMsecs);
    return net::fetchText(client, address);
}

// The page of a loader that ends silently when it cannot be read.
QString fetchOrAbort(const LoaderClient& loader, const QString& address)
{
    // Any std::runtime_error from fetchPage becomes the silent abort, so the caller never sees the
    // exception text.
    try {
        return fetchPage(loader, address);
    } catch (const std::runtime_error&) { // HttpError, DecodeError
        net::abortSilently();
    }
}

// QJsonObject::insert replaces existing keys, so code and currentName always describe the stock.
QJsonObject withStock(const Stock& stock, QJsonObject fields)
{
    fields.insert(QStringLiteral("code"), stock.code);
    fields.insert(QStringLiteral("currentName"), stock.name);
    return fields;
}

// One refresh of a stock just loaded: the posts of the --at day, the latest-comment line, and on
// a failed fetch the caption the line shows while nothing is kept.
QJsonObject forum(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "forum takes one stock code", context);
    // A fresh ForumComments keeps nothing, like a stock just loaded.
    info::ForumComments comments;
    const QDateTime now = context.clock.now();
    QString page;
    try {
        page = fetchPage(forumClient, info::forumTopicAddress(context.sites.forumSite, stock.code));
    } catch (const std::runtime_error&) {
        // On a failed fetch, the failure caption of the fresh state is the refusal text if there
        // is one. Otherwise the command ends silently.
        if (const std::optional<QString> caption = comments.failureCaption())
            refuse(*caption);
        net::abortSilently();
    }
    // refresh keeps the posts of the day of now and decides the latest-comment line. The rows
    // below are read from comments after this call, so they reflect it.
    const info::ForumRefresh refresh = comments.refresh(page, context.sites.forumSite, now);
    const QJsonArray rows = arrayOf(comments.commentRows(), [](const info::CommentRow& row) {
        return QJsonObject{{QStringLiteral("title"), row.title},
                           {QStringLiteral("link"), row.link},
                           {QStringLiteral("counts"), row.counts},
                           {QStringLiteral("author"), row.author},
                           {QStringLiteral("openable"), row.openable}};
    });
    // Stays null when the refresh produced no latest-comment line, meaning Label45 keeps what it
    // showed.
    QJsonValue latest = QJsonValue::Null;
    if (refresh.latest) {
        latest = QJsonObject{{QStringLiteral("caption"), refresh.latest->caption},
                             {QStringLiteral("hint"), refresh.latest->hint},
                             {QStringLiteral("link"), refresh.latest->link},
                             {QStringLiteral("discovered"), refresh.latest->discovered}};
    }
    return withStock(stock, {{QStringLiteral("at"), momentText(now)},
                             {QStringLiteral("day"), info::forumDay(now.date())},
                             {QStringLiteral("GroupBox1"), info::commentBoxCaption(stock.name)},
                             {QStringLiteral("header"), QJsonArray::fromStringList(info::commentGridHeader())},
                             {QStringLiteral("rows"), rows},
                             {QStringLiteral("Label45"), latest}});
}

// A line of the stock information box; null when the page had no such item (the line keeps
// what it showed).
QJsonValue newsLineJson(const info::NewsItem& item, const info::NewsLineText& text)
{
    // An item equal to a default-built NewsItem counts as absent, so an item that reads with every
    // field at its default also prints null.
    if (item == info::NewsItem{})
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("title"), item.title},
                       {QStringLiteral("link"), item.link},
                       {QStringLiteral("openable"), item.openable},
                       {QStringLiteral("caption"), text.caption},
                       {QStringLiteral("hint"), text.hint}};
}

// Both lines come from one fetch of the company page, and each caption is derived from its own
// title.
QJsonObject reports(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "reports takes one stock code", context);
    const info::CompanyNews news = info::readCompanyNews(fetchOrAbort(
        companyPagesClient, info::companyPageAddress(context.sites.sinaFinanceSite, stock.code)));
    return withStock(
        stock, {{QStringLiteral("rumour"), newsLineJson(news.rumour, info::rumourLineText(news.rumour.title))},
                {QStringLiteral("report"), newsLineJson(news.report, info::reportLineText(news.report.title))}});
}

QString lineColourName(info::LineColour colour)
{
    // Any colour other than Red prints as navy.
    return colour == info::LineColour::Red ? QStringLiteral("red") : QStringLiteral("navy");
}

// The announcement lists as read (their header entries first), the window's rows and the line
// for the --at day. A date that is no date ends the loader silently, as a failed fetch does.
QJsonObject notices(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "notices takes one stock code", context);
    const QString& site = context.sites.noticeSite;
    const info::NoticeLists lists = info::readNoticeList(
        fetchOrAbort(companyPagesClient, info::noticeListAddress(site, stock.code)), site);
    // The line depends on today's date from the clock. If no line comes back, the command aborts
    // silently, even though the lists were read.
    const std::optional<info::NoticeLine> line = info::noticeLine(lists.dates, context.clock.today());
    if (!line)
        net::abortSilently();
    // The window's rows are derived from the lists, while the raw lists, header entries included,
    // are printed beside them.
    const QJsonArray rows = arrayOf(info::noticeRows(lists), [](const info::NoticeRow& row) {
        return QJsonObject{{QStringLiteral("number"), row.number},
                           {QStringLiteral("title"), row.title},
                           {QStringLiteral("date"), row.date},
                           {QStringLiteral("link"), row.link},
                           {QStringLiteral("openable"), row.openable}};
    });
    return withStock(
        stock,
        {{QStringLiteral("GroupBox6"), info::stockInfoBoxCaption(stock.name, stock.code)},
         {QStringLiteral("titles"), QJsonArray::fromStringList(lists.titles)},
         {QStringLiteral("links"), QJsonArray::fromStringList(lists.links)},
         {QStringLiteral("dates"), QJsonArray::fromStringList(lists.dates)},
         {QStringLiteral("rows"), rows},
         {QStringLiteral("Label15"), QJsonObject{{QStringLiteral("text"), line->text},
                                                 {QStringLiteral("colour"), lineColourName(line->colour)},
                                                 {QStringLiteral("badge"), line->badge}}},
         {QStringLiteral("TForm2"), info::noticeWindowCaption(stock.name, stock.code)}});
}

// The comment box's two labels; a failed fetch fails with both failure texts, one a line.
QJsonObject comment(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "comment takes one stock code", context);
    QString page;
    try {
        page = fetchPage(companyPagesClient, info::stockCommentAddress(context.sites.p5wSite, stock.code));
    } catch (const std::runtime_error&) {
        const info::CommentLabels failed = info::commentFailedLabels();
        // Both failure labels go into one refusal message, with the name label first and the
        // comment label on the next line.
        refuse(failed.name + u'\n' + failed.comment);
    }
    // text may be empty. textJson writes it as printed, and commentLabels builds both labels from
    // the name and that text.
    const std::optional<QString> text = info::readStockComment(page);
    const info::CommentLabels labels = info::commentLabels(stock.name, text);
    return withStock(stock, {{QStringLiteral("comment"), textJson(text)},
                             {QStringLiteral("Label9"), labels.name},
                             {QStringLiteral("Label10"), labels.comment}});
}

// The first news tick of a run at the --at moment.
QJsonObject news(const Options& options, CommandContext& context)
{
    options.noPositional("news");
    const std::optional<info::NewsHeadline> headline = info::readNewsFlash(fetchOrAbort(
        newsClient, info::newsFlashAddress(context.sites.eastmoneyNewsSite)));
    info::NewsFlash flash;
    // A new NewsFlash has shown nothing, so this is the first tick. The line's caption, hint and
    // unread flag depend on the headline and on the clock's time of day.
    info::applyNewsItem(flash, headline, context.clock.timeOfDay());
    return {{QStringLiteral("at"), momentText(context.clock.now())},
            {QStringLiteral("link"), textJson(headline ? std::optional(headline->link) : std::nullopt)},
            {QStringLiteral("title"), textJson(headline ? std::optional(headline->title) : std::nullopt)},
            {QStringLiteral("Label48"), QJsonObject{{QStringLiteral("caption"), flash.line.caption},
                                                    {QStringLiteral("hint"), flash.line.hint},
                                                    {QStringLiteral("unread"), flash.line.unread}}}};
}

// The digest record as the digest window reads it, and whether a run that has shown nothing yet
// pops the window up for it.
QJsonObject digest(const Options& options, CommandContext& context)
{
    options.noPositional("digest");
    const info::DigestRecord record = info::parseDigestRecord(fetchOrAbort(
        digestClient, info::digestAddress(context.sites.serviceBase)));
    // An empty prior state stands for a run that has shown nothing yet. popsUp is whether the
    // popup applies to this record.
    const std::optional<info::DigestPopup> popup = info::digestPopup({}, record);
    return {{QStringLiteral("text"), record.text},
            {QStringLiteral("title"), record.title},
            {QStringLiteral("extra3"), record.extra3},
            {QStringLiteral("extra4"), record.extra4},
            {QStringLiteral("popsUp"), popup.has_value()},
            {QStringLiteral("Label1"), textJson(popup ? std::optional(popup->title) : std::nullopt)}};
}

// The start-up reads: the start count first (its answer is ignored), then the online count.
QJsonObject online(const Options& options, CommandContext& context)
{
    options.noPositional("online");
    net::HttpClient client(QString::fromLatin1(serviceClient.name));
    const QStringList addresses = info::startupCountAddresses(context.sites.serviceBase);
    QString page;
    try {
        // Every address but the last is requested and its answer dropped. The last is read as
        // text: with two addresses, one get, then one fetchText. A throw from any request aborts
        // silently.
        for (qsizetype i = 0; i + 1 < addresses.size(); ++i)
            client.get(addresses[i]);
        page = net::fetchText(client, addresses.last());
    } catch (const std::runtime_error&) {
        net::abortSilently();
    }
    // With no count read, Label20 shows the initial text the client starts with.
    const std::optional<QString> count = info::readOnlineCount(page);
    return {{QStringLiteral("count"), textJson(count)},
            {QStringLiteral("Label20"), count.value_or(info::onlineCountInitialText())}};
}

// --userid: the service takes an installation id of 1 to 32 decimal digits.
QString installationOf(const Options& options)
{
    // Without --userid, the installation id is read from the system folder.
    const std::optional<QString> userid = options.value(QStringLiteral("--userid"));
    if (!userid)
        return app::installationId(app::systemDir());
    // The anchors make the whole value match: "0123" passes, while "12a", an empty value or 33
    // digits are usage errors. The expression is compiled once and kept.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,32}$"));
    if (!digits.match(*userid).hasMatch())
        throw UsageError("--userid takes 1 to 32 decimal digits");
    return *userid;
}

// What the tool button "精选个股" does in a run that has no picks yet. Its failure is the
// request's own error message, as the button shows it.
QJsonObject picks(const Options& options, CommandContext& context)
{
    options.noPositional("picks");
    const QString userid = installationOf(options);
    QString page;
    try {
        // The refusal carries the exception's own message, decoded as UTF-8.
        page = fetchPage(newsClient, info::stockPicksAddress(context.sites.serviceBase, userid));
    } catch (const std::runtime_error& e) {
        refuse(QString::fromUtf8(e.what()));
    }
    std::vector<info::StockPick> picks;
    // The answer fills picks in place. Button is the trigger, as when the tool button is pressed.
    const info::PicksOutcome outcome =
        info::takeStockPicksAnswer(picks, page, info::PicksTrigger::Button);
    const QJsonArray list = arrayOf(picks, [](const info::StockPick& pick) {
        return QJsonObject{{QStringLiteral("code"), pick.code},
                           {QStringLiteral("name"), pick.name},
                           {QStringLiteral("date"), pick.date},
                           {QStringLiteral("time"), pick.time}};
    });
    // grid is the window's table, one array per row, built from the same picks.
    return {{QStringLiteral("userid"), userid},
            {QStringLiteral("picks"), list},
            {QStringLiteral("showWindow"), outcome.showWindow},
            {QStringLiteral("grid"), arrayOf(info::stockPicksGrid(picks), [](const QStringList& row) {
                 return QJsonArray::fromStringList(row);
             })}};
}

QString browserName(info::PanelBrowser browser)
{
    // Any value with no case of its own, including None, prints as "none".
    switch (browser) {
    case info::PanelBrowser::StockPool:
        return QStringLiteral("stockPool");
    case info::PanelBrowser::AfterHours:
        return QStringLiteral("afterHours");
    case info::PanelBrowser::Newsletter:
        return QStringLiteral("newsletter");
    case info::PanelBrowser::Desktop:
        return QStringLiteral("desktop");
    case info::PanelBrowser::None:
        break;
    }
    return QStringLiteral("none");
}

QString visibilityName(info::Visibility visibility)
{
    // Keep and any value with no case print as "keep".
    switch (visibility) {
    case info::Visibility::Show:
        return QStringLiteral("show");
    case info::Visibility::Hide:
        return QStringLiteral("hide");
    case info::Visibility::Keep:
        break;
    }
    return QStringLiteral("keep");
}

QJsonObject panelJson(const info::PanelAction& action)
{
    // frame stays null when the action sets no position. Otherwise it holds top and height.
    QJsonValue frame = QJsonValue::Null;
    if (action.frame) {
        frame = QJsonObject{{QStringLiteral("top"), action.frame->top},
                            {QStringLiteral("height"), action.frame->height}};
    }
    return {{QStringLiteral("control"), action.control},
            {QStringLiteral("caption"), action.caption},
            {QStringLiteral("browser"), browserName(action.browser)},
            {QStringLiteral("address"), action.address},
            {QStringLiteral("frame"), frame},
            {QStringLiteral("newsletterPanel"), visibilityName(action.newsletterPanel)},
            {QStringLiteral("afterHoursPanel"), visibilityName(action.afterHoursPanel)},
            {QStringLiteral("stockPoolBox"), visibilityName(action.stockPoolBox)}};
}

// The stock shown: the code given, checked as the lookup checks it, or the stock the client
// would start with (the remembered one, "000001" without one). No page is fetched.
QString panelStock(const Options& options)
{
    const QStringList& positional = options.positional();
    // More than one code is a usage error. Exactly one is checked by the lookup's own rules,
    // without any page being fetched.
    if (positional.size() > 1)
        throw UsageError("panels takes at most one stock code");
    if (positional.size() == 1) {
        if (const std::optional<QString> refusal = app::codeRefusal(positional.first()))
            refuse(*refusal);
        return positional.first();
    }
    // With no code given, getbase reads the remembered state from the system folder's state files.
    // The channel lists it also fills are not used.
    app::MainState state;
    app::ChannelLists channels;
    app::getbase(store::StateFiles(app::systemDir()), state, channels);
    return state.currentCode;
}

QJsonObject panels(const Options& options, CommandContext& context)
{
    const QString code = panelStock(options);
    const QDateTime now = context.clock.now();
    return {{QStringLiteral("at"), momentText(now)},
            {QStringLiteral("currentCode"), code},
            {QStringLiteral("yesterdayPath"), info::yesterdayPath(app::clockFieldsOf(now).date())},
            {QStringLiteral("controls"),
             arrayOf(info::webPanelActions(context.sites, code, now), panelJson)}};
}

} // namespace

// picks lists --userid in .options so that the Options parser built in runCommand accepts it, and
// installationOf reads it from there.
std::vector<Command> infoCommands()
{
    return {
        {.name = "forum",
         .arguments = "CODE",
         .description = "The forum posts of the --at day as a stock load keeps them, and the latest-comment line.",
         .run = &forum},
        {.name = "reports",
         .arguments = "CODE",
         .description = "The latest rumour and research report of the company page, with the captions and hints their lines show.",
         .run = &reports},
        {.name = "notices",
         .arguments = "CODE",
         .description = "The announcement lists as read, the announcement window's rows and the line for the --at day.",
         .run = &notices},
        {.name = "comment",
         .arguments = "CODE",
         .description = "The stock comment box: the name and comment labels.",
         .run = &comment},
        {.name = "news",
         .arguments = "",
         .description = "The first headline of the news page and the news flash line at the --at moment.",
         .run = &news},
        {.name = "digest",
         .arguments = "",
         .description = "The four fields of the service's digest record, and whether it pops the digest window up.",
         .run = &digest},
        {.name = "online",
         .arguments = "",
         .description = "The online count as the start-up reads it.",
         .run = &online},
        {.name = "picks",
         .arguments = "[--userid DIGITS]",
         .description = "The service's selected stocks for this installation (--userid DIGITS: for another) and the window's grid.",
         .options = {"--userid"},
         .run = &picks},
        {.name = "panels",
         .arguments = "[CODE]",
         .description = "The page every web panel control opens at the --at moment; CODE is the stock shown (default: the "
                        "remembered stock, 000001 without one).",
         .run = &panels},
    };
}

} // namespace cli
