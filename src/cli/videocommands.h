#pragma once

#include "cli/command.h"

#include <vector>

namespace cli {

// The video command: the channel list's tables as the start-up builds them.
std::vector<Command> videoCommands();

} // namespace cli
