#pragma once
// The accessibility options, kept in the saved game (keys::kUiScale, kReducedMotion,
// kAccelerateToggle, kEasyTime; the settings panel's "ACCESS" page changes them) and applied
// where they act: the UI scale on every canvas, reduced motion on the attention animations and
// the intro flight, accelerate as a switch on the keyboard and pad, easy time on the level clock.

namespace furrow::AccessOptions {

inline constexpr int kMinUiScale = 75;
inline constexpr int kMaxUiScale = 150;
inline constexpr int kUiScaleStep = 25;
/// Easy time: every timed level gets this much of its time.
inline constexpr float kEasyTimeFactor = 1.5f;

/// The stored UI scale in percent, within 75-150 (100 when unset or out of range).
int UiScalePercent();
/// The switches: on when the saved game holds 1.
bool ReducedMotion();
bool AccelerateToggles();
bool EasyTime();

/// Put a value into effect (the settings rows' apply functions, also at start-up). Easy time
/// needs none: each level reads it as it starts.
void ApplyUiScale(int percent);
void ApplyReducedMotion(int on);
void ApplyAccelerateToggle(int on);

/// The seconds a level gives for its designed time, with easy time as stored.
float LevelSeconds(float designedSeconds);

}  // namespace furrow::AccessOptions
