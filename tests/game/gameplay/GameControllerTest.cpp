/*
 * Checks the text of the timer label across minute boundaries, fractions of a second and times
 * below zero.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameController.h"

namespace furrow {
namespace {

TEST(GameController, TimerLabelShowsMinutesAndSecondsAndNeverGoesBelowZero) {
    struct Case {
        float seconds;
        const char* label;
    };
    // Fractions are cut, not rounded, and minutes run on past two digits: 6039 = 100 * 60 + 39.
    const Case cases[] = {{75.5f, "01:15"},  {59.99f, "00:59"}, {60.0f, "01:00"},
                          {600.0f, "10:00"}, {0.5f, "00:00"},   {0.0f, "00:00"},
                          {-0.01f, "00:00"}, {-42.0f, "00:00"}, {6039.0f, "100:39"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameController::TimerLabel(c.seconds), c.label) << c.seconds;
}

}  // namespace
}  // namespace furrow
