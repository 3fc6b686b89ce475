#pragma once
#include <cstdint>
#include <memory>

namespace furrow {

class AudioClip;

/// What a playing sound is told to do: loudness 0..1 (before the listener's volume), speed of
/// playback (1 normal), and whether it loops.
struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

/// The sound device, implemented by the window backend. Headless there is none: audio sources and
/// the listener keep the same state and nothing is heard.
class AudioOutput {
  public:
    using VoiceId = uint64_t;
    virtual ~AudioOutput() = default;
    /// Starts `clip` from its beginning as voice `voice` (a voice id is never reused).
    virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                       const VoiceParams& params) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// The listener's volume 0..1, applied to every voice.
    virtual void SetMasterVolume(float volume) = 0;

    /// The device in use, or null (headless).
    static AudioOutput* Current();
    static void Use(AudioOutput* output);
};

}  // namespace furrow
