/*
 * Imitates playback by keeping a list of voices and moving their positions as real time passes.
 * Play adds a voice, Stop or Advance removes it, and being in the list is what counts as playing.
 * Calls for an id that is no longer listed therefore change nothing.
 */
#include "engine/audio/null/null_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/null/audio_file_info.h"
#include "engine/core/debug.h"

namespace engine {

bool NullAudioBackend::Open(std::string& error) {
    error.clear();
    return true;
}

AudioClipPtr NullAudioBackend::LoadClip(const std::string& path) {
    std::string error;
    auto info = AudioFileInfo::Read(path, error);
    if (!info) {
        Debug::LogError("Audio: cannot load the clip \"" + path + "\": " + error +
                        ". Give the path of a WAV or Ogg file.");
        return nullptr;
    }
    // There are no samples to keep; the length is enough to time a voice.
    return std::make_shared<AudioClip>(AudioClip::NameFromPath(path), info->length, info->frequency,
                                       info->channels, nullptr);
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, float gain, float pitch, bool loop) {
    Voice voice;
    voice.id = nextVoice++;
    voice.clipName = clip.Name();
    voice.length = clip.Length();
    voice.gain = gain;
    voice.pitch = pitch;
    voice.loop = loop;
    voices.push_back(voice);
    // The name stays here after Stop or Advance removes the voice.
    played.push_back(voice.clipName);
    ++playCount;
    return voice.id;
}

NullAudioBackend::Voice* NullAudioBackend::Lookup(VoiceId voice) {
    // The cast is valid because this method is not const, so the voices are not either. Use the
    // pointer before the list changes.
    return const_cast<Voice*>(FindVoice(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) const {
    auto it = std::find_if(voices.begin(), voices.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    return it == voices.end() ? nullptr : &*it;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Lookup(voice)) {
        v->gain = gain;
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Lookup(voice)) {
        v->paused = true;
    }
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Lookup(voice)) {
        v->paused = false;
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    // Held voices stay listed, so they count as playing.
    return FindVoice(voice) != nullptr;
}

float NullAudioBackend::VoiceGain(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    // -1 lies outside the gain range, which tells a missing voice from a silent one.
    return v ? v->gain : -1.0f;
}

void NullAudioBackend::Advance(float realSeconds) {
    for (Voice& v : voices) {
        if (!v.paused) {
            // Pitch scales the speed, so a 1 s clip at pitch 2 ends after 0.5 s.
            v.position += static_cast<double>(realSeconds) * v.pitch;
        }
    }
    // A voice of length 0 that does not loop goes at the first call.
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.position >= v.length; });
    for (Voice& v : voices) {
        // Keeps the overshoot: a 2 s loop at 4.5 s continues at 0.5 s. The length test avoids fmod
        // by 0, which gives NaN.
        if (v.loop && v.length > 0.0f && v.position >= v.length) {
            v.position = std::fmod(v.position, static_cast<double>(v.length));
        }
    }
}

}  // namespace engine
