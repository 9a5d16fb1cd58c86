#pragma once

#include "cli/command.h"

#include <vector>

namespace cli {

// The community commands: the shared recommendation list and posting a recommendation.
std::vector<Command> communityCommands();

} // namespace cli
