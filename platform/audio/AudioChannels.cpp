/*
 * Keeps one volume per channel for the whole process, both starting at full. NaN becomes 0 because
 * std::clamp would let it through.
 */
#include "platform/audio/AudioChannels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace furrow {
namespace {
std::array<float, 2> gVolumes = {1, 1};
}

void AudioChannels::SetVolume(AudioChannel channel, float volume) {
    gVolumes[size_t(channel)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioChannels::volume(AudioChannel channel) { return gVolumes[size_t(channel)]; }

}  // namespace furrow
