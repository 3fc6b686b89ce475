/*
 * Runs the capture of a new key for one slot of one action. OnClickBindBtn records the slot and
 * starts the wait, Update watches the keys on later frames, and Take assigns and saves an accepted
 * key; Finish ends the wait whether a key was taken, Escape pressed or time ran out. The frame
 * numbers of start and end make Busy cover those whole frames, so the same press is not also used
 * by the menu.
 */
#include "game/settings/KeyBindingRows.h"

#include "game/settings/ControlActions.h"
#include "platform/core/World.h"
#include "platform/input/NavigationKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {
constexpr const char* kHint = "Pick a key to change it. Escape always pauses and goes back.";
}

int64_t KeyBindingRows::Frame() const { return world().clock().frameCount(); }

bool KeyBindingRows::Busy() const {
    const int64_t now = Frame();
    return capturing_ || startFrame_ == now || endFrame_ == now;
}

void KeyBindingRows::OnEnable() {
    capturing_ = false;
    Refresh();
    if (noticeText) noticeText->SetText(kHint);
}

// A wait cut off by hiding the page stores nothing; OnEnable's Refresh replaces the "..." left on
// the button.
void KeyBindingRows::OnDisable() { capturing_ = false; }

void KeyBindingRows::Refresh() {
    const KeyBindings& bindings = PlayerBindings();
    for (const SlotButton& s : slots) {
        const KeyBindings::Action* a = bindings.Find(s.action);
        if (!s.button || !a) continue;
        if (Text* t = s.button->caption()) t->SetText(KeyCaption(a->keys[size_t(s.slot)]));
    }
}

void KeyBindingRows::OnClickBindBtn(const std::string& action, int slot) {
    // A second click during a wait is ignored. Refusing unknown actions here is what lets Take and
    // Update use the result of Find(action_) without a null check.
    if (capturing_ || !PlayerBindings().Find(action)) return;
    capturing_ = true;
    action_ = action;
    slot_ = slot;
    waited_ = 0;
    startFrame_ = Frame();
    Refresh();
    for (const SlotButton& s : slots)
        if (s.action == action && s.slot == slot && s.button)
            if (Text* t = s.button->caption()) t->SetText("...");
    const bool pad = slot >= KeyBindings::kFirstPadSlot;
    if (noticeText)
        noticeText->SetText(std::string(pad ? "Press a gamepad button for " : "Press a key for ") +
                            ActionCaption(action) + " (Escape keeps the old one)");
}

void KeyBindingRows::OnClickRestoreDefaultsBtn() {
    capturing_ = false;
    RestoreDefaultBindings();
    Refresh();
    if (noticeText) noticeText->SetText("Default keys restored.");
}

void KeyBindingRows::Finish(const std::string& notice) {
    capturing_ = false;
    endFrame_ = Frame();
    // The press that picked the key must not also walk or press anything in the menu.
    NavigationKeys::Current().Clear();
    Refresh();
    if (noticeText) noticeText->SetText(notice);
}

void KeyBindingRows::Take(int index) {
    const Key key = Key(index);
    KeyBindings& bindings = PlayerBindings();
    // Read before Assign, which overwrites this slot; the notice needs the old key.
    const std::optional<Key> old = bindings.Find(action_)->keys[size_t(slot_)];
    const KeyBindings::Change change = bindings.Assign(action_, slot_, key);
    StoreBinding(action_);
    std::string notice = KeyCaption(key) + " now: " + ActionCaption(action_) + ".";
    if (!change.swapped.empty()) {
        // A swap changes two actions, so both are saved; storing one alone would bring back a
        // doubled key on the next load.
        StoreBinding(change.swapped);
        const auto& moved = bindings.Find(change.swapped)->keys[size_t(change.swappedSlot)];
        // If W accelerates and S reverses, giving W to reverse reads "W moved from Accelerate to
        // Brake / reverse; Accelerate takes S." When the slot was empty before, the other action
        // gets nothing and the last part is left out.
        notice = KeyCaption(key) + " moved from " + ActionCaption(change.swapped) + " to " +
                 ActionCaption(action_) +
                 (moved ? "; " + ActionCaption(change.swapped) + " takes " + KeyCaption(old) + "."
                        : ".");
    }
    Finish(notice);
}

void KeyBindingRows::Update() {
    if (!capturing_) return;
    // The click or press that asked for a key is not the key.
    if (Frame() == startFrame_) return;
    // Cleared on each waiting frame, so presses recorded for navigation do not pile up and move
    // the menu afterwards.
    NavigationKeys::Current().Clear();
    const Keys& keys = Keys::Current();
    // Tested before the scan, so Escape cancels and is not offered to the slot.
    if (keys.WentDown(Key::Escape)) {
        Finish("Kept " + KeyCaption(PlayerBindings().Find(action_)->keys[size_t(slot_)]) + ".");
        return;
    }
    // When several suitable keys go down in one frame, the lowest in Key's order wins. A refused
    // key only changes the notice, and the scan and the wait go on.
    for (int i = 0; i < int(Key::Count); ++i) {
        const Key key = Key(i);
        if (!keys.WentDown(key)) continue;
        if (KeyBindings::SlotTakes(slot_, key)) {
            Take(i);
            return;
        }
        if (noticeText) {
            const bool pad = slot_ >= KeyBindings::kFirstPadSlot;
            noticeText->SetText(!KeyBindings::Bindable(key) ? "That key cannot be bound."
                                : pad                       ? "This column takes a gamepad button."
                                                            : "This column takes a keyboard key.");
        }
    }
    // Unscaled time keeps the wait running when game time is slowed or stopped.
    waited_ += world().clock().unscaledDeltaTime();
    if (waited_ >= kWaitSeconds) Finish("No key pressed: nothing changed.");
}

}  // namespace furrow
