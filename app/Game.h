#pragma once
#include "app/CommandLine.h"

namespace furrow {

/// Builds the world, opens the saved game and runs the chosen backend; returns the exit status.
int RunGame(const CommandLine& options);

}  // namespace furrow
