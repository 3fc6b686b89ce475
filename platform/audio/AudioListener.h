#pragma once

namespace furrow {

/// The ears of the game: one volume for every sound (the mute setting sets it to 0 or 1).
class AudioListener {
  public:
    /// 0..1 (clamped); passed on to the sound device when there is one.
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace furrow
