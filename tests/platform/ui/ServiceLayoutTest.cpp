// The consent form's and an advert's cards follow the player's UI scale and stay inside the
// window at every size and scale.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/ServiceLayout.h"

namespace furrow {
namespace {

struct UserScale {
    explicit UserScale(float s) { Canvas::SetUserScale(s); }
    ~UserScale() { Canvas::SetUserScale(1); }
};

ServiceWidgets::Card Consent() {
    ServiceWidgets::Card c;  // as the consent form gives it
    c.width = 1200;
    c.height = 700;
    c.padding = 60;
    c.answers = {{"Consent", true, {}}, {"Do not consent", false, {}}};
    return c;
}

ServiceWidgets::Card Advert() {
    ServiceWidgets::Card c;  // as the ad network gives it
    c.width = 1280;
    c.height = 800;
    c.padding = 40;
    c.answers = {{"Close", true, {}}};
    return c;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
           inner.right() <= outer.right() + 0.01f && inner.bottom() <= outer.bottom() + 0.01f;
}

struct Size {
    float w, h;
};

TEST(ServiceLayout, CardsAndTheirAnswersStayInsideTheWindowAtEveryUiScale) {
    for (const Size size : {Size{640, 480}, Size{540, 700}, Size{1280, 720}, Size{3840, 1600}})
        for (const float scale : {0.75f, 1.0f, 1.25f, 1.5f})
            for (const ServiceWidgets::Card& card : {Consent(), Advert()}) {
                const UserScale user(scale);
                SCOPED_TRACE(std::to_string(int(size.w)) + "x" + std::to_string(int(size.h)) +
                             " at " + std::to_string(scale) + ", card " +
                             std::to_string(int(card.width)));
                const ScreenRect window{0, 0, size.w, size.h};
                const ScreenRect box = ServiceLayout::Card(card, size.w, size.h);
                EXPECT_TRUE(Inside(box, window));
                const auto answers = ServiceLayout::Answers(card, size.w, size.h);
                ASSERT_EQ(answers.size(), card.answers.size());
                const float s = ServiceLayout::CardScale(card, size.w, size.h);
                for (const ScreenRect& a : answers) {
                    EXPECT_TRUE(Inside(a, box));
                    // Below the title (its padding and one line of 64 reference pixels).
                    EXPECT_GE(a.y, box.y + (card.padding + 64) * s);
                }
                if (answers.size() == 2) {
                    EXPECT_LE(answers[0].right(), answers[1].x);
                }
            }
}

TEST(ServiceLayout, TheUiScaleGrowsAndShrinksTheCardsAsFarAsTheWindowAllows) {
    const ServiceWidgets::Card card = Consent();
    auto widthAt = [&](float scale, float w, float h) {
        const UserScale user(scale);
        return ServiceLayout::Card(card, w, h).width;
    };
    // A large window has room: the card follows the scale both ways.
    EXPECT_LT(widthAt(0.75f, 3840, 1600), widthAt(1, 3840, 1600));
    EXPECT_GT(widthAt(1.5f, 3840, 1600), widthAt(1.25f, 3840, 1600));
    EXPECT_GT(widthAt(1.25f, 3840, 1600), widthAt(1, 3840, 1600));
    // A small one: smaller at 75 %, and at 150 % as large as fits, never smaller than at 100 %.
    EXPECT_LT(widthAt(0.75f, 640, 480), widthAt(1, 640, 480));
    EXPECT_GE(widthAt(1.5f, 640, 480), widthAt(1, 640, 480));
    EXPECT_LE(widthAt(1.5f, 640, 480), 640 * 0.92f + 0.01f);
}

}  // namespace
}  // namespace furrow
