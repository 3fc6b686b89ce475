#pragma once
#include <cstdint>

namespace furrow {

/// What the renderer did in one frame (the benchmark and the showcase's overlay read it).
struct RenderStats {
    int drawCalls = 0;  // every glDraw* of the frame, shadow pass included
    int shadowDrawCalls = 0;
    int batches = 0;        // instanced batches in the camera passes
    int instances = 0;      // objects drawn in the camera passes
    int64_t triangles = 0;  // camera passes
    int particles = 0;
    int cameras = 0;
};

}  // namespace furrow
