#pragma once

namespace furrow {

class UiFonts;

/// Draws the current player notices (a disk that refuses the saved game, a restored saved game)
/// as strips across the top of the window, over the game and its adverts.
class NoticePainter {
  public:
    /// Records the strips (call between the ImGui layer's BeginFrame and EndFrame); sizes are
    /// the frame's pixels.
    static void Draw(const UiFonts& fonts, float width, float height);
};

}  // namespace furrow
