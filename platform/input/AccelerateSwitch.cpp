/*
 * Detects the frame on which the accelerate key goes down and flips a kept state on it; the choice
 * between switch and held key is shared by all instances.
 */
#include "platform/input/AccelerateSwitch.h"

namespace furrow {
namespace {
bool toggles = false;
}  // namespace

void AccelerateSwitch::SetToggles(bool on) { toggles = on; }
bool AccelerateSwitch::Toggles() { return toggles; }

bool AccelerateSwitch::Update(bool accelerateHeld, bool stopHeld) {
    const bool pressed = accelerateHeld && !wasHeld_;
    // Tracked in both modes, so turning the option on while the key is down does not count as a
    // press.
    wasHeld_ = accelerateHeld;
    if (!toggles) {
        on_ = false;
        return accelerateHeld;
    }
    if (stopHeld)
        on_ = false;
    else if (pressed)
        on_ = !on_;
    return on_;
}

}  // namespace furrow
