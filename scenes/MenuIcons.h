#pragma once
// Pictures of the menu drawn in code (no art files): the padlock over locked buttons, the sound
// button's two states, the coin and the tick of a claimed day.
#include <string>

namespace furrow {

class World;

namespace menu::icons {

inline constexpr const char* kLock = "IconLock";
inline constexpr const char* kSoundOn = "IconSoundOn";
inline constexpr const char* kSoundOff = "IconSoundOff";
inline constexpr const char* kCoin = "IconCoin";
/// A white tick on a green disc: a claimed day.
inline constexpr const char* kTick = "IconTick";

/// A white "play" triangle on a dark disc: the level to play next (a shape, not only the pulse
/// or a colour, marks it).
inline constexpr const char* kNext = "IconNext";

/// Adds the pictures to the world's texture library (once).
void Install(World& world);

}  // namespace menu::icons
}  // namespace furrow
