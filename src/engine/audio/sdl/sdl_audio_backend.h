#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

/// Plays sound through SDL_mixer: 44100 Hz stereo, 32 mixing channels. Clips are decoded
/// whole when loaded (WAV, Ogg and whatever SDL_mixer reads). Pitch is real: a voice at
/// another pitch plays a copy of the clip resampled to that speed (pitch rounded to
/// hundredths); a playing voice keeps the pitch it was started with.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int FREQUENCY = 44100;     ///< output samples per second, Hz
    static constexpr int OUTPUT_CHANNELS = 2;   ///< stereo
    static constexpr int MIXING_CHANNELS = 32;  ///< voices that can play at once
    static constexpr int BUFFER_FRAMES = 1024;  ///< frames per device buffer

    /// A backend that is not open yet.
    SdlAudioBackend() = default;
    /// Closes the device if it was opened here.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens SDL audio and SDL_mixer; false with the reason when there is no device.
    bool Open(std::string& error) override;
    /// "sdl".
    std::string Name() const override { return "sdl"; }
    /// Decodes the whole file into the device's format.
    AudioClipPtr LoadClip(const std::string& path) override;
    /// Starts the clip (or its copy at `pitch`) on a free channel at `gain`.
    VoiceId Play(const AudioClip& clip, float gain, float pitch, bool loop) override;
    /// Changes a playing voice's gain, 0..1.
    void SetGain(VoiceId voice, float gain) override;
    /// Stops a voice.
    void Stop(VoiceId voice) override;
    /// Holds a voice.
    void Pause(VoiceId voice) override;
    /// Lets a held voice play on.
    void Resume(VoiceId voice) override;
    /// True while the voice plays or is held.
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Channel {
        VoiceId voice = 0;
        const Mix_Chunk* chunk = nullptr;
    };
    int ChannelOf(VoiceId voice) const;
    int FreeChannel() const;
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);

    std::vector<Channel> channels;
    bool opened = false;
    bool ownsAudioSubsystem = false;
    int frequency = 0;
    int outputChannels = 0;
    uint16_t format = 0;
    VoiceId nextVoice = 1;
    bool warnedPitch = false;
};

}  // namespace engine
