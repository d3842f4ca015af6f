/*
 * Runs the world's sound in two steps per frame: ReadInput moves the backend's time on and
 * refreshes the sources, and Animate sends out changed gains. It owns the backend and the mixers
 * and keeps a share of each loaded clip, but holds sources by plain pointer, so they must
 * unregister before they are destroyed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> wanted) : backend(std::move(wanted)) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    std::string error;
    if (!backend->Open(error)) {
        Debug::LogWarning("Audio: the " + backend->Name() +
                          " backend cannot open a sound device (" + error +
                          "); the game runs silently. Connect an audio device or choose one "
                          "with SDL_AUDIODRIVER.");
        backend = std::make_unique<NullAudioBackend>();
        // The null backend opens without fail, so the result needs no check and the system ends up
        // with an open backend.
        backend->Open(error);
    }
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Install(World& world, std::unique_ptr<AudioBackend> wanted) {
    // When a system exists already, the backend passed in is destroyed without being opened.
    if (auto* existing = world.GetSystem<AudioSystem>()) {
        return *existing;
    }
    return static_cast<AudioSystem&>(
        world.AddSystem(std::make_unique<AudioSystem>(std::move(wanted))));
}

AudioSystem* AudioSystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<AudioSystem>() : nullptr;
}

AudioClipPtr AudioSystem::LoadClip(const std::string& path) {
    // The key is the path text as given, so "a.wav" and "./a.wav" are loaded as two clips.
    auto it = clips.find(path);
    if (it != clips.end()) {
        return it->second;
    }
    AudioClipPtr clip = backend->LoadClip(path);
    // Failures are not stored, so a later call tries the file again.
    if (clip) {
        clips[path] = clip;
    }
    return clip;
}

AudioMixer& AudioSystem::CreateMixer(const std::string& name) {
    if (AudioMixer* existing = FindMixer(name)) {
        return *existing;
    }
    mixers.push_back(std::make_unique<AudioMixer>(name));
    return *mixers.back();
}

AudioMixer* AudioSystem::FindMixer(const std::string& name) const {
    for (const auto& mixer : mixers) {
        if (mixer->Name() == name) {
            return mixer.get();
        }
    }
    return nullptr;
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) {
        sources.push_back(source);
    }
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources, source);
}

void AudioSystem::ReadInput(World& world) {
    // Time moves first, so Refresh sees which voices ended in this step, and a delayed play
    // started below does not lose this frame's time.
    backend->Advance(world.Clock().unscaledDeltaTime);
    double now = world.Clock().unscaledTime;
    // Loops over a copy, because a change to the source list during the loop would invalidate its
    // iterators.
    auto snapshot = sources;
    for (AudioSource* source : snapshot) {
        source->Refresh(now);
    }
}

void AudioSystem::Animate(World& world) {
    (void)world;
    // ApplyGain leaves the source list alone, so no copy is needed.
    for (AudioSource* source : sources) {
        source->ApplyGain();
    }
}

}  // namespace engine
