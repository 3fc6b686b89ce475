// Every screen of the menu and of a level, as a player with poor sight sees it: inside the window
// at every UI scale, labels big enough at 1280x720, and text that stands out from what lies
// beneath it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GamePlayFixture.h"
#include "MainMenuFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace furrow::test {
namespace {

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Color& c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
/// The contrast ratio of two opaque colours, 1 to 21.
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(const Color& top, const Color& below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1};
}

/// The colour behind a label: every plain shape under its middle, in draw order, over the
/// brightest or the darkest world behind the UI (whichever is worse for this text).
float WorstContrast(const std::vector<UiElement>& elements, size_t textIndex) {
    const UiElement& label = elements[textIndex];
    const UiVec2 c = label.rect.center();
    float worst = 21;
    for (const Color& world : {Color::White(), Color::Black()}) {
        Color below = world;
        for (size_t i = 0; i < textIndex; ++i) {
            const UiElement& e = elements[i];
            if (dynamic_cast<Text*>(e.widget) || !e.rect.Contains(c.x, c.y)) continue;
            if (auto* image = dynamic_cast<Image*>(e.widget); image && !image->texture().empty())
                continue;  // a picture: its own art, not a backdrop colour
            below = Over(e.widget->color, below);
        }
        worst = std::min(worst, Contrast(Over(label.widget->color, below), below));
    }
    return worst;
}

struct Size {
    float w, h;
};

/// Every shown widget lies inside the window at every UI scale, at both ends of window sizes.
void ExpectInsideAtEveryScale(const World& world, const std::string& screen) {
    for (int percent : {75, 100, 125, 150})
        for (const Size& z : {Size{640, 480}, Size{1280, 720}, Size{3840, 1600}}) {
            Canvas::SetUserScale(float(percent) / 100);
            for (const UiElement& e : UiLayout::Build(world, z.w, z.h)) {
                const ScreenRect& r = e.rect;
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.right() <= z.w + 0.5f &&
                            r.bottom() <= z.h + 0.5f)
                    << screen << " at " << percent << "% in " << z.w << "x" << z.h << ": "
                    << e.object->Path() << " at " << r.x << "," << r.y << " size " << r.width << "x"
                    << r.height;
            }
        }
    Canvas::SetUserScale(1);
}

/// Every label with text reads at 18 px or more at 1280x720, at 4.5:1 or more on its backdrop.
void ExpectReadable(const World& world, const std::string& screen) {
    const std::vector<UiElement> elements = UiLayout::Build(world, 1280, 720);
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto* text = dynamic_cast<const Text*>(elements[i].widget);
        if (!text || text->text().empty()) continue;
        const std::string what =
            screen + ": " + elements[i].object->Path() + " \"" + text->text() + "\"";
        EXPECT_GE(text->fontSize * elements[i].scale, 18.0f) << what;
        EXPECT_GE(WorstContrast(elements, i), 4.5f) << what;
    }
}

/// Shows each screen alone in turn and checks it.
void EachScreen(World& world, const std::vector<GameObject*>& screens,
                const std::function<void(const std::string&)>& check) {
    for (GameObject* s : screens) s->SetActive(false);
    for (GameObject* s : screens) {
        s->SetActive(true);
        world.RunFrames(1);
        check(s->name());
        s->SetActive(false);
    }
}

TEST(ReadableUi, TheMenuScreens) {
    MainMenuFixture f;
    f.Open();
    std::vector<GameObject*> screens;
    for (const char* name :
         {"mainMenuPanel", "weatherSelectionPanel", "modeSelectionPanel", "levelSelectionPanel",
          "settingsPanel", "vehicleSelectionPanel", "skinSelectionPanel", "dailyRewardPanel"})
        if (GameObject* o = f.Find(name)) screens.push_back(o);
    EachScreen(f.world(), screens, [&f](const std::string& screen) {
        ExpectInsideAtEveryScale(f.world(), screen);
        ExpectReadable(f.world(), screen);
    });
    // Every tab of the settings panel.
    f.Find("settingsPanel")->SetActive(true);
    f.world().RunFrames(1);
    for (const char* tab : {"TabBtn.sound", "TabBtn.driving", "TabBtn.controls", "TabBtn.access"}) {
        ASSERT_TRUE(f.Press(tab)) << tab;
        ExpectInsideAtEveryScale(f.world(), tab);
        ExpectReadable(f.world(), tab);
    }
}

TEST(ReadableUi, TheLevelScreens) {
    GamePlayFixture game("checkpoint", 0);
    game.Run(0.1);
    GameController& gc = game.gc();
    ExpectInsideAtEveryScale(*game.world, "HUD");
    ExpectReadable(*game.world, "HUD");
    gc.easyTimeNote->SetActive(true);  // the result screen with everything it can show
    EachScreen(*game.world, {gc.pauseScreen, gc.gameCompleteScreen, gc.gameFailScreen},
               [&game](const std::string& screen) {
                   ExpectInsideAtEveryScale(*game.world, screen);
                   ExpectReadable(*game.world, screen);
               });
}

// The UI scale makes labels bigger where there is room: at 150 % in a large window the timer is
// half as big again; never past what keeps the HUD inside a small one.
TEST(ReadableUi, TheUiScaleGrowsLabelsAsFarAsTheWindowAllows) {
    GamePlayFixture game("checkpoint", 0);
    game.Run(0.1);
    const auto timerHeight = [&game](float percent, float w, float h) {
        Canvas::SetUserScale(percent / 100);
        float height = 0;
        for (const UiElement& e : UiLayout::Build(*game.world, w, h))
            if (e.object->name() == "timerText") height = e.rect.height;
        Canvas::SetUserScale(1);
        return height;
    };
    EXPECT_NEAR(timerHeight(150, 3840, 1600) / timerHeight(100, 3840, 1600), 1.5f, 0.01f);
    EXPECT_NEAR(timerHeight(75, 1280, 720) / timerHeight(100, 1280, 720), 0.75f, 0.01f);
    EXPECT_GT(timerHeight(150, 1280, 720), timerHeight(100, 1280, 720));
}

}  // namespace
}  // namespace furrow::test
