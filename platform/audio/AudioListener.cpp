/*
 * Stores the master volume even without a device; AudioOutput::Use reads it when one is attached.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioOutput.h"

namespace furrow {
namespace {
float gVolume = 1;
}

void AudioListener::SetVolume(float volume) {
    // NaN is tested first because clamp's comparisons would let it through.
    gVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (AudioOutput* out = AudioOutput::Current()) out->SetMasterVolume(gVolume);
}

float AudioListener::volume() { return gVolume; }

}  // namespace furrow
