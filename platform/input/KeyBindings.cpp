/*
 * Keeps a list of named actions with four optional keys each, and answers queries by finding the
 * action and asking Keys about its bound keys. Only Define adds actions; elsewhere an unknown id
 * reads as not held or changes nothing. Assign uses SlotTakes to validate and BoundTo to find the
 * slot it must swap with, while Format and Parse convert slots to text and back without touching
 * the list.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>

namespace furrow {

KeyBindings::KeyBindings() {
    Define(kAccelerate, {Key::Up, Key::W, Key::PadUp, std::nullopt});
    Define(kReverse, {Key::Down, Key::S, Key::PadDown, std::nullopt});
    Define(kLeft, {Key::Left, Key::A, Key::PadLeft, std::nullopt});
    Define(kRight, {Key::Right, Key::D, Key::PadRight, std::nullopt});
    Define(kBrake, {Key::Space, std::nullopt, Key::PadA, Key::PadB});
}

KeyBindings& KeyBindings::Current() {
    static KeyBindings bindings;
    return bindings;
}

void KeyBindings::Define(const std::string& id, const Slots& defaults) {
    if (Action* a = Mutable(id)) {
        // Only the defaults change here, so keys already rebound survive until RestoreDefaults
        // copies the defaults over them.
        a->defaults = defaults;
        return;
    }
    // Growing the vector can move its elements, so an Action pointer from Find or BoundTo must not
    // be kept across a Define that adds.
    actions_.push_back({id, defaults, defaults});
}

const KeyBindings::Action* KeyBindings::Find(const std::string& id) const {
    for (const Action& a : actions_)
        if (a.id == id) return &a;
    return nullptr;
}

KeyBindings::Action* KeyBindings::Mutable(const std::string& id) {
    return const_cast<Action*>(Find(id));
}

bool KeyBindings::Held(const std::string& id) const {
    const Action* a = Find(id);
    if (!a) return false;
    const Keys& keys = Keys::Current();
    return std::any_of(a->keys.begin(), a->keys.end(),
                       [&](const std::optional<Key>& k) { return k && keys.Held(*k); });
}

bool KeyBindings::WentDown(const std::string& id) const {
    const Action* a = Find(id);
    if (!a) return false;
    const Keys& keys = Keys::Current();
    return std::any_of(a->keys.begin(), a->keys.end(),
                       [&](const std::optional<Key>& k) { return k && keys.WentDown(*k); });
}

const KeyBindings::Action* KeyBindings::BoundTo(Key key, int* slot) const {
    for (const Action& a : actions_)
        for (int i = 0; i < kSlots; ++i)
            if (a.keys[size_t(i)] == key) {
                if (slot) *slot = i;
                return &a;
            }
    return nullptr;
}

bool KeyBindings::Bindable(Key key) {
    return key != Key::Escape && key != Key::F3 && key != Key::F11 && key != Key::Other &&
           key != Key::PadOther && key < Key::Count;
}

bool KeyBindings::SlotTakes(int slot, Key key) {
    if (slot < 0 || slot >= kSlots || !Bindable(key)) return false;
    // Both sides must agree: slot 2 takes PadA (true == true), slot 0 refuses it.
    return (slot >= kFirstPadSlot) == Keys::IsPad(key);
}

KeyBindings::Change KeyBindings::Assign(const std::string& id, int slot, Key key) {
    Change change;
    Action* target = Mutable(id);
    if (!target || !SlotTakes(slot, key)) return change;
    change.done = true;
    std::optional<Key>& here = target->keys[size_t(slot)];
    int otherSlot = -1;
    if (const Action* holder = BoundTo(key, &otherSlot)) {
        // The key is already in this very slot, which counts as done with nothing swapped.
        if (holder == target && otherSlot == slot) return change;
        Action* other = Mutable(holder->id);
        // The old key of this slot goes where the new one came from, if that slot takes it.
        const bool fits = here && SlotTakes(otherSlot, *here);
        // Written before `here` is overwritten, since it needs the old key. With the defaults,
        // assigning W to slot 0 of reverse finds W in slot 1 of accelerate, so Down moves there
        // and W replaces it in reverse. If `here` is empty, the other slot becomes empty.
        other->keys[size_t(otherSlot)] = fits ? here : std::nullopt;
        // A swap between two slots of one action leaves `swapped` empty.
        if (other != target) {
            change.swapped = other->id;
            change.swappedSlot = otherSlot;
        }
    }
    here = key;
    return change;
}

void KeyBindings::ClearSlot(const std::string& id, int slot) {
    if (Action* a = Mutable(id); a && slot >= 0 && slot < kSlots) a->keys[size_t(slot)].reset();
}

void KeyBindings::Set(const std::string& id, const Slots& keys) {
    if (Action* a = Mutable(id)) a->keys = keys;
}

void KeyBindings::RestoreDefaults() {
    for (Action& a : actions_) a.keys = a.defaults;
}

std::string KeyBindings::Format(const Slots& slots) {
    std::string text;
    for (int i = 0; i < kSlots; ++i) {
        if (i > 0) text += ',';
        if (slots[size_t(i)]) text += Keys::Name(*slots[size_t(i)]);
    }
    return text;
}

bool KeyBindings::Parse(const std::string& text, Slots& out) {
    Slots slots;
    size_t start = 0;
    for (int i = 0; i < kSlots; ++i) {
        const size_t end = text.find(',', start);
        // Only the last name may lack a comma after it, so exactly three are required:
        // "Up,W,PadUp" fails at i = 2, and a fifth name fails at i = 3.
        if ((end == std::string::npos) != (i == kSlots - 1)) return false;
        const std::string name = text.substr(start, end == std::string::npos ? end : end - start);
        if (!name.empty()) {
            Key key{};
            if (!Keys::FromName(name, key) || !SlotTakes(i, key)) return false;
            slots[size_t(i)] = key;
        }
        start = end + 1;
    }
    // Written only once all four slots have passed, so a refused text leaves `out` as it was.
    out = slots;
    return true;
}

}  // namespace furrow
