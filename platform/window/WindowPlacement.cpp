#include "platform/window/WindowPlacement.h"

#include <algorithm>

namespace furrow {

WindowPlacement WindowPlacement::FittedTo(const std::vector<Rect>& displays) const {
    WindowPlacement p = *this;
    // With no display known the size stays as asked, above the minimum.
    int maxWidth = displays.empty() ? std::max(width, kMinWidth) : kMinWidth;
    int maxHeight = displays.empty() ? std::max(height, kMinHeight) : kMinHeight;
    for (const Rect& d : displays) {
        maxWidth = std::max(maxWidth, d.width);
        maxHeight = std::max(maxHeight, d.height);
    }
    p.width = std::clamp(width, kMinWidth, maxWidth);
    p.height = std::clamp(height, kMinHeight, maxHeight);
    if (p.hasPosition) {
        // In 64 bits: a stored corner may be anywhere in int's range.
        const long long cx = (long long)x + p.width / 2, cy = (long long)y + p.height / 2;
        p.hasPosition = std::any_of(displays.begin(), displays.end(), [&](const Rect& d) {
            return cx >= d.x && cx < (long long)d.x + d.width && cy >= d.y &&
                   cy < (long long)d.y + d.height;
        });
        if (!p.hasPosition) p.x = p.y = 0;
    }
    return p;
}

}  // namespace furrow
