/*
 * Implements the analytics commands, each of which takes one stock code, fetches one or more pages
 * through a named HTTP client, hands the text to an analytics reader and shapes the result as a
 * JSON object. The big-order commands (bigorder, flow, tenday) load their pages through pageBody,
 * where a missing body ends the command through the silent abort that runCommand turns into a
 * LoaderFailure. capflow and holdings go through fetchOrRefuse, so a failed fetch becomes a
 * refusal carrying that window's failure text. Every result passes through withStock, which adds
 * the stock's code and name. analyticsCommands ties each command name to its run function.
 */
#include "cli/analyticscommands.h"

#include "cli/commandcontext.h"
#include "cli/jsonout.h"
#include "cli/options.h"
#include "cli/stockargument.h"

#include "analytics/barcharts.h"
#include "analytics/bigorderpages.h"
#include "analytics/capitalflow.h"
#include "analytics/flowmonitor.h"
#include "analytics/holdings.h"
#include "analytics/tendaychart.h"
#include "app/clock.h"
#include "app/dashboardcaptions.h"
#include "app/sites.h"
#include "net/documentsource.h"
#include "net/httpclient.h"
#include "net/pagetext.h"
#include "net/silentabort.h"

namespace cli {

namespace {

// The hidden browser that loads each page in the client.
QString browserOf(analytics::BigOrderPage page)
{
    // Each big-order page has its own named client. SinglePie breaks out of the switch on purpose
    // and shares the return after it with any value that no case matches, so every page gets a
    // browser name.
    switch (page) {
    case analytics::BigOrderPage::SingleBar:
        return QStringLiteral("WebBrowser2");
    case analytics::BigOrderPage::SingleBarDay:
        return QStringLiteral("WebBrowser3");
    case analytics::BigOrderPage::SinglePie:
        break;
    }
    return QStringLiteral("WebBrowser4");
}

// A big-order page's body as its hidden browser hands it over. A load that fails leaves the
// lists as they were and shows nothing, so the command ends silently.
QString pageBody(const QString& site, const Stock& stock, analytics::BigOrderPage page)
{
    // A new client and document source are built for every page, so the three loads of bigorder
    // share no connection state.
    net::HttpClient client(browserOf(page));
    net::HttpDocumentSource source(client);
    std::optional<QString> body;
    // Only the text argument of bodyRead is kept. If the signal fires more than once, the last
    // text wins.
    QObject::connect(&source, &net::DocumentSource::bodyRead,
                     [&body](const QString&, const QString& text) { body = text; });
    source.load(analytics::bigOrderPageAddress(site, stock.code, page));
    // The body is checked as soon as load returns, so only a bodyRead emitted during load counts.
    // With no body, the silent abort is raised, and runCommand reports it as a LoaderFailure
    // carrying the prompter's last shown text.
    if (!body)
        net::abortSilently();
    return *body;
}

// A page of a window that says so when it fails: its text, or that window's failure text.
QString fetchOrRefuse(const QString& clientName, const QString& address, const QString& failure)
{
    // Any std::runtime_error from the fetch, such as an HTTP or decode failure, is turned into a
    // refusal with the caller's failure text. The caller therefore sees the same message the
    // window shows, never the exception text.
    net::HttpClient client(clientName);
    try {
        return net::fetchText(client, address);
    } catch (const std::runtime_error&) { // HttpError, DecodeError
        refuse(failure);
    }
}

// The command's fields with the stock's code and name.
QJsonObject withStock(const Stock& stock, QJsonObject fields)
{
    // QJsonObject::insert replaces an existing key, so these two keys always carry the stock even
    // if fields already held a "code" or "currentName".
    fields.insert(QStringLiteral("code"), stock.code);
    fields.insert(QStringLiteral("currentName"), stock.name);
    return fields;
}

QJsonArray numbers(const std::vector<double>& values)
{
    // Keeps the order of values: element i of the array is values[i].
    return arrayOf(values, [](double value) { return QJsonValue(value); });
}

QJsonObject barChartJson(const analytics::BarChart& chart)
{
    // complete is passed through, so a reader can tell a chart built in full from one that was cut
    // short.
    return {{QStringLiteral("caption"), chart.caption},
            {QStringLiteral("buy"), numbers(chart.buy)},
            {QStringLiteral("sell"), numbers(chart.sell)},
            {QStringLiteral("labels"), QJsonArray::fromStringList(chart.labels)},
            {QStringLiteral("complete"), chart.complete}};
}

// The colour is written by its name from colourName, not as a number.
QJsonObject colouredText(const QString& text, quotes::Colour colour)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("colour"), colourName(colour)}};
}

