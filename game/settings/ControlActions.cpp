#include "game/settings/ControlActions.h"

#include "game/flow/SaveKeys.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

struct ActionText {
    const char* id;
    const char* caption;
    const char* shortCaption;
};

constexpr ActionText kActions[] = {
    {KeyBindings::kAccelerate, "Accelerate", "Drive"},
    {KeyBindings::kReverse, "Brake / reverse", "Reverse"},
    {KeyBindings::kLeft, "Steer left", "Left"},
    {KeyBindings::kRight, "Steer right", "Right"},
    {KeyBindings::kBrake, "Brake", "Brake"},
    {actions::kResetPosition, "Reset position", "Reset"},
    {actions::kCamera, "Camera view", "Camera"},
    {actions::kLookLeft, "Look left", "Look"},
    {actions::kLookRight, "Look right", ""},  // joins look left's: "Look Q/E"
    {actions::kUnhitch, "Unhitch", "Unhitch"},
    {actions::kPause, "Pause", "Pause"},
};

}  // namespace

KeyBindings& PlayerBindings() {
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
    bindings.RestoreDefaults();
    for (const KeyBindings::Action& a : bindings.actions()) {
        const std::string key = keys::KeyBinding(a.id);
        if (!Prefs::HasKey(key)) continue;
        KeyBindings::Slots slots;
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
    for (const KeyBindings::Action& a : bindings.actions()) StoreBinding(a.id);
}

std::string KeyCaption(const std::optional<Key>& key) {
    if (!key) return "-";
    const std::string name = Keys::Name(*key);
    struct Spoken {
        Key key;
        const char* caption;
    };
    static constexpr Spoken kSpoken[] = {
        {Key::PadUp, "D-pad Up"},         {Key::PadDown, "D-pad Down"},
        {Key::PadLeft, "D-pad Left"},     {Key::PadRight, "D-pad Right"},
        {Key::PadLeftShoulder, "Pad LB"}, {Key::PadRightShoulder, "Pad RB"},
        {Key::PadLeftStick, "Pad L3"},    {Key::PadRightStick, "Pad R3"},
    };
    for (const Spoken& s : kSpoken)
        if (s.key == *key) return s.caption;
    if (Keys::IsPad(*key) && name.size() > 3) return "Pad " + name.substr(3);
    return name;
}

std::string ActionCaption(const std::string& action) {
    for (const ActionText& a : kActions)
        if (action == a.id) return a.caption;
    return action;
}

std::string BindingsSummary() {
    std::string line;
    const KeyBindings& bindings = PlayerBindings();
    for (const ActionText& text : kActions) {
        const KeyBindings::Action* a = bindings.Find(text.id);
        if (!a) continue;
        std::string keysText;
        for (int slot = 0; slot < KeyBindings::kFirstPadSlot; ++slot)
            if (a->keys[size_t(slot)])
                keysText += (keysText.empty() ? "" : "/") + KeyCaption(a->keys[size_t(slot)]);
        if (text.id == std::string(actions::kPause))
            keysText += (keysText.empty() ? "" : "/") + std::string("Esc");
        if (keysText.empty()) keysText = "-";
        if (*text.shortCaption == '\0')
            line += "/" + keysText;
        else
            line += (line.empty() ? "" : "   ") + std::string(text.shortCaption) + " " + keysText;
    }
    return line;
}

}  // namespace furrow
