#pragma once
#include "app/CommandLine.h"

namespace furrow {

class Store;

/// Builds the world, opens the saved game and runs the chosen backend; returns the exit status.
int RunGame(const CommandLine& options);

/// Closes the saved game after a run that ended with `status`: values the disk refused to the
/// end are progress lost, so a run that would have ended well ends with 1 and says so.
int FinishRun(Store& store, int status);

}  // namespace furrow
