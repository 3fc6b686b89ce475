// What the frame-time benchmarks share: a real window to time frames in. Run them under xvfb-run
// for Mesa's software renderer; LP_NUM_THREADS picks its thread count.
#pragma once
#include <benchmark/benchmark.h>

#include "platform/window/WindowBackend.h"
#include "platform/window/WindowOptions.h"

namespace furrow {

class World;

/// One timed frame: a steady 60 frames a second, whatever the frame really took.
inline constexpr double kBenchFrameStep = 1.0 / 60.0;

/// False, with the benchmark marked skipped, when there is no display to open a window on.
/// Ask before building the scene, so a skipped run costs nothing.
bool HasDisplay(benchmark::State& state);

/// A window that shows frames as fast as they come: no vsync, no sound, 1280x720.
WindowOptions TimedWindowOptions();

/// Knobs for trying settings without a rebuild: FURROW_SHADOW_MAP (texels), FURROW_SHADOWS=0,
/// FURROW_BENCH_SIZE (window width, 16:9, at least 320), FURROW_RENDER_SCALE (0.25..1).
void ApplyWindowKnobs(WindowOptions& options);

/// Opens `backend` on `world` and runs `settleFrames` frames, so the first uploads are behind
/// the timing. False, with the benchmark marked skipped, when no OpenGL 3.3 window opens.
bool OpenTimedWindow(benchmark::State& state, WindowBackend& backend, World& world,
                     int settleFrames);

/// The process's peak resident memory so far (VmHWM), in MiB; 0 where the system does not say.
/// A benchmark run alone in its process (bench/window_memory.sh) gives its scene's peak.
double PeakMemoryMiB();

}  // namespace furrow
