#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "game/presentation/scriptable_audio_list.h"
#include "game/presentation/sound.h"

/// The game's sounds as content: every named effect with its file and tuning, and the music
/// tracks. The files are 16-bit mono WAVs made by the project's sound generator at build time
/// (tools/soundgen) into the build's "sounds" folder.
class SoundLibrary {
public:
    /// One named effect and how it is played.
    struct Effect {
        std::string name;            ///< the name the game plays it by ("land", ...)
        float pitch = 1.0f;          ///< base playback speed
        float pitchVariance = 0.0f;  ///< total width of the random pitch band
        float volume = 1.0f;         ///< the source's volume, 0..1
    };

    /// The folder of the sound files (the build's "sounds" folder unless set).
    static std::string Folder();
    /// Reads the sound files from `folder` instead; "" goes back to the bundled one.
    static void SetFolder(std::string folder);
    /// The file of the clip called `name` ("land" gives <folder>/land.wav).
    static std::string PathOf(const std::string& name);

    /// Every effect the game plays by name, in the audio manager's order.
    static const std::vector<Effect>& Effects();
    /// Clips that objects play through audio sources of their own (not by name).
    static const std::vector<std::string>& SourceClips();
    /// The music tracks, in order.
    static const std::vector<std::string>& MusicTracks();

    /// The clip called `name`, loaded once through `system`; null (error logged) when missing.
    static engine::AudioClipPtr Clip(engine::AudioSystem& system, const std::string& name);
    /// The audio manager's sound list: every effect with its clip, ready for SetSource.
    static std::vector<Halbrenn::Audio::Sound> LoadSounds(engine::AudioSystem& system);
    /// The background music list: looping, starting on a random track.
    static std::shared_ptr<Halbrenn::Audio::ScriptableAudioList> LoadMusic(
        engine::AudioSystem& system);

private:
    static std::string folder;
};
