/*
 * Colour arithmetic and corner sizing shared by the painters; the blends leave channels unclamped,
 * and Col clamps them when packing to 8 bits.
 */
#include "platform/ui/paint/PaintColors.h"

#include <algorithm>
#include <cmath>

namespace furrow::paint {

ImU32 Col(const Color& c, float alphaScale) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alphaScale));
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color Lighten(const Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

float Radius(float r, float scale, const ScreenRect& rect) {
    // Capped at half the shorter side: radius 20 at scale 2 on a 100x60 rectangle gives 30, not
    // 40.
    return std::min(r * scale, std::min(rect.width, rect.height) * 0.5f);
}

}  // namespace furrow::paint
