/*
 * Reads key, pointer and binding state into two yes-or-no answers. The skip test walks the whole
 * key list and leaves out the pause and window keys, so one key press cannot both skip and pause.
 */
#include "game/gameplay/PlayerPresses.h"

#include "game/settings/ControlActions.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"

namespace furrow {
namespace {
bool IsPauseKey(Key k) {
    if (k == Key::Escape) return true;
    // Looked up at each call, so a rebound pause key counts at once.
    const KeyBindings::Action* a = PlayerBindings().BoundTo(k);
    return a && a->id == actions::kPause;
}
bool IsWindowKey(Key k) { return k == Key::F3 || k == Key::F11; }
}  // namespace

bool PlayerPresses::PauseWentDown() {
    return Keys::Current().WentDown(Key::Escape) || PlayerBindings().WentDown(actions::kPause);
}

bool PlayerPresses::SkipWentDown() {
    if (Pointer::Current().GetButtonDown(0)) return true;
    const Keys& keys = Keys::Current();
    for (int i = 0; i < int(Key::Count); ++i) {
        const Key k = Key(i);
        if (keys.WentDown(k) && !IsPauseKey(k) && !IsWindowKey(k)) return true;
    }
    return false;
}

}  // namespace furrow
