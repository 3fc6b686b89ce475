#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/DroneSound.h"

namespace furrow {

class AudioClip;

/// Mixes the playing voices and one drone (see DroneSound) into stereo float samples at the
/// device's rate. Clips of any rate are resampled (linear), faster or slower by their pitch; a
/// voice that is not looping ends on its own at the end of its clip. Not thread-safe: the sound
/// device locks around every call.
class AudioMixer {
  public:
    explicit AudioMixer(int sampleRate = 48000) : rate_(sampleRate) {}

    void Start(AudioOutput::VoiceId id, std::shared_ptr<const AudioClip> clip,
               const VoiceParams& params);
    void Update(AudioOutput::VoiceId id, const VoiceParams& params);
    void Stop(AudioOutput::VoiceId id);
    /// 0..1 over everything, the drone included.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }

    /// The looping drone and its level (0 idle .. 1 flat out; negative silences it). Pitch and
    /// loudness glide toward the level, so a sudden change of level does not click.
    void SetDrone(DroneSound drone);
    void SetDroneLevel(float level) { droneTarget_ = level; }
    /// 0..1 on top of the drone's own loudness: the motor is an effect, at the effects volume.
    void SetDroneGain(float gain) { droneGain_ = std::clamp(gain, 0.0f, 1.0f); }

    /// Writes `frames` stereo frames (interleaved left, right) into `out`, replacing what is there.
    void Mix(float* out, int frames);
    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0;  // in clip frames
    };
    bool MixVoice(Voice& v, float* out, int frames, float gainL, float gainR, float pitch);

    int rate_;
    float master_ = 1;
    std::unordered_map<AudioOutput::VoiceId, Voice> voices_;
    DroneSound drone_;
    Voice droneVoice_;
    bool droneOn_ = false;
    float droneTarget_ = -1;
    float droneGain_ = 1;
    float dronePitch_ = 1, droneVolume_ = 0;
};

}  // namespace furrow
