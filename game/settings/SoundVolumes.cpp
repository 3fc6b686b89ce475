/*
 * Turns percentages into volume factors, 40 becoming 0.4, for the listener and the two channels;
 * the mute flag is consulted for the listener only.
 */
#include "game/settings/SoundVolumes.h"

#include "game/flow/SaveKeys.h"
#include "platform/audio/AudioChannels.h"
#include "platform/audio/AudioListener.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {
// The fallback matches the default of the volume sliders in the settings table.
int StoredPercent(const char* key) { return Prefs::HasKey(key) ? Prefs::GetInt(key) : 100; }
}  // namespace

void SoundVolumes::ApplyListener() { ApplyMaster(StoredPercent(keys::kMasterVolume)); }

// Checks mute on each call, so moving the master slider while muted keeps the listener at 0.
void SoundVolumes::ApplyMaster(int percent) {
    const std::string muted = Prefs::GetString(keys::kIsMuted);
    if (muted == keys::kTrue) AudioListener::SetVolume(0);
    // An absent "isMuted" plays, as a fresh install does.
    if (muted == keys::kFalse || !Prefs::HasKey(keys::kIsMuted))
        AudioListener::SetVolume(float(percent) / 100);
}

void SoundVolumes::ApplyMusic(int percent) {
    AudioChannels::SetVolume(AudioChannel::Music, float(percent) / 100);
}

void SoundVolumes::ApplyEffects(int percent) {
    AudioChannels::SetVolume(AudioChannel::Effects, float(percent) / 100);
}

}  // namespace furrow
