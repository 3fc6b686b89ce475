#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

namespace furrow {

/// The sound device of the window backend: an SDL2 audio device (48 kHz stereo float) whose
/// callback mixes what the audio sources ask for, plus one drone (see DroneSound).
class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;

    /// Opens the default device. False (with the reason in the log) when there is none; the
    /// game then runs silent. Voices started before it opens are kept and play once it is.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }

    void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip,
               const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetMasterVolume(float volume) override;

    void SetDrone(DroneSound drone);
    /// 0..1, or negative for silence.
    void SetDroneLevel(float level);

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    static constexpr int kRate = 48000;
    uint32_t device_ = 0;
    AudioMixer mixer_{kRate};
    bool ownsAudio_ = false;
};

}  // namespace furrow
