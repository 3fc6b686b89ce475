/*
 * Clamps, scales and rounds each float channel to a byte, so 0.5 becomes 128 and 1.5 becomes 255.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>

namespace furrow {

uint32_t Color::ToRgba8() const {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

}  // namespace furrow
