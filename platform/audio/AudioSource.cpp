/*
 * Tracks playback on the game's side and mirrors it to the sound device, if there is one. Play
 * takes a fresh voice id and starts it; each Update sends changed parameters and advances the
 * position from the clock, never asking the device, so a source behaves the same when headless.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {
namespace {
AudioOutput::VoiceId NextVoice() {
    // The first id is 1, so 0, the initial voice_, never names a started voice.
    static AudioOutput::VoiceId next = 0;
    return ++next;
}

VoiceParams Params(const AudioSource& s) {
    return {std::clamp(s.volume, 0.0f, 1.0f) * AudioChannels::volume(s.channel),
            std::max(0.0f, s.pitch), s.loop};
}
}  // namespace

void AudioSource::Play() {
    if (!clip || !gameObject().activeInHierarchy() || !enabled()) return;
    // Ends the old voice first; once voice_ is overwritten below, this source could no longer stop
    // it.
    Stop();
    playing_ = true;
    position_ = 0;
    ++plays_;
    voice_ = NextVoice();
    sent_ = Params(*this);
    if (AudioOutput* out = AudioOutput::Current()) out->Start(voice_, clip, sent_);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    position_ = 0;
    if (AudioOutput* out = AudioOutput::Current()) out->Stop(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Sync() {
    VoiceParams now = Params(*this);
    // Skips the device call, and any locking behind it, when nothing changed.
    if (now.volume == sent_.volume && now.pitch == sent_.pitch && now.loop == sent_.loop) return;
    sent_ = now;
    if (AudioOutput* out = AudioOutput::Current()) out->Update(voice_, sent_);
}

void AudioSource::Update() {
    if (!playing_) return;
    Sync();
    const double length = clip ? clip->length() : 0;
    position_ += double(world().clock().unscaledDeltaTime()) * std::max(0.0f, pitch);
    if (position_ < length) return;
    if (loop && length > 0) {
        // Carries the excess into the next round: 2.3 s in a 2 s clip becomes 0.3.
        position_ = std::fmod(position_, length);
        return;
    }
    // Played to its end: the device drops the voice by itself.
    playing_ = false;
    position_ = 0;
}

}  // namespace furrow
