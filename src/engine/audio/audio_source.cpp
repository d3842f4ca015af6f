/*
 * Keeps one main voice, which Play restarts, and a list of one-shots that sound on top of it.
 * System() looks up the world's AudioSystem when needed and registers the source there, which lets
 * the per-frame Refresh and ApplyGain reach it. Each voice remembers the gain last sent, so the
 * backend hears only of changes. OnDisable must stop the voices before it clears the system
 * pointer, since ForEachVoice does nothing without one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr float MIN_PITCH = 0.1f;
constexpr float MAX_PITCH = 4.0f;
}  // namespace

AudioSource::AudioSource(AudioClipPtr sourceClip, bool playWhenActivated)
    : clip(std::move(sourceClip)), playOnAwake(playWhenActivated) {}

AudioSource::~AudioSource() {
    // The system holds plain pointers, so a source destroyed while registered has to leave its
    // list first.
    if (system) {
        system->Unregister(this);
    }
}

void AudioSource::SetVolume(float value) {
    volume = Mathf::Clamp01(value);
}

AudioSystem* AudioSource::System(bool reportMissing) {
    if (!system) {
        // Looked up again on each call until found, so a system installed after this source was
        // enabled is picked up by the next play.
        system = GetGameObject().GetScene().GetWorld().GetSystem<AudioSystem>();
        if (system) {
            system->Register(this);
        } else if (reportMissing && !warnedNoSystem) {
            warnedNoSystem = true;
            Debug::LogError("AudioSource on \"" + GetGameObject().GetName() +
                            "\": the world has no AudioSystem, so nothing plays. Install one "
                            "with AudioSystem::Install before playing sounds.");
        }
    }
    return system;
}

float AudioSource::EffectiveGain() const {
    // A group can boost as well as cut: volume 0.5 through a group at +20 dB is 0.5 × 10 = 5,
    // clamped to 1.
    return Mathf::Clamp01(volume * (output ? output->Gain() : 1.0f));
}

void AudioSource::StartClip() {
    AudioSystem* audio = System();
    if (!audio) {
        return;
    }
    // Stops the old voice before the clip is checked, so Play without a clip still ends the main
    // sound. One-shots go on.
    if (main.id) {
        audio->Backend().Stop(main.id);
    }
    main = Voice{};
    paused = false;
    if (!clip) {
        return;
    }
    float gain = EffectiveGain();
    main.clip = clip;
    main.appliedGain = gain;
    // The backend may return 0 here, which leaves the main voice counted as not playing.
    main.id = audio->Backend().Play(*clip, gain, std::clamp(pitch, MIN_PITCH, MAX_PITCH), loop);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on \"" + GetGameObject().GetName() +
                          "\" cannot play while its object is inactive or it is disabled.");
        return;
    }
    // Cancels a waiting delayed play, which would otherwise restart the clip when it came due.
    delayedStart.reset();
    StartClip();
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    if (!IsActiveAndEnabled() || !System()) {
        Play();  // reports why it cannot play
        return;
    }
    // Uses the same unscaled clock that Refresh is given. Called at 10 s with a delay of 2, the
    // clip starts in the first refresh at or after 12 s; a second call replaces the due time.
    delayedStart = GetGameObject().GetScene().GetWorld().Clock().unscaledTime + seconds;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) {
        return;
    }
    AudioSystem* audio = System();
    if (!audio) {
        return;
    }
    Voice voice;
    voice.clip = oneShot;
    voice.volumeScale = std::max(0.0f, volumeScale);
    // Matches the formula in ApplyGain, so nothing is resent until a level changes. An effective
    // gain of 0.5 with scale 3 gives 1.5, clamped to 1.
    voice.appliedGain = Mathf::Clamp01(EffectiveGain() * voice.volumeScale);
    voice.id = audio->Backend().Play(*oneShot, voice.appliedGain,
                                     std::clamp(pitch, MIN_PITCH, MAX_PITCH), false);
    // Failed plays are left out, so the list holds nonzero ids and ForEachVoice needs no check for
    // them.
    if (voice.id) {
        oneShots.push_back(std::move(voice));
    }
}

void AudioSource::ForEachVoice(void (AudioBackend::*call)(VoiceId)) {
    if (!system) {
        return;
    }
    AudioBackend& backend = system->Backend();
    if (main.id) {
        (backend.*call)(main.id);
    }
    for (const Voice& voice : oneShots) {
        (backend.*call)(voice.id);
    }
}

void AudioSource::Stop() {
    delayedStart.reset();
    ForEachVoice(&AudioBackend::Stop);
    main = Voice{};
    oneShots.clear();
    paused = false;
}

void AudioSource::Pause() {
    ForEachVoice(&AudioBackend::Pause);
    paused = true;
}

void AudioSource::UnPause() {
    if (paused) {
        ForEachVoice(&AudioBackend::Resume);
        paused = false;
    }
}

bool AudioSource::IsVoicePlaying(const Voice& voice) const {
    return voice.id && system && system->Backend().IsPlaying(voice.id);
}

bool AudioSource::IsPlaying() const {
    // Tested before the pause flag, so a waiting play counts even on a held source.
    if (delayedStart) {
        return true;
    }
    // The backend reports held voices as playing, so the flag has to answer for them.
    if (paused) {
        return false;
    }
    return IsVoicePlaying(main) ||
           std::any_of(oneShots.begin(), oneShots.end(),
                       [this](const Voice& voice) { return IsVoicePlaying(voice); });
}

void AudioSource::Refresh(double realTime) {
    if (delayedStart && realTime >= *delayedStart) {
        delayedStart.reset();
        StartClip();
    }
    if (main.id && !IsVoicePlaying(main)) {
        main = Voice{};
    }
    // Held voices survive this, because the backend still counts them as playing. Removing a
    // finished one also gives up its share of the clip.
    std::erase_if(oneShots, [this](const Voice& voice) { return !IsVoicePlaying(voice); });
}

void AudioSource::ApplyGain() {
    if (!system) {
        return;
    }
    float gain = EffectiveGain();
    auto apply = [&](Voice& voice) {
        float wanted = Mathf::Clamp01(gain * voice.volumeScale);
        if (voice.id && wanted != voice.appliedGain) {
            system->Backend().SetGain(voice.id, wanted);
            voice.appliedGain = wanted;
        }
    };
    apply(main);
    std::for_each(oneShots.begin(), oneShots.end(), apply);
}

void AudioSource::OnEnable() {
    // Registers without an error when no system exists yet; the first real play reports it.
    System(false);
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (system) {
        system->Unregister(this);
        system = nullptr;
    }
}

}  // namespace engine
