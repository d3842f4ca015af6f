/*
 * Maps voice ids to SDL_mixer channels. Open must succeed before LoadClip or Play does anything.
 * Play fetches a chunk for the wanted pitch, finds an idle mixer channel and records voice and
 * chunk in `channels`, whose index is the mixer's channel number. The other voice calls look the
 * id up there and do nothing when it is gone. A record outlives its sound until Stop or a later
 * Play replaces it, so Mix_Playing decides whether the voice still sounds.
 */
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/sdl/sdl_clip_data.h"
#include "engine/core/debug.h"

namespace engine {

namespace {
// A gain of 0..1 as SDL_mixer's channel volume, 0..MIX_MAX_VOLUME.
int MixVolume(float gain) {
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64; gains outside 0..1 are clamped first.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (opened) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Checked apart from `opened`: when Mix_OpenAudio fails, the subsystem started by Open still
    // has to be shut down here.
    if (ownsAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioBackend::Open(std::string& error) {
    if (opened) {
        return true;
    }
    // A subsystem that is already running belongs to someone else, so it is used but not shut down
    // by the destructor.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        ownsAudioSubsystem = true;
    }
    // A missing Ogg decoder is only a warning, because WAV clips still work without it.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Debug::LogWarning(std::string("Audio: SDL_mixer has no Ogg decoder (") + Mix_GetError() +
                          "); Ogg clips will not load. Use WAV files.");
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        return false;
    }
    opened = true;
    Mix_AllocateChannels(MIXING_CHANNELS);
    // One record per mixer channel, so that an index is valid in both.
    channels.assign(MIXING_CHANNELS, Channel{});
    int channelCount = 0;
    // The device may run with other settings than those requested. Clip lengths and resampling use
    // these actual values.
    Mix_QuerySpec(&frequency, &format, &channelCount);
    outputChannels = channelCount;
    return true;
}

AudioClipPtr SdlAudioBackend::LoadClip(const std::string& path) {
    if (!opened) {
        Debug::LogError("Audio: cannot load the clip \"" + path +
                        "\": the sound device is not open. Open the backend first.");
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 makes SDL_mixer close the file, whether or not loading succeeds.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("Audio: cannot load the clip \"" + path + "\": " + Mix_GetError() +
                        ". Give the path of a readable WAV or Ogg file.");
        return nullptr;
    }
    // The chunk is already in the device's format, so its byte count gives the time: 16-bit stereo
    // has 4 bytes per frame, and at 44100 Hz 352800 bytes last 352800 / 176400 = 2 seconds.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * std::max(1, outputChannels);
    float length = frequency > 0 ? static_cast<float>(chunk->alen) /
                                       static_cast<float>(bytesPerFrame * frequency)
                                 : 0.0f;
    // From here the SdlClipData owns the chunk and frees it with the clip.
    return std::make_shared<AudioClip>(AudioClip::NameFromPath(path), length, frequency,
                                       outputChannels, std::make_unique<SdlClipData>(chunk));
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Empty records hold voice 0, so without this check id 0 would match an unused channel.
    if (voice == 0) {
        return -1;
    }
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice == voice) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SdlAudioBackend::FreeChannel() const {
    for (size_t i = 0; i < channels.size(); ++i) {
        // Mix_Playing also counts paused channels, so a held voice does not lose its channel to a
        // new one.
        if (Mix_Playing(static_cast<int>(i)) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SdlAudioBackend::IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (size_t i = 0; i < channels.size(); ++i) {
        // Both tests are needed: the record of a finished voice still names its chunk. That
        // pointer is only compared here, never followed.
        if (channels[i].chunk == chunk && Mix_Playing(static_cast<int>(i)) != 0) {
            return true;
        }
    }
    return false;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // The cast fails for a clip whose data came from another backend; Play then warns and returns
    // 0.
    auto* data = dynamic_cast<SdlClipData*>(clip.Data());
    if (!data) {
        return nullptr;
    }
    PitchResampler::Format sampleFormat;
    if (format == AUDIO_S16SYS) {
        sampleFormat = PitchResampler::Format::S16;
    } else if (format == AUDIO_F32SYS) {
        sampleFormat = PitchResampler::Format::F32;
    } else {
        // Warns once per backend, not on each play.
        if (!warnedPitch) {
            warnedPitch = true;
            Debug::LogWarning(
                "Audio: the device's sample format cannot be resampled; sounds "
                "play at pitch 1.");
        }
        return data->Original();
    }
    // The callback lets the clip data free old copies without freeing one that a channel is still
    // reading.
    Mix_Chunk* chunk = data->ChunkFor(pitch, outputChannels, sampleFormat,
                                      [this](const Mix_Chunk* c) { return IsChunkPlaying(c); });
    // When no copy can be made, the sound plays at its original speed instead of being lost.
    return chunk ? chunk : data->Original();
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float gain, float pitch, bool loop) {
    if (!opened) {
        return 0;
    }
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) {
        Debug::LogWarning("Audio: the clip \"" + clip.Name() +
                          "\" was not loaded by the SDL backend; load it through the "
                          "AudioSystem that plays it.");
        return 0;
    }
    int channel = FreeChannel();
    if (channel < 0) {
        Debug::LogWarning("Audio: all " + std::to_string(MIXING_CHANNELS) +
                          " channels are busy; \"" + clip.Name() + "\" is not played.");
        return 0;
    }
    // Set before playback starts, so the sound does not begin at the volume the channel's previous
    // voice left behind.
    Mix_Volume(channel, MixVolume(gain));
    // SDL_mixer takes the number of repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogWarning("Audio: cannot play \"" + clip.Name() + "\": " + Mix_GetError());
        return 0;
    }
    // An id is used up only once playback has started. Counting begins at 1, which leaves 0 to
    // mean that nothing was played.
    VoiceId voice = nextVoice++;
    channels[static_cast<size_t>(channel)] = Channel{voice, chunk};
    return voice;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        // The voice may have finished already; changing its idle channel is harmless, since Play
        // sets the volume again before reuse.
        Mix_Volume(channel, MixVolume(gain));
    }
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // Clearing the record makes later calls with this id find no channel.
        channels[static_cast<size_t>(channel)] = Channel{};
    }
}

void SdlAudioBackend::Pause(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioBackend::Resume(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // The channel test comes first because Mix_Playing(-1) would count the playing channels of the
    // whole mixer.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
