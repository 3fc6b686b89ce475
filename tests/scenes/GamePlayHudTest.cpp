// The HUD with the two banners of play in the top corners: the timer column and the objective
// keep clear of them wherever the window puts them (a narrow window's banners reach across the
// middle), stay inside the window and off the pause button and the coin counter, and stay put
// where the banners leave them room. A bigger UI scale keeps the controls apart.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/TopBanners.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

struct Window {
    float w, h;
};

/// Runs `check` in small, narrow, tall, wide and ultra-wide windows at each end of the UI scale
/// and between, with the scale set (and set back after).
template <class Fn>
void AtEveryWindowAndScale(Fn check) {
    for (const Window size : {Window{540, 700}, Window{640, 480}, Window{640, 900},
                              Window{800, 600}, Window{1280, 720}, Window{3840, 1600}})
        for (const float scale : {0.75f, 1.0f, 1.25f, 1.5f}) {
            SCOPED_TRACE(std::to_string(int(size.w)) + "x" + std::to_string(int(size.h)) + " at " +
                         std::to_string(scale));
            Canvas::SetUserScale(scale);
            check(size);
        }
    Canvas::SetUserScale(1);
}

std::vector<GameObject*> Shown(World& world, std::initializer_list<const char*> names) {
    std::vector<GameObject*> out;
    for (const char* name : names) {
        out.push_back(world.Find(name));
        EXPECT_NE(out.back(), nullptr) << name;
        if (out.back()) out.back()->SetActive(true);  // all at once, the fullest the HUD gets
    }
    return out;
}

TEST(GamePlayHud, TheTimerColumnKeepsClearOfTheBannersWhereverTheyAre) {
    test::GamePlayFixture game("freemode", 0);
    game.Run(0.1);
    auto* banners = game.world->AddSystem<test::TopBanners>();
    const std::vector<GameObject*> column = Shown(
        *game.world,
        {"timerPanel", "levelInfoPanel", "checkpointPanel", "progressSlider", "objectivePopUp"});
    GameObject* pause = game.world->Find("PauseBtn");
    GameObject* coins = game.gc().coinsTextObj;
    ASSERT_TRUE(pause && coins);
    AtEveryWindowAndScale([&](const Window size) {
        std::vector<ScreenRect> slots;
        for (const auto& strip : banners->strips)
            slots.push_back(ServiceLayout::Strip(strip, size.w, size.h));
        for (GameObject* o : column) {
            ScreenRect r;
            ASSERT_TRUE(UiLayout::RectOf(*o, size.w, size.h, r));
            for (const ScreenRect& slot : slots)
                EXPECT_FALSE(Overlap(r, slot)) << o->name() << " under a banner";
            // Within the half pixel the layout's fitting allows.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.right() <= size.w + 0.5f &&
                        r.bottom() <= size.h + 0.5f)
                << o->name() << " outside the window";
            for (GameObject* corner : {pause, coins}) {
                ScreenRect c;
                ASSERT_TRUE(UiLayout::RectOf(*corner, size.w, size.h, c));
                EXPECT_FALSE(Overlap(r, c)) << o->name() << " on " << corner->name();
            }
        }
    });

    // Where the banners leave the middle free, the column is where it always was.
    ScreenRect with, without;
    ASSERT_TRUE(UiLayout::RectOf(*column[0], 1280, 720, with));
    banners->strips.clear();
    ASSERT_TRUE(UiLayout::RectOf(*column[0], 1280, 720, without));
    EXPECT_FLOAT_EQ(with.y, without.y);
    ASSERT_TRUE(UiLayout::RectOf(*column[0], 640, 900, without));
    EXPECT_LT(without.y, 20) << "with no banner up, the timer is back at the top";
}

// In a small window the brake does not grow over the steering buttons, nor the objective over
// the route button and the map.
TEST(GamePlayHud, AtEveryUiScaleTheControlsStayApart) {
    test::GamePlayFixture game("checkpoint", 0);
    game.Run(0.1);
    game.world->AddSystem<test::TopBanners>();
    const std::vector<GameObject*> controls =
        Shown(*game.world, {"LeftBtn", "RightBtn", "BrakeBtn", "AccelBtn", "minimap",
                            "ShowRoutesBtn", "PauseBtn", "timerPanel", "objectivePopUp"});
    AtEveryWindowAndScale([&](const Window size) {
        std::vector<ScreenRect> rects;
        for (GameObject* o : controls) {
            rects.emplace_back();
            ASSERT_TRUE(UiLayout::RectOf(*o, size.w, size.h, rects.back()));
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << controls[i]->name() << " on " << controls[j]->name();
    });
}

}  // namespace
}  // namespace furrow
