/*
 * Sums voices into a stereo block, resampling each clip by stepping a fractional position through
 * it. Mix clears the block, adds the voices and then the drone through the same MixVoice, and
 * clamps the sum last. Parameter changes take effect at the next block.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace furrow {

void AudioMixer::Start(AudioOutput::VoiceId id, std::shared_ptr<const AudioClip> clip,
                       const VoiceParams& params) {
    // MixVoice relies on this: it dereferences the clip and takes positions modulo its frame
    // count.
    if (!clip || clip->frames() == 0 || clip->sampleRate() <= 0) return;
    voices_[id] = Voice{std::move(clip), params, 0};
}

void AudioMixer::Update(AudioOutput::VoiceId id, const VoiceParams& params) {
    auto it = voices_.find(id);
    // An unknown id is ignored, since Mix may already have erased a voice that reached its end.
    if (it != voices_.end()) it->second.params = params;
}

void AudioMixer::Stop(AudioOutput::VoiceId id) { voices_.erase(id); }

void AudioMixer::SetMasterVolume(float v) {
    master_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void AudioMixer::SetDrone(DroneSound drone) {
    const auto& clip = drone.clip;
    droneOn_ = clip && clip->frames() > 0 && clip->sampleRate() > 0;
    // Copies the clip before the move below empties `drone`, which `clip` refers to.
    droneVoice_ = Voice{clip, VoiceParams{1, 1, true}, 0};
    drone_ = std::move(drone);
}

bool AudioMixer::MixVoice(Voice& v, float* out, int frames, float gainL, float gainR, float pitch) {
    const AudioClip& c = *v.clip;
    const auto& s = c.samples();
    const size_t n = c.frames();
    const int ch = c.channels();
    // Clip frames per output frame: 44100 Hz on a 48000 Hz device at pitch 1 gives 0.91875. At
    // pitch 0 the position stands still.
    const double step = double(c.sampleRate()) / double(rate_) * std::max(0.0f, pitch);
    for (int i = 0; i < frames; ++i) {
        if (v.position >= double(n)) {
            if (!v.params.loop) return false;
            // Keeps the overshoot, so the loop stays in time: 100.5 in a 100-frame clip becomes
            // 0.5.
            v.position = std::fmod(v.position, double(n));
        }
        size_t i0 = size_t(v.position);
        // The last frame blends into the first when looping, which avoids a jump at the seam;
        // otherwise it blends with itself.
        size_t i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : i0);
        float f = float(v.position - double(i0));
        float l0 = s[i0 * ch] / 32768.0f, l1 = s[i1 * ch] / 32768.0f;
        float r0 = ch > 1 ? s[i0 * ch + 1] / 32768.0f : l0,
              r1 = ch > 1 ? s[i1 * ch + 1] / 32768.0f : l1;
        out[i * 2] += (l0 + (l1 - l0) * f) * gainL;
        out[i * 2 + 1] += (r0 + (r1 - r0) * f) * gainR;
        v.position += step;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        float g = std::clamp(it->second.params.volume, 0.0f, 1.0f) * master_;
        if (!MixVoice(it->second, out, frames, g, g, it->second.params.pitch))
            it = voices_.erase(it);
        else
            ++it;
    }
    if (droneOn_) {
        // Glide a fraction of the way per block (about 0.15 s to settle at 48 kHz blocks of 512).
        float k = std::clamp(float(frames) / float(rate_) * 12.0f, 0.0f, 1.0f);
        dronePitch_ += (drone_.PitchAt(std::max(droneTarget_, 0.0f)) - dronePitch_) * k;
        droneVolume_ += (drone_.VolumeAt(droneTarget_) - droneVolume_) * k;
        float g = droneVolume_ * droneGain_ * master_;
        // While too quiet to hear, the drone is not mixed and its position rests.
        if (g > 1e-4f) MixVoice(droneVoice_, out, frames, g, g, dronePitch_);
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace furrow
