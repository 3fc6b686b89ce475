/*
 * Turns a window size into screen pixels per reference pixel and holds the player's UI scale.
 * ScaleFactor either fits the reference inside the window or blends the width and height ratios,
 * optionally capped by the height ratio. It leaves the user scale out: that is one value shared by
 * the whole process, which callers multiply in themselves.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace furrow {
namespace {
float userScale = 1;

float Blend(float refW, float refH, float match, float w, float h) {
    if (w <= 0 || h <= 0 || refW <= 0 || refH <= 0) return 1;
    // Blending the logarithms keeps the result fair: halfway between fitting a 2x wider and a
    // 2x taller screen is 1, not 1.25.
    float m = std::clamp(match, 0.0f, 1.0f);
    // A 3840x1080 window on a 1920x1080 reference gives logs 1 and 0, so match 0.5 yields 2^0.5,
    // about 1.41.
    float logW = std::log2(w / refW), logH = std::log2(h / refH);
    return std::exp2(logW + (logH - logW) * m);
}
}  // namespace

float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
    if (fitInside && screenWidth > 0 && screenHeight > 0 && referenceWidth > 0 &&
        referenceHeight > 0)
        return std::min(screenWidth / (fitInsideWidth > 0 ? fitInsideWidth : referenceWidth),
                        screenHeight / referenceHeight);
    const float s = Blend(referenceWidth, referenceHeight, match, screenWidth, screenHeight);
    if (capAtHeight && screenHeight > 0 && referenceHeight > 0)
        return std::min(s, screenHeight / referenceHeight);
    return s;
}

float Canvas::DefaultScaleFactor(float screenWidth, float screenHeight) {
    return Canvas().ScaleFactor(screenWidth, screenHeight);
}

void Canvas::SetUserScale(float scale) {
    // Clamping would let NaN through, as comparisons with it are false, so non-finite input
    // becomes 1.
    userScale = std::isfinite(scale) ? std::clamp(scale, kMinUserScale, kMaxUserScale) : 1.0f;
}

float Canvas::UserScale() { return userScale; }

}  // namespace furrow
