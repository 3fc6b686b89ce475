/*
 * Connects the game thread to SDL's audio thread around one shared mixer. The game's calls change
 * the mixer under the device lock, while SDL calls back for each block and Mix fills it. The mixer
 * exists whether or not the device is open, so calls made before Open still register.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/audio/AudioChannels.h"
#include "platform/core/Log.h"

namespace furrow {

namespace {
// RAII lock of the device, so the callback never sees a half-changed voice list.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
        // Without a device no callback runs, so there is nothing to lock against.
        if (d_) SDL_LockAudioDevice(d_);
    }
    ~DeviceLock() {
        if (d_) SDL_UnlockAudioDevice(d_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID d_;
};
}  // namespace

// Closing here ends the callback before mixer_, which it uses, is destroyed.
SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
    if (device_) return true;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("sound: no audio device (") + SDL_GetError() +
                         "); playing silent");
            return false;
        }
        // Remembers that this object started the subsystem, so Close shuts it down only then and
        // leaves alone one that was already running.
        ownsAudio_ = true;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        Log::Warning(std::string("sound: cannot open the audio device (") + SDL_GetError() +
                     "); playing silent");
        // No device is open at this point; the call gives back the audio subsystem if it was
        // started above.
        Close();
        return false;
    }
    // No changes allowed: SDL converts, so the voices started before the device opened play on
    // at the rate they were started for.
    if (got.freq != kRate) mixer_ = AudioMixer(got.freq);
    // SDL opens devices paused, so the callback starts only here, after mixer_ is final; that is
    // why the line above needs no lock.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    // Makes later locks do nothing and a second Close harmless. Voices stay in mixer_ and play on
    // if the device is opened again.
    device_ = 0;
    if (ownsAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
    }
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // SDL already holds the device lock during the callback, so none is taken here. A stereo float
    // frame is 8 bytes: 4096 bytes are 512 frames.
    out->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

void SdlAudioOutput::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                           const VoiceParams& params) {
    DeviceLock lock(device_);
    mixer_.Start(voice, std::move(clip), params);
}

void SdlAudioOutput::Update(VoiceId voice, const VoiceParams& params) {
    DeviceLock lock(device_);
    mixer_.Update(voice, params);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    DeviceLock lock(device_);
    mixer_.Stop(voice);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.SetMasterVolume(volume);
}

void SdlAudioOutput::SetDrone(DroneSound drone) {
    DeviceLock lock(device_);
    mixer_.SetDrone(std::move(drone));
}

// The effects volume reaches the drone only through this call, so a changed volume is heard in the
// drone after the next level is set.
void SdlAudioOutput::SetDroneLevel(float level) {
    DeviceLock lock(device_);
    mixer_.SetDroneLevel(level);
    // Read here, on the game's thread, and handed over under the lock.
    mixer_.SetDroneGain(AudioChannels::volume(AudioChannel::Effects));
}

}  // namespace furrow
