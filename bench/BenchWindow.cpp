/*
 * Sets up a window for timing frames and reads the process's peak memory. Options from
 * TimedWindowOptions go through ApplyWindowKnobs before the backend is built. OpenTimedWindow then
 * runs the untimed frames.
 */
#include "bench/BenchWindow.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace furrow {

bool HasDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
}

WindowOptions TimedWindowOptions() {
    WindowOptions options;
    options.vsync = false;
    options.audio = false;
    return options;
}

void ApplyWindowKnobs(WindowOptions& options) {
    if (const char* s = std::getenv("FURROW_SHADOW_MAP")) options.shadowMapSize = std::atoi(s);
    if (const char* s = std::getenv("FURROW_SHADOWS")) options.shadows = std::atoi(s) != 0;
    if (const char* s = std::getenv("FURROW_BENCH_SIZE")) {
        // Text that is not a number reads as 0 and gives 320; the height rounds down, so 1000
        // gives 562.
        options.width = std::max(320, std::atoi(s));
        options.height = options.width * 9 / 16;
    }
    if (const char* s = std::getenv("FURROW_RENDER_SCALE"))
        options.renderScale = float(std::atof(s));
}

bool OpenTimedWindow(benchmark::State& state, WindowBackend& backend, World& world,
                     int settleFrames) {
    if (!backend.Open(world)) {
        state.SkipWithError("no OpenGL 3.3 window");
        return false;
    }
    for (int i = 0; i < settleFrames; ++i) backend.Step(world, kBenchFrameStep);
    return true;
}

double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The label must start the line; atof skips the blanks after its six characters and stops at
    // the unit, so 204800 kB returns 200.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;  // kB
    return 0;
}

}  // namespace furrow
