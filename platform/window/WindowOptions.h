#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace furrow {

/// How the game window opens and how the loop runs.
struct WindowOptions {
    std::string title = "Furrow";
    int width = 1280;  // window size in pixels (ignored in fullscreen)
    int height = 720;
    bool fullscreen = false;
    bool hasPosition = false;  // false: centred on the screen
    int x = 0, y = 0;          // top-left corner, when hasPosition
    /// The window's icon: iconSize x iconSize RGBA pixels, rows top down (none when empty).
    std::vector<uint8_t> iconRgba;
    int iconSize = 0;
    bool vsync = true;
    /// Frames a second at most while the loop runs in real time, for displays where vsync does
    /// not hold frames back: 0 is the display's refresh rate (60 when it does not say), a
    /// negative value no cap. Frames of a given length (scripts, replays) are never held.
    double frameRateCap = 0;
    bool resizable = true;
    /// Stop after this many frames (0: run until the window closes or the game quits).
    int64_t maxFrames = 0;
    /// Seconds fed to each frame instead of the measured time (0: real time). Repeatable runs
    /// (screenshot scripts) use 1/60.
    double fixedFrameDelta = 0;
    /// Sun shadows; off halves the cost on slow software renderers.
    bool shadows = true;
    int shadowMapSize = 1024;
    bool audio = true;
    /// Share of the window's pixels the 3D world is drawn at (the UI is always sharp).
    float renderScale = 1;
    /// Lower the render scale (down to `minRenderScale`, then redraw shadows every other frame)
    /// while frames take longer than `frameBudgetMs`, and undo it when there is time to spare.
    bool adaptiveResolution = false;
    float minRenderScale = 0.5f;
    double frameBudgetMs = 16.7;
};

}  // namespace furrow
