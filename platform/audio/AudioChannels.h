#pragma once

namespace furrow {

/// The two groups every sound belongs to, each with its own volume 0..1 on top of the
/// listener's: music, and the effects (clicks, chimes, motors).
enum class AudioChannel { Effects, Music };

class AudioChannels {
  public:
    /// 0..1 (clamped); playing sources pick the new volume up in their next update.
    static void SetVolume(AudioChannel channel, float volume);
    static float volume(AudioChannel channel);
};

}  // namespace furrow
