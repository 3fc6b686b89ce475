#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace furrow {

/// The keys and gamepad buttons the game tells apart. Keys it does not name arrive as `Other`
/// (they still count as "a key"), pad buttons it does not name as `PadOther`. New keys go at the
/// end: replays store the held keys as bits in this order.
enum class Key : uint8_t {
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Enter,
    Escape,
    P,
    F3,
    F11,
    Other,
    PadStart,
    PadOther,
    // The rest of the letters, a few modifiers and the named pad buttons, so any of them can be
    // bound to an action.
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Tab,
    Shift,
    Ctrl,
    Alt,
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadLeftShoulder,
    PadRightShoulder,
    PadLeftStick,
    PadRightStick,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Count
};

/// Keyboard keys and gamepad buttons: which are held, and which went down this frame. The window
/// backend feeds it from its events once per frame (BeginFrame, then the presses); tests and
/// scripts may feed it the same way.
class Keys {
  public:
    static Keys& Current();

    bool Held(Key k) const { return held_[Index(k)]; }
    /// Went down during this frame (a key held down does not repeat).
    bool WentDown(Key k) const { return down_[Index(k)]; }
    /// Any key or button at all went down this frame.
    bool AnyWentDown() const;

    /// Ends the previous frame's presses.
    void BeginFrame() { down_.fill(false); }
    void Press(Key k);
    void Release(Key k);
    /// Lets go of everything (the window lost the keyboard).
    void ReleaseAll();
    /// Sets one key's state outright (a replay puts back what was recorded).
    void SetState(Key k, bool held, bool wentDown) {
        held_[Index(k)] = held;
        down_[Index(k)] = wentDown;
    }

    /// The key of a name as scripts write it ("Escape", "P", "Up", "PadStart"); false if unknown.
    static bool FromName(const std::string& name, Key& out);
    /// The name scripts and the saved game use for a key ("PadA").
    static const char* Name(Key k);
    /// A gamepad button rather than a keyboard key.
    static bool IsPad(Key k) { return k == Key::PadStart || k == Key::PadOther || k >= Key::PadA; }

  private:
    static size_t Index(Key k) { return size_t(k); }
    std::array<bool, size_t(Key::Count)> held_{};
    std::array<bool, size_t(Key::Count)> down_{};
};

}  // namespace furrow
