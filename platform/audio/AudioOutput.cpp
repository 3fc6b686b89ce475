/*
 * Holds the current device without owning it, and gives a newly attached one the stored listener
 * volume.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioListener.h"

namespace furrow {
namespace {
AudioOutput* gOutput = nullptr;
}

AudioOutput* AudioOutput::Current() { return gOutput; }

void AudioOutput::Use(AudioOutput* output) {
    gOutput = output;
    if (gOutput) gOutput->SetMasterVolume(AudioListener::volume());
}

}  // namespace furrow
