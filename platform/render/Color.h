#pragma once
#include <cstdint>

namespace furrow {

/// Linear RGBA in [0, 1] (the palette is written in sRGB hex and converted by Hex()).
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
};

/// The farm palette: one place for the colours the scenery shares.
namespace palette {
constexpr Color kGrass = Color::Hex(0x6DBE45);
constexpr Color kSoil = Color::Hex(0x8B5A2B);
constexpr Color kWetSoil = Color::Hex(0x5C3A1E);
constexpr Color kWheat = Color::Hex(0xE8C547);
constexpr Color kHay = Color::Hex(0xD9B45A);
constexpr Color kRoad = Color::Hex(0x9A9A9A);
constexpr Color kBarnRed = Color::Hex(0xB23A2E);
constexpr Color kFenceWhite = Color::Hex(0xF2EFE6);
constexpr Color kSky = Color::Hex(0x8FC9F0);
constexpr Color kTyre = Color::Hex(0x222222);
constexpr Color kRim = Color::Hex(0x9DA3A8);
constexpr Color kPaintRed = Color::Hex(0xD62828);
constexpr Color kPaintGreen = Color::Hex(0x2E9E3E);
constexpr Color kPaintBlue = Color::Hex(0x2B6CD4);
constexpr Color kPaintYellow = Color::Hex(0xF2C500);
constexpr Color kPaintOrange = Color::Hex(0xF07818);
}  // namespace palette

}  // namespace furrow
