#pragma once

#include <QString>

namespace cli {

class Options;
struct CommandContext;

// The stock a command works on: its code and its name from the quote feed.
struct Stock {
    QString code;
    QString name;
};

// The command's one argument checked as the lookup checks it, and the stock's name taken from
// the quote feed first, as a stock load takes it: captions and messages carry it, and a code the
// feed does not know is refused before any page of the stock is read. `wanted` is the usage
// error when the argument is missing or not alone.
Stock stockOf(const Options& options, const char* wanted, CommandContext& context);

} // namespace cli
