#pragma once
#include <array>
#include <cstddef>

namespace furrow {

/// The gamepad's and the phone's ways of walking menus: back (a phone's back key, the gamepad's
/// B or Back), submit (the gamepad's A) and the four directions (the d-pad, the stick pushed
/// past half way). The keyboard's Escape, Enter and arrows come through Keys. The window backend
/// records each press; the menu takes them, one press one action, so a press is never handled
/// twice and never left over for a later scene.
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
