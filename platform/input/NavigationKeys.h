#pragma once
#include <array>
#include <cstddef>

namespace furrow {

/// The keys that walk menus: back (Escape, a phone's back key, the gamepad's B or Back), submit
/// (Enter, the gamepad's A) and the four directions (arrow keys, the d-pad, the stick). The
/// window backend records each press; the menu takes them, one press one action, so a press
/// is never handled twice and never left over for a later scene.
class NavigationKeys {
public:
    enum class Key { Back, Submit, Up, Down, Left, Right };

    static NavigationKeys& Current();

    void Press(Key key) { pressed_[std::size_t(key)] = true; }
    /// Whether the key was pressed since it was last taken; taking it clears it.
    bool Take(Key key) {
        const bool was = pressed_[std::size_t(key)];
        pressed_[std::size_t(key)] = false;
        return was;
    }
    void Clear() { pressed_ = {}; }

private:
    std::array<bool, 6> pressed_{};
};

}  // namespace furrow
