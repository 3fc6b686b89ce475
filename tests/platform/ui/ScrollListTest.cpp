// A list of ten rows shown four at a time: the focus walks every row and leaves at the ends, the
// wheel scrolls over the list only, and the focused row never scrolls out of view.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiRect.h"

namespace furrow {
namespace {

using Dir = UiFocus::Direction;

GameObject* Place(World& w, const std::string& name, GameObject* parent, UiVec2 pos, UiVec2 size,
                  UiRect::Anchor anchor = UiRect::Anchor::TopLeft) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(anchor, pos, size);
    return o;
}

/// A box at (100, 100) of ten rows of 100 px, four in view, each with a button at its right,
/// and a Back button below the box; 1920 x 1080 reference pixels.
struct ListScene {
    ListScene() {
        root = w.CreateObject("canvas");
        root->AddComponent<Canvas>();
        GameObject* box = Place(w, "box", root, {100, 100}, {800, 400});
        list = box->AddComponent<ScrollList>();
        list->rowStep = 100;
        list->visibleRows = 4;
        for (int i = 0; i < 10; ++i) {
            GameObject* row = Place(w, "row" + std::to_string(i), box, {0, 0}, {800, 90});
            list->rows.push_back(row);
            buttons.push_back(Place(w, "toggle", row, {-10, 0}, {150, 80}, UiRect::Anchor::Right)
                                  ->AddComponent<Button>());
        }
        GameObject* thumb = Place(w, "thumb", box, {0, 0}, {20, 400}, UiRect::Anchor::TopRight);
        list->thumb = thumb;
        list->trackHeight = 400;
        back = Place(w, "back", root, {100, 900}, {200, 100})->AddComponent<Button>();
        list->ScrollTo(0);
        Pointer::Current().Reset();
        Pointer::Current().SetWindowSize(1920, 1080);
    }
    ~ListScene() { Pointer::Current().Reset(); }

    /// Turns the wheel at a point for one frame.
    void Wheel(float x, float y, float notches) {
        Pointer& p = Pointer::Current();
        p.BeginFrame();
        p.MoveTo(x, y);
        p.Scroll(notches);
        w.Frame(1.0 / 60);
        p.BeginFrame();
    }
    int Focused() const {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (focus.focused() == buttons[i]) return int(i);
        return focus.focused() == back ? 100 : -1;
    }

    World w;
    GameObject* root = nullptr;
    ScrollList* list = nullptr;
    std::vector<Button*> buttons;
    Button* back = nullptr;
    UiFocus focus;
};

TEST(ScrollList, TheFocusWalksEveryRowKeepingItInViewAndLeavesAtTheEnds) {
    ListScene s;
    EXPECT_FALSE(s.list->rows[4]->activeInHierarchy()) << "rows past the view are hidden";
    s.focus.Move(*s.root, Dir::Down);
    EXPECT_EQ(s.Focused(), 0) << "a panel with a list starts on the list, not on Back";
    for (int row = 1; row < 10; ++row) {
        s.focus.Move(*s.root, Dir::Down);
        ASSERT_EQ(s.Focused(), row);
        EXPECT_TRUE(s.list->InView(row));
        EXPECT_TRUE(s.buttons[size_t(row)]->CanPress());
    }
    EXPECT_EQ(s.list->first(), 6) << "the last four rows in view";
    s.focus.Move(*s.root, Dir::Down);
    EXPECT_EQ(s.Focused(), 100) << "past the last row the focus goes on to Back";
    s.focus.Move(*s.root, Dir::Up);
    EXPECT_EQ(s.Focused(), 9);
    for (int row = 8; row >= 0; --row) s.focus.Move(*s.root, Dir::Up);
    EXPECT_EQ(s.Focused(), 0);
    EXPECT_EQ(s.list->first(), 0);
}

TEST(ScrollList, TheWheelScrollsOverTheListWithinItsEndsAndTheFocusStaysInView) {
    ListScene s;
    s.Wheel(1000, 300, -2);  // beside the box
    EXPECT_EQ(s.list->first(), 0);
    s.Wheel(300, 300, -2);  // towards the player: further down the list
    EXPECT_EQ(s.list->first(), 2);
    EXPECT_TRUE(s.list->rows[5]->activeInHierarchy());
    EXPECT_FALSE(s.list->rows[1]->activeInHierarchy());
    s.Wheel(300, 300, -0.5f);
    s.Wheel(300, 300, -0.5f);
    EXPECT_EQ(s.list->first(), 3) << "two half notches of a smooth wheel make one row";
    s.Wheel(300, 300, -20);
    EXPECT_EQ(s.list->first(), 6) << "no further than the last row";

    // The thumb runs the length of the track as the list does.
    auto* thumb = s.list->thumb->GetComponent<UiRect>();
    EXPECT_FLOAT_EQ(thumb->sizeDelta.y, 160);
    EXPECT_FLOAT_EQ(thumb->anchoredPosition.y, 240);

    s.focus.Move(*s.root, Dir::Down);
    ASSERT_EQ(s.Focused(), 6);
    s.Wheel(300, 300, 3);
    s.focus.Validate(*s.root);
    EXPECT_EQ(s.Focused(), 6) << "row 6 is still the view's last";
    s.Wheel(300, 300, 2);
    s.focus.Validate(*s.root);
    EXPECT_EQ(s.Focused(), 4) << "scrolled away, the focus stays with the last row in view";
    EXPECT_TRUE(s.list->InView(4));
}

}  // namespace
}  // namespace furrow
