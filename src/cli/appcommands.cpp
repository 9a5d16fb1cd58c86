/*
 * Implements the shell commands (status, lookup, gates and autostart) by running the same
 * app-layer code the client runs, with recorders standing in for the desktop. For status,
 * ListingBrowser collects the addresses that would have been opened, the context's prompter
 * collects the questions asked, and Lifecycle reports whether the program would end. lookup and
 * gates use the context's quote site and clock, while autostart works on the desktop's autostart
 * entry beside the application folder. appCommands lists the four commands in their usage order.
 */
#include "cli/appcommands.h"

#include "cli/commandcontext.h"
#include "cli/jsonout.h"
#include "cli/options.h"

#include "app/autostartentry.h"
#include "app/clock.h"
#include "app/lifecycle.h"
#include "app/mainstate.h"
#include "app/servicestatus.h"
#include "app/sites.h"
#include "app/stocklookup.h"
#include "app/tradinghours.h"
#include "net/browseropener.h"
#include "net/httpclient.h"

#include <QCoreApplication>

namespace cli {

namespace {

// Addresses and local file paths go into one list in call order, so the output shows what the
// status check would have opened and in which order.
class ListingBrowser final : public net::BrowserOpener {
public:
    void open(const QString& address) override { opened.append(address); }
    void openLocalFile(const QString& path) override { opened.append(path); }
    QStringList opened;
};

QJsonObject status(const Options& options, CommandContext& context)
{
    options.noPositional("status");
    net::HttpClient client(QStringLiteral("IdHTTP3"));
    ListingBrowser browser;
    app::Lifecycle lifecycle;
    QStringList notices;
    // The notice callback records each notice URL instead of showing it.
    app::ServiceStatusDeps deps{client,    context.sites,
                                context.prompter, browser,
                                lifecycle, [&notices](const QString& url) { notices.append(url); }};
    const app::ServiceStatus status = app::getmail(deps);
    // programEnds is whether the status check asked the lifecycle to exit.
    return {{QStringLiteral("startStatus"), status.startStatus},
            {QStringLiteral("pageUrl"), status.pageUrl},
            {QStringLiteral("runStatus"), status.runStatus},
            {QStringLiteral("noticeUrl"), status.noticeUrl},
            {QStringLiteral("opened"), QJsonArray::fromStringList(browser.opened)},
            {QStringLiteral("notice"), QJsonArray::fromStringList(notices)},
            {QStringLiteral("questions"), QJsonArray::fromStringList(context.prompter.questions)},
            {QStringLiteral("programEnds"), lifecycle.exitRequested()}};
}

// The lookup's whole check, as the picture button runs it: the length, the first digit, then the
// quote feed's name for the code. A refusal fails with the window's message.
QJsonObject lookup(const Options& options, CommandContext& context)
{
    const QString code = options.onlyPositional("lookup takes one stock code");
    net::HttpClient client(QStringLiteral("IdHTTPgj"));
    app::MainState state;
    // The lookup writes the accepted code and name into state, which the result then reads back.
    app::StockLookup check(client, context.sites.quoteSite, state, context.prompter, {});
    // A refusal is printed with the message the prompter last showed, the same text the window
    // would display.
    if (!check.run(code))
        throw LoaderFailure{context.prompter.lastShown()};
    return {{QStringLiteral("code"), state.currentCode},
            {QStringLiteral("currentName"), state.currentName}};
}

// Which timed work the clock lets run at this moment, with the day as the program names it.
QJsonObject gates(const Options& options, CommandContext& context)
{
    options.noPositional("gates");
    // Each gate is asked about the same context clock, so every row is judged at one moment.
    const QJsonArray table = arrayOf(app::tradingGates(), [&context](const app::TradingGate& gate) {
        QJsonObject row{{QStringLiteral("work"), QString::fromUtf8(gate.work)},
                        {QStringLiteral("runs"), gate.open(context.clock)}};
        // every is an empty string for gates without a period. Testing its first character leaves
        // the "every" key out for them.
        if (*gate.every)
            row.insert(QStringLiteral("every"), QString::fromUtf8(gate.every));
        return row;
    });
    return {{QStringLiteral("now"), momentText(context.clock.now())},
            {QStringLiteral("weekday"), app::weekdayName(context.clock)},
            {QStringLiteral("gates"), table}};
}

// The start at login: on writes the desktop's autostart entry (the client straight into the
// tray), off removes it, status tells; each prints the state after it.
QJsonObject autostart(const Options& options, CommandContext&)
{
    const QString action = options.onlyPositional("autostart takes on, off or status");
    const app::AutostartEntry entry(app::AutostartEntry::defaultFolder(),
                                    QCoreApplication::applicationDirPath());
    // The action is checked before anything is written or removed, so a wrong word changes nothing
    // on disk.
    if (action != QLatin1String("on") && action != QLatin1String("off") && action != QLatin1String("status"))
        throw UsageError("autostart takes on, off or status");
    // status falls through both branches and only reports. A std::runtime_error from writing or
    // removing refuses with its own message.
    try {
        if (action == QLatin1String("on"))
            entry.write();
        else if (action == QLatin1String("off"))
            entry.remove();
    } catch (const std::runtime_error& e) {
        refuse(QString::fromStdString(e.what()));
    }
    // exec is null when no command is found in the entry on disk.
    const std::optional<QString> exec = entry.execOnDisk();
    return {{QStringLiteral("autostart"), entry.enabled()},
            {QStringLiteral("entry"), entry.path()},
            {QStringLiteral("exec"), exec ? QJsonValue(*exec) : QJsonValue()}};
}

} // namespace

std::vector<Command> appCommands()
{
    return {
        {.name = "status",
         .arguments = "",
         .description = "The service's start and run status and its notices, as the client reads them at start.",
         .run = &status},
        {.name = "lookup",
         .arguments = "CODE",
         .description = "Checks a stock code as the lookup does and gives the stock's name from the quote feed.",
         .run = &lookup},
        {.name = "gates",
         .arguments = "",
         .description = "Which timed work the clock lets run at this moment (with the period of work that repeats at any time of day), and the weekday.",
         .run = &gates},
        {.name = "autostart",
         .arguments = "on|off|status",
         .description = "Starts the client at login, minimised to the tray (on), no longer (off), or tells whether it does (status): the desktop's autostart entry lantuo.desktop.",
         .run = &autostart},
    };
}

} // namespace cli
