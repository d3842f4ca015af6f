#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_clip_data.h"
#include "engine/audio/sdl/pitch_resampler.h"

struct Mix_Chunk;

namespace engine {

/// A clip decoded by SDL_mixer, and the resampled copies made for the pitches it was played
/// at. Pitches are rounded to hundredths; the least recently used copy that is not playing
/// makes room when there are too many.
class SdlClipData : public AudioClipData {
public:
    static constexpr int MAX_PITCHED_COPIES = 24;  ///< copies kept per clip when none plays

    /// Takes ownership of `chunk`.
    explicit SdlClipData(Mix_Chunk* chunk);
    ~SdlClipData() override;
    SdlClipData(const SdlClipData&) = delete;
    SdlClipData& operator=(const SdlClipData&) = delete;

    /// The samples as decoded.
    Mix_Chunk* Original() const { return original; }
    /// The samples for `pitch`, made on first use from the original (`channels` interleaved
    /// in `format`); `playing` tells which chunks are playing and must be kept. Null when the
    /// copy cannot be made.
    Mix_Chunk* ChunkFor(float pitch, int channels, PitchResampler::Format format,
                        const std::function<bool(const Mix_Chunk*)>& playing);
    /// Number of resampled copies held.
    size_t CopyCount() const { return copies.size(); }

private:
    struct Copy {
        int key = 0;                   // pitch × 100, rounded
        std::vector<uint8_t> samples;  // owned here; the chunk points into it
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    void DropUnused(const std::function<bool(const Mix_Chunk*)>& playing);

    Mix_Chunk* original;
    std::vector<Copy> copies;
    uint64_t uses = 0;
};

}  // namespace engine
