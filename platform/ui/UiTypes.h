#pragma once
// Small value types of the UI: 2D points on the reference layout, colours, screen rectangles.
#include <cstdint>

namespace furrow {

/// A 2D value of the UI layout (reference pixels, or fractions for anchors and pivots).
struct UiVec2 {
    float x = 0, y = 0;
    constexpr UiVec2() = default;
    constexpr UiVec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const UiVec2&) const = default;
};

/// RGBA in [0, 1].
struct UiColor {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr UiColor() = default;
    constexpr UiColor(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const UiColor&) const = default;
    /// 0xRRGGBB as written in a paint program, optional alpha 0..1.
    static constexpr UiColor Hex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                float(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr UiColor White() { return {1, 1, 1, 1}; }
    static constexpr UiColor Black() { return {0, 0, 0, 1}; }
    static constexpr UiColor Clear() { return {0, 0, 0, 0}; }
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
