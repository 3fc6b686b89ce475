#pragma once
#include <algorithm>
#include <memory>

namespace furrow {

class AudioClip;

/// A looping sound whose pitch and loudness follow a level from 0 (idle) to 1 (flat out), the
/// way a motor sounds; a negative level silences it. Pitch and volume run straight between
/// their values at the two ends.
struct DroneSound {
    std::shared_ptr<const AudioClip> clip;
    float pitchIdle = 1, pitchFull = 1;
    float volumeIdle = 1, volumeFull = 1;

    float PitchAt(float level) const {
        return pitchIdle + (pitchFull - pitchIdle) * std::clamp(level, 0.0f, 1.0f);
    }
    float VolumeAt(float level) const {
        return level < 0 ? 0.0f
                         : volumeIdle + (volumeFull - volumeIdle) * std::clamp(level, 0.0f, 1.0f);
    }
};

}  // namespace furrow
