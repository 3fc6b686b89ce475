#pragma once
// The music of a scene: one looping tune on the music channel (its volume is the player's music
// volume). Headless there is no sound device and nothing is heard.

namespace furrow {

class World;

inline constexpr const char* kMenuTune = "menu_tune.wav";
/// Quieter than the menu's tune: it plays under the motor.
inline constexpr const char* kDriveLoop = "drive_loop.wav";
inline constexpr float kDriveLoopVolume = 0.55f;

/// A "music" object that plays `clip` (under assets/sounds) in a loop from the scene's start.
void AddSceneMusic(World& world, const char* clip, float volume = 1);

}  // namespace furrow
