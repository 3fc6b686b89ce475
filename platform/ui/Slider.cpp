/*
 * Holds a number inside a range whose limits may be given in either order, and maps it to a 0..1
 * fraction and a wheel angle. Fractions and wheel turns both end in SetValue, so limiting and
 * notifying happen in one place.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp unchanged, so it becomes the lower limit first.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return Clamp(value_); }

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetValue(float v) {
    float before = value();
    value_ = Clamp(v);
    if (value_ == before) return;
    // Copy: a listener may add more listeners.
    auto listeners = onValueChanged.listeners;
    for (auto& fn : listeners)
        if (fn) fn(value_);
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    if (span == 0) return 0;
    return std::clamp((value() - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::WheelAngleDegrees() const { return (normalizedValue() * 2 - 1) * wheelTurnDegrees; }

void Slider::TurnWheel(float degrees) {
    if (wheelTurnDegrees <= 0 || !std::isfinite(degrees)) return;
    // The whole range spans twice wheelTurnDegrees: with 135, a turn of 27 adds 27 / 270 = 0.1.
    SetNormalizedValue(normalizedValue() + degrees / (2 * wheelTurnDegrees));
}

}  // namespace furrow
