/*
 * Defines the game's own actions on top of the driving ones, moves bindings between the saved game
 * and the shared KeyBindings object, and words them for the player. The other functions that need
 * bindings reach them through PlayerBindings, so the extra actions are defined before anything is
 * loaded, stored or shown. The kActions table supplies both the long captions and the order of the
 * pause screen's summary.
 */
#include "game/settings/ControlActions.h"

#include "game/flow/SaveKeys.h"
#include "platform/i18n/Phrase.h"
#include "platform/i18n/Translator.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

struct ActionText {
    const char* id;
    const char* caption;
    const char* shortCaption;
};

// The order here is the order of the summary line. An empty short caption makes a row continue the
// one before it, so look right must stay directly after look left.
constexpr ActionText kActions[] = {
    {KeyBindings::kAccelerate, ShownText("Accelerate"), ShownText("Drive")},
    {KeyBindings::kReverse, ShownText("Brake / reverse"), ShownText("Reverse")},
    {KeyBindings::kLeft, ShownText("Steer left"), ShownText("Left")},
    {KeyBindings::kRight, ShownText("Steer right"), ShownText("Right")},
    {KeyBindings::kBrake, ShownText("Brake"), ShownText("Brake")},
    {actions::kResetPosition, ShownText("Reset position"), ShownText("Reset")},
    {actions::kCamera, ShownText("Camera view"), ShownText("Camera")},
    {actions::kLookLeft, ShownText("Look left"), ShownText("Look")},
    {actions::kLookRight, ShownText("Look right"), ""},  // joins look left's: "Look Q/E"
    {actions::kUnhitch, ShownText("Unhitch"), ShownText("Unhitch")},
    {actions::kPause, ShownText("Pause"), ShownText("Pause")},
};

}  // namespace

KeyBindings& PlayerBindings() {
    // The lambda runs once, on the first call; later calls return the same object without defining
    // the actions again, which leaves bindings changed since then alone.
    static KeyBindings& bindings = []() -> KeyBindings& {
        KeyBindings& b = KeyBindings::Current();
        b.Define(actions::kResetPosition, {Key::R, std::nullopt, Key::PadY, std::nullopt});
        b.Define(actions::kCamera, {Key::C, std::nullopt, Key::PadRightShoulder, std::nullopt});
        b.Define(actions::kUnhitch, {Key::H, std::nullopt, Key::PadX, std::nullopt});
        b.Define(actions::kLookLeft, {Key::Q, std::nullopt, std::nullopt, std::nullopt});
        b.Define(actions::kLookRight, {Key::E, std::nullopt, std::nullopt, std::nullopt});
        b.Define(actions::kPause, {Key::P, std::nullopt, Key::PadStart, std::nullopt});
        return b;
    }();
    return bindings;
}

void LoadStoredBindings() {
    KeyBindings& bindings = PlayerBindings();
    // Defaults come first, so an action with no saved entry does not keep keys from an earlier
    // load.
    bindings.RestoreDefaults();
    for (const KeyBindings::Action& a : bindings.actions()) {
        const std::string key = keys::KeyBinding(a.id);
        if (!Prefs::HasKey(key)) continue;
        KeyBindings::Slots slots;
        // Slots are handed over only when the whole text parses; otherwise the default set above
        // stands.
        if (KeyBindings::Parse(Prefs::GetString(key), slots)) bindings.Set(a.id, slots);
    }
}

void StoreBinding(const std::string& action) {
    if (const KeyBindings::Action* a = PlayerBindings().Find(action))
        Prefs::SetString(keys::KeyBinding(action), KeyBindings::Format(a->keys));
}

void RestoreDefaultBindings() {
    KeyBindings& bindings = PlayerBindings();
    bindings.RestoreDefaults();
    // The defaults are written out as entries of their own, replacing the player's saved keys, so
    // the next load reads them back.
    for (const KeyBindings::Action& a : bindings.actions()) StoreBinding(a.id);
}

std::string KeyCaption(const std::optional<Key>& key) {
    if (!key) return "-";
    const std::string name = Keys::Name(*key);
    struct Spoken {
        Key key;
        const char* caption;
    };
    // Every gamepad button, and the keys whose names are words, are shown in the player's
    // language; letters and symbols read the same in all of them.
    static constexpr Spoken kSpoken[] = {
        {Key::Up, ShownText("Up")},
        {Key::Down, ShownText("Down")},
        {Key::Left, ShownText("Left")},
        {Key::Right, ShownText("Right")},
        {Key::Space, ShownText("Space")},
        {Key::PadA, ShownText("Pad A")},
        {Key::PadB, ShownText("Pad B")},
        {Key::PadX, ShownText("Pad X")},
        {Key::PadY, ShownText("Pad Y")},
        {Key::PadStart, ShownText("Pad Start")},
        {Key::PadBack, ShownText("Pad Back")},
        {Key::PadUp, ShownText("D-pad Up")},
        {Key::PadDown, ShownText("D-pad Down")},
        {Key::PadLeft, ShownText("D-pad Left")},
        {Key::PadRight, ShownText("D-pad Right")},
        {Key::PadLeftShoulder, ShownText("Pad LB")},
        {Key::PadRightShoulder, ShownText("Pad RB")},
        {Key::PadLeftStick, ShownText("Pad L3")},
        {Key::PadRightStick, ShownText("Pad R3")},
    };
    for (const Spoken& s : kSpoken)
        if (s.key == *key) return s.caption;
    // A pad button missing from the table drops the first three letters of its name: "PadExtra"
    // would read "Pad Extra". The size check keeps a bare three-letter name from becoming "Pad "
    // with nothing after it.
    if (Keys::IsPad(*key) && name.size() > 3) return "Pad " + name.substr(3);
    return name;
}

std::string ActionCaption(const std::string& action) {
    for (const ActionText& a : kActions)
        if (action == a.id) return a.caption;
    // An id missing from the table is shown as it is.
    return action;
}

std::string BindingsSummary() {
    std::string line;
    const KeyBindings& bindings = PlayerBindings();
    for (const ActionText& text : kActions) {
        const KeyBindings::Action* a = bindings.Find(text.id);
        if (!a) continue;
        std::string keysText;
        // Stopping at the first pad slot keeps gamepad buttons out of the line.
        for (int slot = 0; slot < KeyBindings::kFirstPadSlot; ++slot)
            if (a->keys[size_t(slot)])
                keysText += (keysText.empty() ? "" : "/") +
                            Translator::Shown(KeyCaption(a->keys[size_t(slot)]));
        // The std::string makes this compare characters, not pointers. Escape is not a binding, so
        // it is added by hand, and pause reads "P/Esc" by default, or "Esc" with no keyboard key
        // bound.
        if (text.id == std::string(actions::kPause))
            keysText += (keysText.empty() ? "" : "/") + std::string("Esc");
        if (keysText.empty()) keysText = "-";
        // Look left adds "Look Q" and look right then adds "/E", giving "Look Q/E"; with look
        // right unbound it ends "Q/-".
        if (*text.shortCaption == '\0')
            line += "/" + keysText;
        else
            // Made from many texts, the line is put in the language shown here, not as drawn.
            line +=
                (line.empty() ? "" : "   ") + Translator::Shown(text.shortCaption) + " " + keysText;
    }
    return line;
}

}  // namespace furrow
