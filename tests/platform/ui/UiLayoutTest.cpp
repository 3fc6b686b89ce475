/*
 * Checks where widgets land in the window, in what order they are drawn and which of them a
 * pointer reaches. The layout tests build a small World, lay it out with UiLayout::Build or RectOf
 * and compare the result with rectangles worked out by hand in window pixels. The pointer tests
 * share a fixture and send Down, Move and Up at window coordinates, then read the state of the
 * buttons or the wheel. At 1920 x 1080 and user scale 1, reference and window pixels are the same.
 * The user scale is static and outlasts a World, so the test that changes it sets it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"

namespace furrow {
namespace {

// The tolerance of a hundredth of a pixel leaves room for expected values rounded to two decimals,
// such as 506.67 for 506.666...
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// The object gets a rectangle but nothing to draw, so it adds no element to UiLayout::Build until
// the caller gives it a Panel, Image or other widget.
GameObject* PlacedWidget(World& w, const char* name, GameObject* parent, UiRect::Anchor a,
                         UiVec2 pos, UiVec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(a, pos, size);
    return o;
}

// Position and size are in reference pixels, the expected rectangle in window pixels. For a
// Stretch anchor the size is the margin on each side: {100, 50} leaves 1920 - 2 * 100 = 1720 by
// 1080 - 2 * 50 = 980.
struct LayoutCase {
    const char* what;
    float screenW, screenH;
    UiRect::Anchor anchor;
    UiVec2 pos, size;
    ScreenRect expected;
};

TEST(UiLayout, AnchorsPlaceWidgetsOnAnyWindowSize) {
    // Offsets run right and down from the anchor, so corners at the right or bottom take negative
    // ones: BottomRight with -10 and a size of 200 starts at 1920 - 10 - 200 = 1710. At 720p the
    // top centre case is 400 * 2/3 = 266.67 wide and starts at 640 - 133.33 = 506.67.
    const LayoutCase cases[] = {
        {"top-left at reference size",
         1920,
         1080,
         UiRect::Anchor::TopLeft,
         {20, 10},
         {320, 50},
         {20, 10, 320, 50}},
        {"top centre (the timer)",
         1920,
         1080,
         UiRect::Anchor::Top,
         {0, 30},
         {400, 100},
         {760, 30, 400, 100}},
        {"bottom-right corner",
         1920,
         1080,
         UiRect::Anchor::BottomRight,
         {-10, -10},
         {200, 200},
         {1710, 870, 200, 200}},
        {"stretch with margins",
         1920,
         1080,
         UiRect::Anchor::Stretch,
         {0, 0},
         {100, 50},
         {100, 50, 1720, 980}},
        {"720p shows the same layout at two thirds",
         1280,
         720,
         UiRect::Anchor::Top,
         {0, 30},
         {400, 100},
         {506.67f, 20, 266.67f, 66.67f}},
        {"4K doubles it",
         3840,
         2160,
         UiRect::Anchor::TopLeft,
         {20, 10},
         {320, 50},
         {40, 20, 640, 100}},
        {"a wider window keeps heights, the right edge stays at the right",
         2520,
         1080,
         UiRect::Anchor::TopRight,
         {-20, 10},
         {320, 50},
         {2180, 10, 320, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new World for each case, since panels left from earlier cases would be laid out too
        // and break the count of one element.
        World w;
        GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = PlacedWidget(w, "w", canvas, c.anchor, c.pos, c.size);
        o->AddComponent<Panel>();
        auto elements = UiLayout::Build(w, c.screenW, c.screenH);
        ASSERT_EQ(elements.size(), 1u);
        ExpectRect(elements[0].rect, c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
        // The height alone gives the expected scale: the 2520 x 1080 window stays at 1, although
        // it is wider than the reference.
        EXPECT_NEAR(elements[0].scale, c.screenH / 1080, 1e-4);
    }
}

TEST(UiLayout, ChildrenFollowParentsAndLocalScaleAboutThePivot) {
    World w;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* box = PlacedWidget(w, "box", canvas, UiRect::Anchor::Center, {0, 0}, {400, 200});
    box->AddComponent<Panel>();
    GameObject* label = w.CreateObject("label", box);  // no UiRect: fills the box
    label->AddComponent<Text>("Hi");
    GameObject* corner =
        PlacedWidget(w, "corner", box, UiRect::Anchor::TopLeft, {10, 10}, {50, 50});
    corner->AddComponent<Image>();

    ScreenRect r;
    // The box is centred on (960, 540), so it starts at (760, 440); the corner sits 10 further in
    // on both axes.
    ASSERT_TRUE(UiLayout::RectOf(*label, 1920, 1080, r));
    ExpectRect(r, 760, 440, 400, 200);
    ASSERT_TRUE(UiLayout::RectOf(*corner, 1920, 1080, r));
    ExpectRect(r, 770, 450, 50, 50);

    // A pulse of the box's scale grows it about its centre and carries the children along.
    box->transform().SetLocalScale({1.5f, 1.5f, 1});
    // About the centre, the box grows to 600 x 300 and starts at 960 - 300 = 660 and 540 - 150 =
    // 390. The corner's offset grows from 10 to 15 and its side from 50 to 75. Elements come
    // parent first, then children in order of creation: box, label, corner.
    auto elements = UiLayout::Build(w, 1920, 1080);
    ASSERT_EQ(elements.size(), 3u);
    ExpectRect(elements[0].rect, 660, 390, 600, 300);
    ExpectRect(elements[2].rect, 675, 405, 75, 75);
    EXPECT_NEAR(elements[2].scale, 1.5f, 1e-5);
    EXPECT_FALSE(UiLayout::RectOf(*w.CreateObject("tractor"), 1920, 1080, r))
        << "a scene object without UI is not laid out";
}

// What is drawn inside an object without widgets (the minimap's marks and border) takes the
// object's scale, the player's UI scale included, as its rectangle does.
TEST(UiLayout, AnObjectsScaleFollowsThePlayersUiScaleAsItsRectangleDoes) {
    World w;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Has no widget, so Build would give no element for it; RectOf still finds its rectangle and
    // scale.
    GameObject* map =
        PlacedWidget(w, "map", canvas, UiRect::Anchor::BottomLeft, {120, 120}, {200, 200});
    for (float user : {1.0f, 1.5f, 0.75f}) {
        SCOPED_TRACE(user);
        Canvas::SetUserScale(user);
        ScreenRect r;
        float scale = 0;
        ASSERT_TRUE(UiLayout::RectOf(*map, 1920, 1080, r, &scale));
        const float base = Canvas::DefaultScaleFactor(1920, 1080);
        EXPECT_NEAR(scale, base * user, 1e-4);
        EXPECT_NEAR(r.width, 200 * scale, 0.01f);
        map->transform().SetLocalScale({2, 2, 1});
        ASSERT_TRUE(UiLayout::RectOf(*map, 1920, 1080, r, &scale));
        EXPECT_NEAR(scale, 2 * base * user, 1e-4) << "local scales count too";
        map->transform().SetLocalScale({1, 1, 1});
    }
    Canvas::SetUserScale(1);
}

TEST(UiLayout, DrawOrderIsSceneOrderByCanvasAndSkipsHiddenWidgets) {
    World w;
    GameObject* top = w.CreateObject("Popup");
    top->AddComponent<Canvas>()->sortOrder = 5;
    top->AddComponent<Panel>();
    GameObject* hud = w.CreateObject("Hud");
    hud->AddComponent<Canvas>();
    GameObject* a = w.CreateObject("a", hud);
    a->AddComponent<Panel>();
    GameObject* hidden = w.CreateObject("hidden", hud);
    hidden->AddComponent<Panel>();
    w.CreateObject("inside", hidden)->AddComponent<Text>("x");
    // Only the parent is switched off; the text inside keeps its own active flag and must drop out
    // through the parent.
    hidden->SetActive(false);
    GameObject* b = w.CreateObject("b", hud);
    b->AddComponent<Text>()->SetEnabled(false);
    b->AddComponent<Image>();

    auto elements = UiLayout::Build(w, 1920, 1080);
    std::vector<std::string> order;
    for (auto& e : elements) order.push_back(e.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "Popup"}))
        << "the popup's canvas sorts above although it comes first; hidden objects and disabled "
           "widgets are left out, and a canvas without a widget draws nothing itself";
    // One object can carry several widgets: b appears once in the order, for its Image, because
    // its Text is disabled.
    ASSERT_EQ(elements[1].widget, b->GetComponent<Image>());
}

// PlayBtn covers 100..300 by 100..200, wholly inside the 400 x 400 button below it, and lies on
// top because it was created later. Its caption has no UiRect and fills it; the icon takes its
// top-left 50 x 50. So (200, 150) hits the caption, (110, 110) the icon and (350, 350) only the
// button below.
class UiPointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = w.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        below = PlacedWidget(w, "below", canvas, UiRect::Anchor::TopLeft, {0, 0}, {400, 400});
        belowBtn = below->AddComponent<Button>();
        belowBtn->onClick.AddListener([this] { ++belowClicks; });
        GameObject* play =
            PlacedWidget(w, "PlayBtn", canvas, UiRect::Anchor::TopLeft, {100, 100}, {200, 100});
        button = play->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        w.CreateObject("caption", play)->AddComponent<Text>("Play");
        PlacedWidget(w, "icon", play, UiRect::Anchor::TopLeft, {0, 0}, {50, 50})
            ->AddComponent<Image>("play_icon");
    }
    World w;
    GameObject* canvas = nullptr;
    GameObject* below = nullptr;
    Button* belowBtn = nullptr;
    Button* button = nullptr;
    int clicks = 0, belowClicks = 0;
    UiPointer pointer;
};

TEST_F(UiPointerTest, ClickNeedsDownAndUpOnTheSameButtonThroughItsCaptionAndIcon) {
    pointer.Down(w, 1920, 1080, 200, 150);  // on the caption text
    EXPECT_TRUE(button->isHeld());
    EXPECT_TRUE(pointer.Up(w, 1920, 1080, 200, 150));
    pointer.Down(w, 1920, 1080, 110, 110);  // on the icon image, a child of the button
    EXPECT_TRUE(pointer.Up(w, 1920, 1080, 110, 110));
    EXPECT_EQ(clicks, 2);

    // This press starts on PlayBtn and is released on the button below. Up returns true only when
    // a click results, so here it returns false.
    pointer.Down(w, 1920, 1080, 200, 150);
    pointer.Move(w, 1920, 1080, 350, 350);
    EXPECT_FALSE(button->isHeld()) << "sliding off lets go";
    EXPECT_FALSE(pointer.Up(w, 1920, 1080, 350, 350));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(belowClicks, 0) << "released on another button: neither clicks";

    // The same point does click once the press starts there too, which shows that the earlier miss
    // came from where the press began.
    pointer.Down(w, 1920, 1080, 350, 350);
    EXPECT_TRUE(pointer.Up(w, 1920, 1080, 350, 350));
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UiPointerTest, ADialogPanelAboveBlocksClicksAndDisabledButtonsIgnoreThem) {
    GameObject* dialog = w.CreateObject("Dialog");
    // Without a UiRect the panel fills its canvas, and sort order 1 puts it above the fixture's
    // canvas at the default order, so it takes the press over PlayBtn.
    dialog->AddComponent<Canvas>()->sortOrder = 1;
    dialog->AddComponent<Panel>();
    pointer.Down(w, 1920, 1080, 200, 150);
    EXPECT_FALSE(pointer.Up(w, 1920, 1080, 200, 150));
    // The dialog has to go first; otherwise its panel would go on taking the press and the
    // disabled button would not be tested.
    dialog->SetActive(false);
    button->interactable = false;
    pointer.Down(w, 1920, 1080, 200, 150);
    EXPECT_FALSE(button->isHeld());
    EXPECT_FALSE(pointer.Up(w, 1920, 1080, 200, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0) << "a disabled button still covers what lies below";
}

// A wheel turns with the pointer round its middle from where it was gripped: a press alone does
// not move it, a quarter turn clockwise turns it a quarter, the seam on the left of the middle
// is crossed smoothly, the ends of the range stop it and the middle itself grips nothing.
TEST_F(UiPointerTest, AWheelTurnsWithThePointerFromWhereItWasGripped) {
    GameObject* o =
        PlacedWidget(w, "wheel", canvas, UiRect::Anchor::TopLeft, {1000, 500}, {200, 200});
    auto* wheel = o->AddComponent<Slider>();
    wheel->shape = Slider::Shape::Wheel;
    // The turn from the middle to one end: 180 degrees make a change of 1 in value, so a quarter
    // turn makes 90 / 180 = 0.5.
    wheel->wheelTurnDegrees = 180;
    wheel->minValue = -1;
    wheel->maxValue = 1;
    wheel->interactable = true;
    wheel->SetValueWithoutNotify(0);
    const float cx = 1100, cy = 600;  // the wheel's middle; its radius is 100

    pointer.Down(w, 1920, 1080, cx + 90, cy);  // gripped on the right of the rim
    EXPECT_TRUE(wheel->isHeld());
    EXPECT_EQ(wheel->value(), 0) << "a press alone does not turn it";
    pointer.Move(w, 1920, 1080, cx, cy + 90);  // down: a quarter turn clockwise
    EXPECT_NEAR(wheel->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(wheel->WheelAngleDegrees(), 90, 1e-2f);
    // About 7 pixels from the middle, where a small move would swing the angle widely. The grip is
    // dropped here, so the next move on the rim sets a new starting angle and leaves the value
    // alone.
    pointer.Move(w, 1920, 1080, cx + 5, cy + 5);  // into the middle: ignored
    EXPECT_NEAR(wheel->value(), 0.5f, 1e-4f);
    pointer.Move(w, 1920, 1080, cx - 90, cy + 1);  // regripped left, just below the seam
    EXPECT_NEAR(wheel->value(), 0.5f, 1e-4f) << "regripping after the middle does not jump";
    pointer.Move(w, 1920, 1080, cx - 90, cy - 1);  // across the seam, a hair clockwise
    // One pixel below to one pixel above at a radius of 90 is 2 * atan(1/90), about 1.27 degrees,
    // and adds some 0.007. A plain difference of angles across the seam would instead give nearly
    // a full turn the other way.
    EXPECT_NEAR(wheel->value(), 0.5f + 2 * std::atan(1 / 90.0f) * 180 / kPi / 180, 1e-4f);
    pointer.Move(w, 1920, 1080, cx, cy - 90);  // on to the top and
    pointer.Move(w, 1920, 1080, cx + 90, cy);  // round to the right: past the end
    EXPECT_EQ(wheel->value(), 1) << "the end of the range stops it";
    // Turning past the end is not stored up: the quarter back counts from 1 and gives 0.5, though
    // the pointer had gone more than a quarter beyond the end.
    pointer.Move(w, 1920, 1080, cx, cy - 90);  // back a quarter
    EXPECT_NEAR(wheel->value(), 0.5f, 1e-4f) << "turning back moves it at once";
    pointer.Up(w, 1920, 1080, cx, cy - 90);
    EXPECT_FALSE(wheel->isHeld());
    EXPECT_EQ(clicks + belowClicks, 0);
}

}  // namespace
}  // namespace furrow
