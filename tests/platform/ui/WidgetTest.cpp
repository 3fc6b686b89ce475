/*
 * Checks Button, its ClickEvent and Slider by calling them directly, with no layout or pointer
 * involved. Button::Press decides whether a click may happen and then runs the event's listeners,
 * which may change the listener list or even destroy the button while the click is under way. The
 * slider test is one running sequence, so each step depends on the value and range left by the
 * step before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {

TEST(Button, PressRunsListenersOnlyWhenShownEnabledAndInteractable) {
    World w;
    GameObject* panel = w.CreateObject("panel");
    GameObject* o = w.CreateObject("PauseBtn", panel);
    auto* b = o->AddComponent<Button>();
    int runs = 0;
    b->onClick.AddListener([&] { ++runs; }, "OnClickPauseBtn");
    EXPECT_EQ(b->onClick.listenerNames(), std::vector<std::string>{"OnClickPauseBtn"});

    EXPECT_TRUE(b->Press());
    panel->SetActive(false);
    EXPECT_FALSE(b->Press()) << "hidden with its parent";
    // Each condition is restored before the next is broken, so every refusal has a single cause.
    panel->SetActive(true);
    b->interactable = false;
    EXPECT_FALSE(b->Press());
    b->interactable = true;
    b->SetEnabled(false);
    EXPECT_FALSE(b->Press());
    // The one run comes from the first press; the refused presses reached no listener.
    EXPECT_EQ(runs, 1);
}

TEST(Button, ListenersChangedDuringAClickTakeEffectFromTheNextClick) {
    ClickEvent click;
    std::vector<std::string> ran;
    click.AddListener([&] {
        ran.push_back("first");
        // A dialog re-filling its own buttons from inside a click.
        click.RemoveAllListeners();
        // Added while Invoke is still running, so it has to wait for the next click rather than
        // run in this one.
        click.AddListener([&] { ran.push_back("replacement"); });
    });
    click.AddListener([&] { ran.push_back("second"); });
    click.Invoke();
    EXPECT_EQ(ran, std::vector<std::string>{"first"}) << "removed listeners are skipped";
    click.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "replacement"}));

    auto id = click.AddListener([&] { ran.push_back("gone"); });
    click.RemoveListener(id);
    click.Invoke();
    EXPECT_EQ(ran.back(), "replacement");
    EXPECT_EQ(click.listenerCount(), 1u);
}

TEST(Button, AListenerMayDestroyItsButtonAndCopiesStartWithoutListeners) {
    World w;
    GameObject* o = w.CreateObject("CloseBtn");
    auto* b = o->AddComponent<Button>();
    int after = 0;
    b->onClick.AddListener([&] { w.Destroy(o); });  // outside a frame: freed at once
    // Registered after the destroying listener, so it would run if the click carried on with the
    // button gone.
    b->onClick.AddListener([&] { ++after; });
    b->Press();
    EXPECT_EQ(w.Find("CloseBtn"), nullptr);
    EXPECT_EQ(after, 0) << "the click ends with its button";

    GameObject* tmpl = w.CreateObject("template");
    int runs = 0;
    tmpl->AddComponent<Button>()->onClick.AddListener([&] { ++runs; });
    GameObject* copy = w.Instantiate(*tmpl);
    // A copied listener would still capture the template's surroundings, so a copy begins empty
    // and its owner adds its own.
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
    copy->GetComponent<Button>()->Press();
    EXPECT_EQ(runs, 0);
}

TEST(Button, CaptionIsTheFirstTextOnTheButtonOrItsChildren) {
    World w;
    GameObject* o = w.CreateObject("Yes");
    auto* b = o->AddComponent<Button>();
    EXPECT_EQ(b->caption(), nullptr);
    GameObject* holder = w.CreateObject("holder", o);
    holder->SetActive(false);
    Text* inner = w.CreateObject("label", holder)->AddComponent<Text>("Yes");
    EXPECT_EQ(b->caption(), inner) << "hidden children count";
    // Added last, yet it wins over the child's text: the button's own object is searched before
    // its children.
    Text* own = o->AddComponent<Text>("Own");
    EXPECT_EQ(b->caption(), own);
}

TEST(Slider, ValueStaysInRangeAndTellsListenersOfChanges) {
    Slider s;
    s.minValue = 0;
    s.maxValue = 100;
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.SetValue(37.6f);
    s.SetValue(37.6f);
    s.SetValue(250);
    s.SetValue(-3);
    // Four calls, three notices: the repeated 37.6 is silent, 250 is clamped to 100 and -3 to 0,
    // and listeners hear the clamped value.
    EXPECT_EQ(heard, (std::vector<float>{37.6f, 100, 0}));
    s.wholeNumbers = true;
    s.SetValue(37.6f);
    EXPECT_EQ(s.value(), 38);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.38f);
    s.maxValue = 20;  // narrowing the range narrows the value read
    EXPECT_EQ(s.value(), 20);
    // Half of the narrowed range of 0 to 20, hence 10.
    s.SetNormalizedValue(0.5f);
    EXPECT_EQ(s.value(), 10);
}

}  // namespace
}  // namespace furrow
