/*
 * Feeds an AccelerateSwitch one pair of held and stop per step and checks after each whether it
 * reports accelerating, both where the key must stay down and where a press toggles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/AccelerateSwitch.h"

namespace furrow {
namespace {

struct Step {
    bool held, stop, expected;
};

struct SwitchCase {
    const char* what;
    bool toggles;
    std::vector<Step> steps;
};

TEST(AccelerateSwitch, HeldOrSwitched) {
    const SwitchCase cases[] = {
        {"held: only while the key is down", false, {{true, false, true}, {false, false, false}}},
        {"switch: a press keeps it on after the key is let go",
         true,
         {{true, false, true}, {true, false, true}, {false, false, true}, {false, false, true}}},
        {"switch: the next press turns it off",
         true,
         {{true, false, true}, {false, false, true}, {true, false, false}, {false, false, false}}},
        {"switch: brake or reverse stop it, and holding accelerate then does not restart it",
         true,
         {{true, false, true}, {false, false, true}, {true, true, false}, {true, false, false}}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is static and not part of one switch, so it is set before each case runs and
        // set to false when the test ends.
        AccelerateSwitch::SetToggles(c.toggles);
        AccelerateSwitch s;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(s.Update(c.steps[i].held, c.steps[i].stop), c.steps[i].expected)
                << "step " << i;
    }
    AccelerateSwitch::SetToggles(true);
    AccelerateSwitch s;
    // This press turns the switch on. Without Release the next update with the key up would still
    // give true, as in step 1 of the third case.
    s.Update(true, false);
    s.Release();
    EXPECT_FALSE(s.Update(false, false)) << "let go when the tractor changes hands";
    AccelerateSwitch::SetToggles(false);
}

}  // namespace
}  // namespace furrow
