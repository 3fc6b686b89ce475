#pragma once
#include <functional>
#include <vector>

#include "platform/ui/Widget.h"

namespace furrow {

/// A horizontal bar filled from the left in proportion to its value (progress bars, stat bars).
/// `color` is the track, `fillColor` the filled part.
class Slider : public Widget {
  public:
    float minValue = 0;
    float maxValue = 1;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    /// Whether the player can drag it (progress bars are not interactable).
    bool interactable = false;
    Color fillColor = Color::Hex(0x6DBE45);
    bool showHandle = false;
    float cornerRadius = 12;

    /// A bar follows the pointer along its length. A wheel is a round dial turned by dragging
    /// around its middle, as a steering wheel is: the middle of the range is upright and the ends
    /// lie `wheelTurnDegrees` either side.
    enum class Shape { Bar, Wheel };
    Shape shape = Shape::Bar;
    float wheelTurnDegrees = 135;
    /// The wheel's turn for the current value, in degrees clockwise from upright.
    float WheelAngleDegrees() const;
    /// Turns the wheel by `degrees` (clockwise positive), stopping at the ends of the range.
    void TurnWheel(float degrees);

    Slider() { color = Color(0.15f, 0.15f, 0.15f, 0.8f); }

    /// The value, always inside [minValue, maxValue].
    float value() const;
    /// Sets the value (clamped, rounded when `wholeNumbers`); tells the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Fill fraction 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    /// Listeners called with the new value after it changed. Like a button's click listeners,
    /// they are not carried over to a copy of the slider.
    struct ValueChangedEvent {
        ValueChangedEvent() = default;
        ValueChangedEvent(const ValueChangedEvent&) {}
        ValueChangedEvent& operator=(const ValueChangedEvent&) = delete;
        void AddListener(std::function<void(float)> fn) { listeners.push_back(std::move(fn)); }
        void RemoveAllListeners() { listeners.clear(); }
        std::vector<std::function<void(float)>> listeners;
    };
    ValueChangedEvent onValueChanged;

    /// True while a pointer that went down on the slider is held (a steering wheel holds its
    /// angle then and only returns to the middle once let go).
    bool isHeld() const { return held_; }
    void SetHeld(bool held) { held_ = held; }
    void OnDisable() override { held_ = false; }

  private:
    float Clamp(float v) const;
    float value_ = 0;
    bool held_ = false;
};

}  // namespace furrow