// The three pages are loaded in order: single bar, then single-bar day, then pie. A failed load of
// any of them aborts the whole command before any JSON is built, so the output never mixes a fresh
// page with a missing one.
QJsonObject bigOrder(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "bigorder takes one stock code", context);
    const QString& site = context.sites.bigOrderSite;
    const analytics::SingleBarRead bar =
        analytics::readSingleBar(pageBody(site, stock, analytics::BigOrderPage::SingleBar));
    const analytics::SingleBarDayRead day =
        analytics::readSingleBarDay(pageBody(site, stock, analytics::BigOrderPage::SingleBarDay));
    const analytics::SinglePieRead pie =
        analytics::readSinglePie(pageBody(site, stock, analytics::BigOrderPage::SinglePie));
    // A page without data yet leaves Chart1 as it was.
    const QJsonValue chart1 =
        bar.noDataYet
            ? QJsonValue(QJsonValue::Null)
            : barChartJson(analytics::halfHourChart(bar.buy, bar.sell, stock.name, stock.code));
    // Chart2 is always built from the day lists, while Chart1 is null when the single-bar page has
    // no data yet. For example, a page read before the first half hour gives "Chart1": null with a
    // full five-day Chart2.
    return withStock(
        stock,
        {{QStringLiteral("noDataYet"), bar.noDataYet},
         {QStringLiteral("halfHourBuy"), QJsonArray::fromStringList(bar.buy)},
         {QStringLiteral("halfHourSell"), QJsonArray::fromStringList(bar.sell)},
         {QStringLiteral("dailyBuy"), QJsonArray::fromStringList(day.buy)},
         {QStringLiteral("dailySell"), QJsonArray::fromStringList(day.sell)},
         {QStringLiteral("dailyLabels"), QJsonArray::fromStringList(day.labels)},
         {QStringLiteral("pieValues"), QJsonArray::fromStringList(pie.values)},
         {QStringLiteral("pieColours"), QJsonArray::fromStringList(pie.colours)},
         {QStringLiteral("Chart1"), chart1},
         {QStringLiteral("Chart2"), barChartJson(analytics::fiveDayChart(
                                        day.buy, day.sell, day.labels, stock.name, stock.code))}});
}

// Null when the tick announced nothing. Otherwise the colour follows the direction: riseRed for an
// inflow, fallGreen for an outflow.
QJsonValue announcementJson(const std::optional<analytics::FlowAnnouncement>& announcement)
{
    if (!announcement)
        return QJsonValue::Null;
    return QJsonObject{
        {QStringLiteral("window"), announcement->window},
        {QStringLiteral("windowText"), analytics::halfHourWindowText(announcement->window)},
        {QStringLiteral("message"), announcement->message},
        {QStringLiteral("inflow"), announcement->inflow},
        {QStringLiteral("colour"),
         colourName(announcement->inflow ? quotes::riseRed : quotes::fallGreen)},
        {QStringLiteral("stock"), announcement->stock}};
}

