#pragma once
#include <memory>

#include "platform/audio/AudioChannels.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

namespace furrow {

class AudioClip;

/// Plays a clip. Sounds run in real time (a paused game still clicks); the play position advances
/// with unscaled time, faster or slower by `pitch`. Hiding or destroying the object stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    /// 0..1, before the channel's volume.
    float volume = 1;
    /// Music or effects: the channel's volume scales this source's.
    AudioChannel channel = AudioChannel::Effects;
    /// Playback speed: 1 as recorded, 2 twice as fast and an octave up.
    float pitch = 1;
    bool loop = false;
    /// Start playing each time the object is shown.
    bool playOnAwake = false;

    /// Plays the clip from its start (restarting it when it is already playing). Does nothing
    /// without a clip or while the object is hidden.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Play position in seconds.
    double time() const { return position_; }
    /// How many times Play has started the clip (tests read this).
    int playCount() const { return plays_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    void Sync();
    bool playing_ = false;
    double position_ = 0;
    int plays_ = 0;
    AudioOutput::VoiceId voice_ = 0;
    VoiceParams sent_;
};

}  // namespace furrow
