// The frame-time line goes down the left edge to the first place nothing else is drawn: below an
// advert banner, below a button under it, at the top when the corner is free, and back at the
// top when the whole edge is taken. Backdrops that cover the screen do not count.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"
#include "platform/window/FrameStatsOverlay.h"
#include "tests/platform/ui/TopBanners.h"

namespace furrow {
namespace {

TEST(FrameStatsOverlay, TheLineTakesTheFirstFreePlaceDownTheLeftEdge) {
    const ScreenRect banner{8, 8, 213, 33}, pause{16, 100, 80, 64}, beside{400, 0, 200, 60};
    const struct {
        const char* what;
        std::vector<ScreenRect> taken;
        float top;
    } cases[] = {
        {"a free corner", {beside}, 8},
        {"under a banner", {banner, beside}, 41 + 8},
        {"under a banner and the button below it", {banner, {16, 45, 80, 40}}, 85 + 8},
        {"between a banner and a button lower down", {banner, pause}, 49},
        {"the whole edge taken", {banner, {0, 40, 300, 700}}, 8},
    };
    for (const auto& c : cases) {
        const ScreenRect r = FrameStatsOverlay::Place({300, 30}, 8, 720, c.taken);
        EXPECT_FLOAT_EQ(r.y, c.top) << c.what;
        EXPECT_FLOAT_EQ(r.x, 8) << c.what;
    }
}

TEST(FrameStatsOverlay, KeepsClearOfWidgetsAndBannersButNotOfBackdrops) {
    World w;
    w.AddSystem<test::TopBanners>();
    GameObject* canvas = w.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* dim = w.CreateObject("dim", canvas);
    dim->AddComponent<UiRect>()->Place(UiRect::Anchor::Stretch, {0, 0}, {0, 0});
    dim->AddComponent<Panel>();
    GameObject* button = w.CreateObject("button", canvas);
    button->AddComponent<UiRect>()->Place(UiRect::Anchor::TopLeft, {24, 150}, {120, 96});
    button->AddComponent<Button>();

    const std::vector<ScreenRect> taken = FrameStatsOverlay::Taken(w, 1920, 1080);
    ASSERT_EQ(taken.size(), 3u) << "the button and two banners, not the backdrop";
    EXPECT_FLOAT_EQ(FrameStatsOverlay::Place({300, 30}, 8, 1080, taken).y, 12 + 50 + 8);
}

}  // namespace
}  // namespace furrow
