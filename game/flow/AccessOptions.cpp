#include "game/flow/AccessOptions.h"

#include "game/flow/SaveKeys.h"
#include "platform/input/AccelerateSwitch.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"

namespace furrow::AccessOptions {
namespace {

bool Flag(const char* key) { return Prefs::HasKey(key) && Prefs::GetInt(key) == 1; }

}  // namespace

int UiScalePercent() {
    if (!Prefs::HasKey(keys::kUiScale)) return 100;
    const int v = Prefs::GetInt(keys::kUiScale);
    return v >= kMinUiScale && v <= kMaxUiScale ? v : 100;
}

bool ReducedMotion() { return Flag(keys::kReducedMotion); }
bool AccelerateToggles() { return Flag(keys::kAccelerateToggle); }
bool EasyTime() { return Flag(keys::kEasyTime); }

void SetUiScalePercent(int percent) {
    Prefs::SetInt(keys::kUiScale, percent < kMinUiScale   ? kMinUiScale
                                  : percent > kMaxUiScale ? kMaxUiScale
                                                          : percent);
    ApplyStored();
}

void SetReducedMotion(bool on) {
    Prefs::SetInt(keys::kReducedMotion, on ? 1 : 0);
    ApplyStored();
}

void SetAccelerateToggles(bool on) {
    Prefs::SetInt(keys::kAccelerateToggle, on ? 1 : 0);
    ApplyStored();
}

void SetEasyTime(bool on) { Prefs::SetInt(keys::kEasyTime, on ? 1 : 0); }

void ApplyStored() {
    Canvas::SetUserScale(float(UiScalePercent()) / 100.0f);
    TweenAnimation::SetStill(ReducedMotion());
    AccelerateSwitch::SetToggles(AccelerateToggles());
}

float LevelSeconds(float designedSeconds) {
    return EasyTime() ? designedSeconds * kEasyTimeFactor : designedSeconds;
}

}  // namespace furrow::AccessOptions
