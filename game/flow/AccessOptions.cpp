/*
 * Reads the accessibility options from the saved game and passes them to the canvas, animation and
 * input code. The Apply functions work from their argument and store nothing, so saving the value
 * is up to the caller.
 */
#include "game/flow/AccessOptions.h"

#include <algorithm>

#include "game/flow/SaveKeys.h"
#include "platform/input/AccelerateSwitch.h"
#include "platform/render/Animator.h"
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
    // A stored 200 reads as 100, not as the nearest limit; ApplyUiScale differs and clamps 200 to
    // 150.
    return v >= kMinUiScale && v <= kMaxUiScale ? v : 100;
}

bool ReducedMotion() { return Flag(keys::kReducedMotion); }
bool AccelerateToggles() { return Flag(keys::kAccelerateToggle); }
bool EasyTime() { return Flag(keys::kEasyTime); }

void ApplyUiScale(int percent) {
    Canvas::SetUserScale(float(std::clamp(percent, kMinUiScale, kMaxUiScale)) / 100.0f);
}
void ApplyReducedMotion(int on) {
    TweenAnimation::SetStill(on != 0);
    Animator::SetAttentionStill(on != 0);
}
void ApplyAccelerateToggle(int on) { AccelerateSwitch::SetToggles(on != 0); }

float LevelSeconds(float designedSeconds) {
    // With easy time on, 120 s becomes 120 * 1.5 = 180 s.
    return EasyTime() ? designedSeconds * kEasyTimeFactor : designedSeconds;
}

}  // namespace furrow::AccessOptions
