#include "game/presentation/sound_library.h"

#include <utility>

#include "services/common/bundled_files.h"

std::string SoundLibrary::folder;

std::string SoundLibrary::Folder() {
    return folder.empty() ? services::BundledFiles::SoundsDir().string() : folder;
}

void SoundLibrary::SetFolder(std::string value) {
    folder = std::move(value);
}

std::string SoundLibrary::PathOf(const std::string& name) {
    return Folder() + "/" + name + ".wav";
}

const std::vector<SoundLibrary::Effect>& SoundLibrary::Effects() {
    static const std::vector<Effect> effects = {
        {"switch", 1.0f, 0.1f, 0.8f},  // a switch flips
        {"land", 1.0f, 0.04f, 0.9f},   // the ship touches the planet
        {"fuel", 1.0f, 0.1f, 0.8f},    // bonuses used from the slot bar
        {"invisibility", 1.0f, 0.05f, 0.8f},
        {"turbo", 1.0f, 0.1f, 0.8f},
        {"barrier", 1.0f, 0.05f, 0.8f},
        {"bonus-add", 1.0f, 0.06f, 0.8f},     // a payment is accepted
        {"bonus-remove", 1.0f, 0.06f, 0.8f},  // refused, or a bonus sold back
        {"hit", 1.0f, 0.2f, 0.9f},            // something is struck
        {"popup-open", 1.0f, 0.1f, 0.7f},     // a panel opens, the language switches
        {"popup-close", 1.0f, 0.1f, 0.7f},    // a panel closes
        {"click", 1.0f, 0.1f, 0.6f},          // a step of a guided tour
        {"explosion", 1.0f, 0.2f, 1.0f},      // the ship or an asteroid is destroyed
        {"fuel-low", 1.0f, 0.0f, 0.7f},       // the tank runs low
        {"alert", 1.0f, 0.0f, 0.7f},          // a gate or a sentinel caught the ship
        {"cannon", 1.0f, 0.15f, 0.8f},        // weapons fire
        {"missile", 1.0f, 0.1f, 0.8f},
        {"missile-explosion", 1.0f, 0.15f, 0.9f},  // a missile explodes
    };
    return effects;
}

const std::vector<std::string>& SoundLibrary::SourceClips() {
    static const std::vector<std::string> clips = {"engine", "alert", "explosion"};
    return clips;
}

const std::vector<std::string>& SoundLibrary::MusicTracks() {
    static const std::vector<std::string> tracks = {"music"};
    return tracks;
}

engine::AudioClipPtr SoundLibrary::Clip(engine::AudioSystem& system, const std::string& name) {
    return system.LoadClip(PathOf(name));
}

std::vector<Halbrenn::Audio::Sound> SoundLibrary::LoadSounds(engine::AudioSystem& system) {
    std::vector<Halbrenn::Audio::Sound> sounds;
    for (const Effect& effect : Effects()) {
        Halbrenn::Audio::Sound& sound = sounds.emplace_back();
        sound.name = effect.name;
        sound.clip = Clip(system, effect.name);
        sound.pitch = effect.pitch;
        sound.pitchVariance = effect.pitchVariance;
        sound.volume = effect.volume;
    }
    return sounds;
}

std::shared_ptr<Halbrenn::Audio::ScriptableAudioList> SoundLibrary::LoadMusic(
    engine::AudioSystem& system) {
    auto list = std::make_shared<Halbrenn::Audio::ScriptableAudioList>();
    list->isBgm = true;
    list->pickRandomly = true;
    for (const std::string& track : MusicTracks()) {
        if (engine::AudioClipPtr clip = Clip(system, track)) {
            list->tracks.push_back(std::move(clip));
        }
    }
    return list;
}
