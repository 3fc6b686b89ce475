/*
 * Packs colours into texels and picks text that reads on a background: channels are made linear,
 * weighted into a luminance, and two luminances give the contrast ratio.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>

namespace furrow {

uint32_t Color::ToRgba8() const {
    // Clamped first, so a channel above 1 cannot spill into its neighbour's bits; 0.5 becomes
    // lround(127.5) = 128.
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

namespace {
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}  // namespace

float RelativeLuminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableTextOn(const Color& background) {
    return ContrastRatio(Color::White(), background) >= 4.5f ? Color::White() : kDarkText;
}

}  // namespace furrow
