/*
 * Answers from the current key and pointer state whether a pause or a skip was pressed, and keeps
 * no state of its own.
 */
#include "game/gameplay/PlayerPresses.h"

#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"

namespace furrow {
namespace {
bool IsPauseKey(Key k) { return k == Key::Escape || k == Key::P || k == Key::PadStart; }
bool IsWindowKey(Key k) { return k == Key::F3 || k == Key::F11; }
}  // namespace

bool PlayerPresses::PauseWentDown() {
    const Keys& keys = Keys::Current();
    return keys.WentDown(Key::Escape) || keys.WentDown(Key::P) || keys.WentDown(Key::PadStart);
}

bool PlayerPresses::SkipWentDown() {
    if (Pointer::Current().GetButtonDown(0)) return true;
    const Keys& keys = Keys::Current();
    for (int i = 0; i < int(Key::Count); ++i) {
        const Key k = Key(i);
        // Excluded keys are passed over but veto nothing: Escape and another key in the same frame
        // still skip.
        if (keys.WentDown(k) && !IsPauseKey(k) && !IsWindowKey(k)) return true;
    }
    return false;
}

}  // namespace furrow