// One tick of a monitor that has announced nothing yet, over the page as it is now.
QJsonObject flow(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "flow takes one stock code", context);
    const analytics::SingleBarRead bar = analytics::readSingleBar(
        pageBody(context.sites.bigOrderSite, stock, analytics::BigOrderPage::SingleBar));
    // The state is built fresh here and dropped after the tick, so no run ever carries an earlier
    // announcement forward. Every run is a first tick.
    analytics::FlowMonitorState state;
    // The same moment feeds the tick and the "at" field, so the printed time is the one the
    // monitor judged.
    const QDateTime now = context.clock.now();
    const analytics::FlowTick tick =
        analytics::flowMonitorTick(state, bar.buy, bar.sell, now, stock.name, stock.code);
    return withStock(
        stock, {{QStringLiteral("at"), momentText(now)},
                {QStringLiteral("noDataYet"), bar.noDataYet},
                {QStringLiteral("halfHourBuy"), QJsonArray::fromStringList(bar.buy)},
                {QStringLiteral("halfHourSell"), QJsonArray::fromStringList(bar.sell)},
                {QStringLiteral("totals"),
                 tick.totals ? QJsonValue(colouredText(tick.totals->text, tick.totals->colour))
                             : QJsonValue(QJsonValue::Null)},
                {QStringLiteral("announcement"), announcementJson(tick.announcement)}});
}

// The ten-day window; one that cannot open ends silently.
QJsonObject tenDay(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "tenday takes one stock code", context);
    const analytics::SingleBarDayRead day = analytics::readSingleBarDay(
        pageBody(context.sites.bigOrderSite, stock, analytics::BigOrderPage::SingleBarDay));
    const std::optional<analytics::TenDayView> view =
        analytics::tenDayView(day.buy, day.sell, day.labels, stock.name, stock.code);
    if (!view)
        net::abortSilently();
    // Only reached with a view, since a missing one has already aborted above. Label1 takes the
    // view's own colour.
    return withStock(stock,
                     {{QStringLiteral("dailyBuy"), QJsonArray::fromStringList(day.buy)},
                      {QStringLiteral("dailySell"), QJsonArray::fromStringList(day.sell)},
                      {QStringLiteral("dailyLabels"), QJsonArray::fromStringList(day.labels)},
                      {QStringLiteral("Label1"), colouredText(view->totalsLine, view->colour)},
                      {QStringLiteral("Chart2"), barChartJson(view->chart)}});
}

// Index 0 is retail, 1 medium, 2 large and 3 main. A sums array of {5, 0, -2, 7} prints retail 5,
// medium 0, large -2, main 7.
QJsonObject byClass(const std::array<qint64, 4>& sums)
{
    return {{QStringLiteral("retail"), sums[0]},
            {QStringLiteral("medium"), sums[1]},
            {QStringLiteral("large"), sums[2]},
            {QStringLiteral("main"), sums[3]}};
}

// The capital flow window's figures; the picture is not fetched. A page that cannot be loaded
// or read fails with the window's Label6 text.
QJsonObject capitalFlow(const Options& options, CommandContext& context)
{
    // The address is the capital flow site followed by the path for the code. A fetch failure
    // refuses with capitalFlowFailedText before any reading happens.
    const Stock stock = stockOf(options, "capflow takes one stock code", context);
    const analytics::FlowRows rows = analytics::readCapitalFlowPage(
        fetchOrRefuse(QStringLiteral("TForm18.IdHTTP1"),
                      context.sites.capitalFlowSite + analytics::capitalFlowPath(stock.code),
                      analytics::capitalFlowFailedText()));
    // A page that loads but yields no view refuses with the same text as a failed fetch, so a
    // caller cannot tell the two cases apart.
    const std::optional<analytics::CapitalFlowView> view = analytics::capitalFlowView(rows);
    if (!view)
        refuse(analytics::capitalFlowFailedText());
    // Each investor class picks its column of rows.values by the enum's integer value.
    const auto column = [&rows](analytics::InvestorClass investorClass) {
        return QJsonArray::fromStringList(rows.values[std::size_t(investorClass)]);
    };
    return withStock(
        stock, {{QStringLiteral("times"), QJsonArray::fromStringList(rows.times)},
                {QStringLiteral("retail"), column(analytics::InvestorClass::Retail)},
                {QStringLiteral("medium"), column(analytics::InvestorClass::Medium)},
                {QStringLiteral("large"), column(analytics::InvestorClass::Large)},
                {QStringLiteral("main"), column(analytics::InvestorClass::Main)},
                {QStringLiteral("totals"), byClass(view->totals)},
                {QStringLiteral("Label8"), colouredText(view->notice, view->noticeColour)},
                {QStringLiteral("Label9"), colouredText(view->inflowLine, quotes::riseRed)},
                {QStringLiteral("Label10"), colouredText(view->outflowLine, quotes::fallGreen)},
                {QStringLiteral("slots"), arrayOf(view->slotSums, byClass)}});
}

