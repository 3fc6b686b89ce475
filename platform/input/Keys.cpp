/*
 * Holds two flags per key, held and went down, and maps keys to names through one table. Press and
 * Release change the flags as events arrive; a press stays visible in `down_` until BeginFrame
 * clears it, even if the key is released within the same frame. Key values serve directly as
 * indices into the flags and the names.
 */
#include "platform/input/Keys.h"

#include <algorithm>

namespace furrow {
namespace {
// Entries must stand in the same order as the Key enum, because the position is the key's value.
// Names must also stay free of commas, which KeyBindings uses to separate them in its text form.
constexpr const char* kNames[] = {"Up",
                                  "Down",
                                  "Left",
                                  "Right",
                                  "W",
                                  "A",
                                  "S",
                                  "D",
                                  "Space",
                                  "Enter",
                                  "Escape",
                                  "P",
                                  "F3",
                                  "F11",
                                  "Other",
                                  "PadStart",
                                  "PadOther",
                                  "B",
                                  "C",
                                  "E",
                                  "F",
                                  "G",
                                  "H",
                                  "I",
                                  "J",
                                  "K",
                                  "L",
                                  "M",
                                  "N",
                                  "O",
                                  "Q",
                                  "R",
                                  "T",
                                  "U",
                                  "V",
                                  "X",
                                  "Y",
                                  "Z",
                                  "Tab",
                                  "Shift",
                                  "Ctrl",
                                  "Alt",
                                  "PadA",
                                  "PadB",
                                  "PadX",
                                  "PadY",
                                  "PadBack",
                                  "PadLeftShoulder",
                                  "PadRightShoulder",
                                  "PadLeftStick",
                                  "PadRightStick",
                                  "PadUp",
                                  "PadDown",
                                  "PadLeft",
                                  "PadRight"};
// Catches a key added without a name or the reverse, but compares only the counts, so two swapped
// entries would still compile.
static_assert(std::size(kNames) == size_t(Key::Count));
// Replays keep the held keys as the bits of one 63-bit whole number.
static_assert(size_t(Key::Count) <= 63);
}  // namespace

Keys& Keys::Current() {
    static Keys keys;
    return keys;
}

bool Keys::AnyWentDown() const {
    return std::find(down_.begin(), down_.end(), true) != down_.end();
}

void Keys::Press(Key k) {
    // Checked before `held_` is set, so a repeated press of a key still held does not count as
    // going down again.
    if (!held_[Index(k)]) down_[Index(k)] = true;
    held_[Index(k)] = true;
}

void Keys::Release(Key k) { held_[Index(k)] = false; }

// Leaves `down_` alone, so presses from this frame can still be read.
void Keys::ReleaseAll() { held_.fill(false); }

// Matches the exact spelling, including case; an unknown name leaves `out` untouched.
bool Keys::FromName(const std::string& name, Key& out) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) {
            // The table position becomes the key: "W" is at index 4, which is Key::W.
            out = Key(i);
            return true;
        }
    return false;
}

// A value past the table, such as Key::Count, gives an empty string rather than null.
const char* Keys::Name(Key k) { return size_t(k) < std::size(kNames) ? kNames[size_t(k)] : ""; }

}  // namespace furrow
