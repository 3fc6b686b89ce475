#pragma once
#include <functional>

#include "platform/ui/ClickEvent.h"
#include "platform/ui/Widget.h"

namespace furrow {

class Text;

/// A button: a rounded background in `color` (its caption is a Text on the object or a child, an
/// Image on the object gives it a picture) and the click listeners.
class Button : public Widget {
  public:
    ClickEvent onClick;
    /// A button that is not interactable is drawn in `disabledColor` and ignores presses.
    bool interactable = true;
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    /// Holds the keyboard and gamepad focus (drawn as a ring).
    bool focused = false;
    /// Corner radius in reference pixels.
    float cornerRadius = 24;

    /// Whether a press would do anything now: the component is enabled, its object is active in
    /// the hierarchy, and it is interactable.
    bool CanPress() const;
    /// Presses the button: runs the click listeners when CanPress(); returns whether it did.
    bool Press();
    /// Told of every press that ran its listeners, before they run (a replay recorder listens).
    static inline std::function<void(Button&)> pressObserver;
    /// The first text label on the button or its children (its caption), or null.
    Text* caption() const;

    /// True while a pointer is held down on the button (hold-to-drive controls read this).
    bool isHeld() const { return held_; }
    void SetHeld(bool held) { held_ = held; }

    void OnDisable() override { held_ = false; }

  private:
    bool held_ = false;
};

}  // namespace furrow
