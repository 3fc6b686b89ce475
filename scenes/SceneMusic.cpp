/*
 * Sets up a scene's music as one object whose audio source loops and starts on awake, so the
 * caller needs no separate call to play it.
 */
#include "scenes/SceneMusic.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace furrow {

void AddSceneMusic(World& world, const char* clip, float volume) {
    GameObject* music = world.CreateObject("music");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = AudioClip::Asset(clip);
    source->channel = AudioChannel::Music;
    source->volume = volume;
    source->loop = true;
    source->playOnAwake = true;
}

}  // namespace furrow
