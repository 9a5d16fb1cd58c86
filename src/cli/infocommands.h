#pragma once

#include "cli/command.h"

#include <vector>

namespace cli {

// The information commands: the forum comments, the rumour and report lines, the
// announcements and the stock comment of one stock; the news flash, the digest, the online
// count and the selected stocks; the pages of the web panels.
std::vector<Command> infoCommands();

} // namespace cli
