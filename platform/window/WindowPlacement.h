#pragma once
// Where the window sits on the desktop, so a game can open it again as the player left it.
#include <vector>

namespace furrow {

struct WindowPlacement {
    bool hasPosition = false;        // false: centred
    int x = 0, y = 0;                // top-left corner in desktop coordinates
    int width = 1280, height = 720;  // the windowed size, also while fullscreen
    bool fullscreen = false;

    struct Rect {
        int x, y, width, height;
    };
    static constexpr int kMinWidth = 480, kMinHeight = 270;

    /// This placement made to fit the displays of now: the size between the minimum and the
    /// largest display (any size above the minimum when none is known), and the position dropped
    /// (centred) unless the window's middle is on a display, since a monitor it was on may be gone.
    WindowPlacement FittedTo(const std::vector<Rect>& displays) const;
};

}  // namespace furrow
