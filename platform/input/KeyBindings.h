#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Keys.h"

namespace furrow {

/// Which keys and pad buttons stand for each named action. Every action has two keyboard slots
/// and two gamepad slots; a slot may be empty. The driving actions (accelerate, reverse, left,
/// right, brake) are defined from the start with the keys the game has always had; others are
/// added by whoever reads them.
class KeyBindings {
  public:
    static constexpr int kSlots = 4;
    /// Slots 0 and 1 take keyboard keys, 2 and 3 gamepad buttons.
    static constexpr int kFirstPadSlot = 2;
    using Slots = std::array<std::optional<Key>, kSlots>;

    struct Action {
        std::string id;
        Slots defaults;
        Slots keys;
    };

    /// What an assignment did: `swapped` names the action whose slot held the key before and
    /// now holds what the changed slot held (empty when the key was free).
    struct Change {
        bool done = false;
        std::string swapped;
        int swappedSlot = -1;
    };

    /// The driving actions' names.
    static constexpr const char* kAccelerate = "accelerate";
    static constexpr const char* kReverse = "reverse";
    static constexpr const char* kLeft = "left";
    static constexpr const char* kRight = "right";
    static constexpr const char* kBrake = "brake";

    KeyBindings();
    /// The player's bindings.
    static KeyBindings& Current();

    /// Adds an action with its default keys, bound to them; an action already there keeps its
    /// keys.
    void Define(const std::string& id, const Slots& defaults);
    const Action* Find(const std::string& id) const;
    const std::vector<Action>& actions() const { return actions_; }

    bool Held(const std::string& id) const;
    bool WentDown(const std::string& id) const;
    /// The action `key` is bound to, and the slot; null when it is free.
    const Action* BoundTo(Key key, int* slot = nullptr) const;

    /// Whether a key can be bound at all: not Escape (it cancels and goes back), not the window's
    /// F3 and F11, not the unnamed `Other` and `PadOther`.
    static bool Bindable(Key key);
    /// Whether `slot` takes `key`: keyboard slots keyboard keys, pad slots pad buttons.
    static bool SlotTakes(int slot, Key key);

    /// Puts `key` into the action's slot. A key bound elsewhere moves here and the slot it left
    /// takes this slot's old key (a swap), so no key ever stands for two actions. Refused (done
    /// false) for an unknown action, a slot out of range or a key the slot does not take.
    Change Assign(const std::string& id, int slot, Key key);
    void ClearSlot(const std::string& id, int slot);
    void Set(const std::string& id, const Slots& keys);
    void RestoreDefaults();

    /// The slots as text, "Up,W,PadUp," (empty names for empty slots), and back. Parse refuses
    /// anything else (a wrong count, an unknown name, a key in a slot that does not take it).
    static std::string Format(const Slots& slots);
    static bool Parse(const std::string& text, Slots& out);

  private:
    Action* Mutable(const std::string& id);
    std::vector<Action> actions_;
};

}  // namespace furrow
