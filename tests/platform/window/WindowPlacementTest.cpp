/*
 * Feeds a table of stored window placements and display lists through FittedTo and compares each
 * result with the expected placement field by field, so one row shows one rule and its text names
 * it in a failure.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/window/WindowPlacement.h"

namespace furrow {
namespace {

TEST(WindowPlacement, FitsTheDisplaysOfNow) {
    using Rect = WindowPlacement::Rect;
    const std::vector<Rect> twoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement stored;
        std::vector<Rect> displays;
        WindowPlacement expected;
    };
    // The second screen starts at x 1920, so 2000 is kept while that screen exists and dropped
    // once it is gone. A dropped position is expected as 0, 0 with hasPosition false, because x
    // and y are compared either way. A width of 100000 comes down to 1920.
    const Case cases[] = {
        {"kept as it was", {true, 100, 50, 800, 600}, twoScreens, {true, 100, 50, 800, 600}},
        {"on the second screen",
         {true, 2000, 10, 800, 600},
         twoScreens,
         {true, 2000, 10, 800, 600}},
        {"its screen is gone",
         {true, 2000, 10, 800, 600},
         {{0, 0, 1920, 1080}},
         {false, 0, 0, 800, 600}},
        {"far outside", {true, INT_MIN, INT_MAX, 800, 600}, twoScreens, {false, 0, 0, 800, 600}},
        {"too large and too small",
         {false, 0, 0, 100000, -5},
         twoScreens,
         {false, 0, 0, 1920, WindowPlacement::kMinHeight}},
        {"no display known",
         {true, 10, 10, 800, 100},
         {},
         {false, 0, 0, 800, WindowPlacement::kMinHeight}},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = c.stored.FittedTo(c.displays);
        EXPECT_EQ(p.hasPosition, c.expected.hasPosition) << c.what;
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
        EXPECT_EQ(p.width, c.expected.width) << c.what;
        EXPECT_EQ(p.height, c.expected.height) << c.what;
    }
}

}  // namespace
}  // namespace furrow
