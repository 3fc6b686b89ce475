#pragma once

namespace furrow {

/// Puts the stored sound settings into effect: the listener plays at the master volume unless
/// "isMuted" is "true" (then 0; any other value than "true" and "false" leaves the listener as
/// it is), music and effects at their own volumes. Mute leaves the stored volumes alone, so
/// switching sound back on restores them.
class SoundVolumes {
  public:
    static void ApplyListener();
    static void ApplyMaster(int percent);
    static void ApplyMusic(int percent);
    static void ApplyEffects(int percent);
};

}  // namespace furrow
