/*
 * Turns a command's single positional argument into a stock. The code is first refused by the
 * lookup's own rule, then named through the quote feed, so a code the feed cannot name never
 * reaches a caller.
 */
#include "cli/stockargument.h"

#include "cli/command.h"
#include "cli/commandcontext.h"
#include "cli/options.h"

#include "app/mainstate.h"
#include "app/sites.h"
#include "app/stocklookup.h"
#include "net/httpclient.h"

namespace cli {

Stock stockOf(const Options& options, const char* wanted, CommandContext& context)
{
    const QString code = options.onlyPositional(wanted);
    if (const std::optional<QString> refusal = app::codeRefusal(code))
        refuse(*refusal);
    net::HttpClient client(QStringLiteral("IdHTTPgj"));
    // This state is local, so whatever the lookup leaves in it is discarded when the function
    // returns; only the returned name is used.
    app::MainState state;
    const QString name = app::yzgp(client, context.sites.quoteSite, code, state, context.prompter);
    if (name.isEmpty())
        refuse(app::unknownStockMessage());
    return {code, name};
}

} // namespace cli
