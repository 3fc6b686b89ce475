/*
 * Computes the icon from formulas. Paint lays a 4 by 4 grid of points over each pixel, asks Sample
 * for the colour at each and averages the answers. Sample works in unit coordinates, so one
 * drawing serves every size. Shapes are layered through Over, where a later call covers an earlier
 * one, so the order of the lines in Sample is the depth order.
 */
#include "app/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace furrow {
namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255,
            float(rgb & 0xFF) / 255, 1};
}

/// Paints `top` over `under` where `inside` holds.
void Over(Rgba& under, bool inside, Rgba top) {
    if (inside) under = top;
}

// Clamps the point into the box shrunk by `radius` and measures the distance to it, which rounds
// only the corners. `radius` must not exceed half the shorter side, or the clamp limits cross.
bool InRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
           (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

/// One point of the picture; x and y run 0..1 from the top left.
Rgba Sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    if (!InRoundedBox(x, y, 0.03f, 0.03f, 0.97f, 0.97f, 0.18f)) return c;

    // Sky fading to a paler horizon, then the field in furrow stripes.
    const Rgba sky = Hex(0x8FC9F0), haze = Hex(0xD6ECF8);
    // Runs from 0 at y = 0.03 to 1 at y = 0.63; y = 0.33 gives an even mix.
    const float t = std::clamp((y - 0.03f) / 0.6f, 0.0f, 1.0f);
    c = {sky.r + (haze.r - sky.r) * t, sky.g + (haze.g - sky.g) * t, sky.b + (haze.b - sky.b) * t,
         1};
    Over(c, InCircle(x, y, 0.78f, 0.22f, 0.09f), Hex(0xFFE27A));  // sun
    const float horizon = 0.63f + 0.03f * std::sin(x * 5.0f);
    if (y > horizon) {
        // A stripe pair repeats every 1/18 of the height, and the x term slants it. Being below
        // the horizon keeps the argument of fmod positive.
        const bool stripe = std::fmod((y - horizon) * 18.0f + x * 2.0f, 1.0f) < 0.45f;
        c = stripe ? Hex(0x8B5A2B) : Hex(0x6DBE45);
        if (y > 0.8f) c = stripe ? Hex(0x7A4E24) : Hex(0x5C3A1E);
    }

    // The tractor, facing right: cab, bonnet, exhaust, then the wheels over the body.
    const Rgba paint = Hex(0xD23A2E), dark = Hex(0x222222), rim = Hex(0xB8B8B8);
    Over(c, InRoundedBox(x, y, 0.22f, 0.30f, 0.50f, 0.62f, 0.03f), paint);          // cab
    Over(c, InRoundedBox(x, y, 0.27f, 0.35f, 0.46f, 0.50f, 0.02f), Hex(0xCFE9F7));  // window
    Over(c, InRoundedBox(x, y, 0.45f, 0.46f, 0.82f, 0.66f, 0.04f), paint);          // bonnet
    Over(c, InRoundedBox(x, y, 0.66f, 0.33f, 0.70f, 0.47f, 0.01f), dark);           // exhaust
    Over(c, InRoundedBox(x, y, 0.18f, 0.57f, 0.86f, 0.68f, 0.03f), Hex(0xA02C22));  // chassis
    // Centre x, centre y and radius. Both wheels reach down to y = 0.87 (0.70 + 0.17 and 0.76 +
    // 0.11), so keep that sum when resizing one.
    for (const auto& [cx, cy, r] :
         {std::array<float, 3>{0.34f, 0.70f, 0.17f}, std::array<float, 3>{0.74f, 0.76f, 0.11f}}) {
        Over(c, InCircle(x, y, cx, cy, r), dark);
        Over(c, InCircle(x, y, cx, cy, r * 0.55f), rim);
        Over(c, InCircle(x, y, cx, cy, r * 0.2f), Hex(0x6E6E6E));
    }
    return c;
}

}  // namespace

std::vector<uint8_t> IconPainter::Paint(int size) {
    constexpr int kGrid = 4;  // samples a side per pixel, for smooth edges
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Rgba s = Sample((px + (sx + 0.5f) / kGrid) / size,
                                          (py + (sy + 0.5f) / kGrid) / size);
                    // Weighting by alpha keeps the black of transparent samples out of the edge
                    // colour. With 8 of 16 samples inside, the colour is the mean of those 8 and
                    // alpha rounds to 128.
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            uint8_t* p = &pixels[(size_t(py) * size + px) * 4];
            const float n = kGrid * kGrid;
            p[0] = uint8_t(std::lround(a > 0 ? r / a * 255 : 0));
            p[1] = uint8_t(std::lround(a > 0 ? g / a * 255 : 0));
            p[2] = uint8_t(std::lround(a > 0 ? b / a * 255 : 0));
            p[3] = uint8_t(std::lround(a / n * 255));
        }
    }
    return pixels;
}

}  // namespace furrow
