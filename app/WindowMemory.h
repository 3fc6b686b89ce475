#pragma once
// The window's size, position and fullscreen switch, kept in the saved game between runs so the
// game opens as the player left it.
#include "platform/window/WindowOptions.h"
#include "platform/window/WindowPlacement.h"

namespace furrow {

class WindowMemory {
  public:
    /// Applies what the saved game holds to `options`; keys it does not hold leave them as they
    /// are. The window fits the values to the displays it finds.
    static void Restore(WindowOptions& options);
    /// Stores `placement` in the saved game.
    static void Keep(const WindowPlacement& placement);
};

}  // namespace furrow
