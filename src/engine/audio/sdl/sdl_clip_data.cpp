/*
 * Keeps one decoded chunk and a small cache of resampled copies, keyed by rounded pitch. ChunkFor
 * returns a cached copy or builds one, after DropUnused has made room; `uses` is a counter that
 * stamps each request to order the copies by age.
 */
#include "engine/audio/sdl/sdl_clip_data.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlClipData::SdlClipData(Mix_Chunk* chunk) : original(chunk) {}

SdlClipData::~SdlClipData() {
    // A chunk is freed before the samples it points into.
    for (Copy& copy : copies) {
        Mix_FreeChunk(copy.chunk);
    }
    Mix_FreeChunk(original);
}

void SdlClipData::DropUnused(const std::function<bool(const Mix_Chunk*)>& playing) {
    // Frees the stalest idle copy until there is room for one more. Playing copies are passed
    // over, so the cache can exceed its limit for a while.
    while (copies.size() >= static_cast<size_t>(MAX_PITCHED_COPIES)) {
        auto oldest = copies.end();
        for (auto it = copies.begin(); it != copies.end(); ++it) {
            if (!playing(it->chunk) && (oldest == copies.end() || it->lastUse < oldest->lastUse)) {
                oldest = it;
            }
        }
        if (oldest == copies.end()) {
            return;  // every copy is playing; keep them all for now
        }
        Mix_FreeChunk(oldest->chunk);
        copies.erase(oldest);
    }
}

Mix_Chunk* SdlClipData::ChunkFor(float pitch, int channels, PitchResampler::Format format,
                                 const std::function<bool(const Mix_Chunk*)>& playing) {
    // Pitch 1.256 gets key 126, while 1.004 gets key 100 and so the original.
    int key = static_cast<int>(std::lround(pitch * 100.0f));
    if (key == 100) {
        return original;
    }
    ++uses;
    for (Copy& copy : copies) {
        if (copy.key == key) {
            copy.lastUse = uses;
            return copy.chunk;
        }
    }
    DropUnused(playing);
    Copy copy;
    copy.key = key;
    copy.lastUse = uses;
    copy.samples = PitchResampler::Resample(original->abuf, original->alen, channels, format,
                                            static_cast<float>(key) / 100.0f);
    // A pitch that rounds to key 0 also ends here, as the resampler rejects it.
    if (copy.samples.empty()) {
        return nullptr;
    }
    copy.chunk = Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size()));
    if (!copy.chunk) {
        return nullptr;
    }
    copy.chunk->volume = original->volume;
    // The chunk points into the sample buffer. Moving the vector keeps that buffer in place, so
    // the pointer stays valid when `copies` grows or shifts.
    copies.push_back(std::move(copy));
    return copies.back().chunk;
}

}  // namespace engine
