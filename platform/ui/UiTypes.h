#pragma once
// Small value types of the UI: 2D points on the reference layout, screen rectangles.
#include <cstdint>

#include "platform/core/Color.h"

namespace furrow {

/// A 2D value of the UI layout (reference pixels, or fractions for anchors and pivots).
struct UiVec2 {
    float x = 0, y = 0;
    constexpr UiVec2() = default;
    constexpr UiVec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const UiVec2&) const = default;
};

/// A rectangle on the screen in pixels; the origin is the top-left corner, y grows downwards.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
    constexpr UiVec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included on the top-left, excluded on the bottom-right, so neighbours never share a
    /// pixel.
    constexpr bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

}  // namespace furrow
