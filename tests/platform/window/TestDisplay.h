#pragma once
// Whether the tests that open a real window have a display to open it on.
#include <cstdlib>

namespace furrow {

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

}  // namespace furrow
