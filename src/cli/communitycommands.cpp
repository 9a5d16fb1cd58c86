#include "cli/communitycommands.h"

#include "cli/commandcontext.h"
#include "cli/options.h"

#include "app/sites.h"
#include "community/recommendationboard.h"
#include "community/recommendationentry.h"
#include "community/recommendationlist.h"
#include "community/recommendationpost.h"
#include "net/httpclient.h"

#include <QJsonArray>

namespace cli {

namespace {

// The recommendation window's own client; its code lookup is the settings window's and uses
// that window's client.
const char* const windowClient = "TForm16.IdHTTP1";
const char* const lookupClient = "TForm3.IdHTTP1";

// The four lists after one load of the run, as stored (padding included).
QJsonObject recommendations(const Options& options, CommandContext& context)
{
    options.noPositional("recommendations");
    net::HttpClient client(QString::fromLatin1(windowClient));
    community::RecommendationList list;
    community::loadRecommendations(client, context.sites.serviceBase, list);
    return {{QStringLiteral("ips"), QJsonArray::fromStringList(list.ips())},
            {QStringLiteral("stocks"), QJsonArray::fromStringList(list.stocks())},
            {QStringLiteral("reasons"), QJsonArray::fromStringList(list.reasons())},
            {QStringLiteral("times"), QJsonArray::fromStringList(list.times())}};
}

// The code typed into the window and "确定" pressed: the lookup when the code is six digits, the
// checks, the post. The first box shown ends the command; only the success message exits 0.
QJsonObject recommend(const Options& options, CommandContext& context)
{
    const QStringList& words = options.positional();
    if (words.size() != 2)
        throw UsageError("recommend takes a stock code and a reason");
    community::RecommendationEntry entry;
    if (entry.setCode(words[0])) {
        net::HttpClient client(QString::fromLatin1(lookupClient));
        if (!community::lookUpCode(entry, client, context.sites.quoteSite, context.prompter))
            refuse(context.prompter.lastShown());
    }
    entry.setReason(words[1]);
    net::HttpClient client(QString::fromLatin1(windowClient));
    const community::Confirmation done =
        community::confirmRecommendation(entry, client, context.sites.serviceBase, context.prompter);
    if (done.refusal)
        refuse(done.refusal->message);
    if (done.outcome != community::PostOutcome::Posted) {
        refuse(community::outcomeMessage(done.outcome)
                   .value_or(QStringLiteral("the service answered neither 成功 nor 超过")));
    }
    const community::RecommendationPost sent = entry.post();
    return {{QStringLiteral("code"), sent.code},
            {QStringLiteral("name"), sent.name},
            {QStringLiteral("reason"), sent.reason},
            {QStringLiteral("message"), *community::outcomeMessage(done.outcome)}};
}

} // namespace

std::vector<Command> communityCommands()
{
    return {
        {.name = "recommendations",
         .arguments = "",
         .description = "The shared recommendations after one load: addresses, stocks, reasons and times as "
                        "the window keeps them, padding included.",
         .run = &recommendations},
        {.name = "recommend",
         .arguments = "CODE REASON",
         .description = "Posts a recommendation as the window does: the code looked up, the checks, the post "
                        "and its answer.",
         .run = &recommend},
    };
}

} // namespace cli
