#pragma once
// The accessibility options, kept in the saved game (keys::kUiScale, kReducedMotion,
// kAccelerateToggle, kEasyTime) and applied where they act: the UI scale on every canvas,
// reduced motion on the attention animations and the intro flight, accelerate as a switch on
// the keyboard and pad, easy time on the level clock.

namespace furrow::AccessOptions {

inline constexpr int kMinUiScale = 75;
inline constexpr int kMaxUiScale = 150;
inline constexpr int kUiScaleStep = 25;
/// Easy time: every timed level gets this much of its time.
inline constexpr float kEasyTimeFactor = 1.5f;

/// The stored UI scale in percent, within 75-150 (100 when unset or out of range).
int UiScalePercent();
bool ReducedMotion();
bool AccelerateToggles();
bool EasyTime();

/// Each setter stores the option and applies it at once.
void SetUiScalePercent(int percent);
void SetReducedMotion(bool on);
void SetAccelerateToggles(bool on);
void SetEasyTime(bool on);

/// Applies the stored options; the game calls it at start so they hold from the first frame.
void ApplyStored();

/// The seconds a level gives for its designed time, with easy time as stored.
float LevelSeconds(float designedSeconds);

}  // namespace furrow::AccessOptions
