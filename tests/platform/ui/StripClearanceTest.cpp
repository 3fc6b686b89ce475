// A column at the top of the screen moves below the banners it meets, as far as the lowest of a
// stack of them, its children with it, and back up when they are gone; one beside them stays.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/StripClearance.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/ui/TopBanners.h"

namespace furrow {
namespace {

using Anchor = UiRect::Anchor;

GameObject* Place(World& w, const char* name, GameObject* parent, Anchor a, UiVec2 pos,
                  UiVec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(a, pos, size);
    return o;
}

float Top(const GameObject& o) {
    ScreenRect r;
    EXPECT_TRUE(UiLayout::RectOf(o, 1920, 1080, r));
    return r.y;
}

TEST(StripClearance, AColumnMovesBelowTheBannersItMeetsAndBackWhenTheyGo) {
    World w;
    auto* banners = w.AddSystem<test::TopBanners>();
    GameObject* canvas = w.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    // At 1920 x 1080 a banner is 320 x 50, 12 in from the edges: the left one spans 12..332.
    GameObject* column = Place(w, "column", canvas, Anchor::TopLeft, {300, 10}, {400, 200});
    column->AddComponent<StripClearance>()->gap = 8;
    GameObject* label = Place(w, "label", column, Anchor::Top, {0, 20}, {100, 40});
    GameObject* beside = Place(w, "beside", canvas, Anchor::TopLeft, {800, 10}, {200, 100});
    beside->AddComponent<StripClearance>();

    EXPECT_FLOAT_EQ(Top(*column), 12 + 50 + 8);
    EXPECT_FLOAT_EQ(Top(*label), 12 + 50 + 8 + 20) << "the children move with it";
    EXPECT_FLOAT_EQ(Top(*beside), 10);

    // A tall banner on the left and a wide strip in the middle: moved below the first, the
    // column meets the second and goes below that too.
    using A = ServiceWidgets::Anchor;
    banners->strips = {test::TopBanners::Banner(A::TopLeft, 320, 200),   // 12..212 down
                       test::TopBanners::Banner(A::Center, 1000, 300)};  // 390..690 down
    column->GetComponent<UiRect>()->sizeDelta = {400, 400};
    EXPECT_FLOAT_EQ(Top(*column), 690 + 8);

    banners->strips.clear();
    EXPECT_FLOAT_EQ(Top(*column), 10) << "back in its place once the strips are gone";
}

}  // namespace
}  // namespace furrow
