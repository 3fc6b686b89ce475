#pragma once
#include <vector>

namespace furrow {

class Button;
class GameObject;

/// Keyboard and gamepad focus over the pressable buttons below a root object: moving picks the
/// nearest button in the direction asked (distance along it counts less than distance across),
/// and pressing presses the focused one. Focus starts on the top-left button when nothing
/// holds it yet (of the list's buttons, when a ScrollList is shown). In a ScrollList, up and
/// down walk its rows and scroll it.
class UiFocus {
  public:
    enum class Direction { Up, Down, Left, Right };

    /// The focused button, or null (also after it stopped being pressable or left `root`).
    Button* focused() const { return focused_; }
    /// Moves the focus among the pressable buttons below `root`.
    void Move(GameObject& root, Direction direction);
    /// Presses the focused button when it can be pressed; returns whether it did.
    bool Press();
    /// Lets go of the focus.
    void Clear();
    /// Drops a focus that is no longer below `root` or pressable.
    void Validate(GameObject& root);

    /// The pressable buttons below `root`, in scene order.
    static std::vector<Button*> Candidates(GameObject& root);

  private:
    void Set(Button* b);
    Button* focused_ = nullptr;
};

}  // namespace furrow
