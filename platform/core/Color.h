#pragma once
#include <cstdint>

namespace furrow {

/// RGBA in [0, 1], for the 3D scene and the UI alike; colours are written as 0xRRGGBB (Hex()).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    /// 0xRRGGBB as written in a paint program, optional alpha 0..1.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                float(rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    /// Packed 0xAABBGGRR, the byte order of an RGBA8 texel.
    uint32_t ToRgba8() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// Relative luminance of an sRGB colour (0 black to 1 white), as contrast ratios use it.
float RelativeLuminance(const Color& c);
/// Contrast ratio of two colours, 1 (the same) to 21 (black on white); alpha is ignored.
float ContrastRatio(const Color& a, const Color& b);
/// White text where it reads at 4.5:1 on `background`, else the near-black of the UI's dark text.
Color ReadableTextOn(const Color& background);
inline constexpr Color kDarkText = Color::Hex(0x141C24);

}  // namespace furrow
