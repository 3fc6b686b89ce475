#pragma once
// Draws the game's icon (a red tractor on a field under the sky, in a rounded square) at any size,
// for the desktop's icon theme and the window.
#include <cstdint>
#include <vector>

namespace furrow {

class IconPainter {
  public:
    /// `size` x `size` pixels, RGBA with straight alpha, rows top to bottom.
    static std::vector<uint8_t> Paint(int size);
};

}  // namespace furrow
