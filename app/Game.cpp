#include "app/Game.h"

#include <cstdio>

#include "platform/core/World.h"

namespace furrow {

int RunGame(const CommandLine& options) {
    World world(options.seed);
    if (options.headless) {
        int64_t frames = options.frames.value_or(600);
        for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) world.Frame(1.0 / 60.0);
        return 0;
    }
    std::fprintf(stderr, "furrow: the window is not built yet; use --headless\n");
    return 1;
}

}  // namespace furrow