// Only the values are kept. The labels are gathered separately, from the main-force line.
QJsonArray pointValues(const std::vector<analytics::HoldingsPoint>& points)
{
    return arrayOf(points,
                   [](const analytics::HoldingsPoint& point) { return QJsonValue(point.value); });
}

// Both holdings lines in drawn order. A reply that cannot be fetched or whose dates do not
// convert fails with the box's failure caption; a chart cut short is printed as far as it got.
QJsonObject holdings(const Options& options, CommandContext& context)
{
    const Stock stock = stockOf(options, "holdings takes one stock code", context);
    const analytics::HoldingsLists lists = analytics::readHoldings(
        fetchOrRefuse(QStringLiteral("IdHTTP2"),
                      context.sites.holdingsSite + analytics::holdingsPath(stock.code),
                      analytics::holdingsFailedCaption()));
    // A reply whose dates do not convert sets failed and refuses with the box's failure caption.
    if (lists.failed)
        refuse(analytics::holdingsFailedCaption());
    const analytics::HoldingsChart chart = analytics::holdingsChart(lists);
    // The labels are taken from the main-force points alone and printed once for both lines.
    QStringList labels;
    for (const analytics::HoldingsPoint& point : chart.mainForce)
        labels << point.label;
    // A chart cut short still succeeds: GroupBox5 then shows the failure caption, and complete is
    // false while the lines print as far as they got.
    return withStock(
        stock, {{QStringLiteral("GroupBox5"), chart.complete ? app::holdingsBoxCaption(stock.name)
                                                             : analytics::holdingsFailedCaption()},
                {QStringLiteral("labels"), QJsonArray::fromStringList(labels)},
                {QStringLiteral("mainForce"), pointValues(chart.mainForce)},
                {QStringLiteral("retail"), pointValues(chart.retail)},
                {QStringLiteral("complete"), chart.complete}});
}

} // namespace

// commandTable appends these rows in this order, and usageLine lists commands in table order, so
// the order here is the order in the usage text.
std::vector<Command> analyticsCommands()
{
    return {
        {.name = "bigorder",
         .arguments = "CODE",
         .description = "The three big-order pages' lists and the half-hour and five-day charts of the main window.",
         .run = &bigOrder},
        {.name = "flow",
         .arguments = "CODE",
         .description = "One tick of the half-hour flow monitor at this moment: the day's totals line and the window it announces.",
         .run = &flow},
        {.name = "tenday",
         .arguments = "CODE",
         .description = "The ten-day big-order window: the totals line, the title and every day's bars.",
         .run = &tenDay},
        {.name = "capflow",
         .arguments = "CODE",
         .description = "The capital flow window's figures: the rows, the day totals, its three lines and the slot bars.",
         .run = &capitalFlow},
        {.name = "holdings",
         .arguments = "CODE",
         .description = "The thirty-day holdings lines of the main force and the retail investors, in drawn order.",
         .run = &holdings},
    };
}

} // namespace cli
