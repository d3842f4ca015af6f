/*
 * Takes over what a backend has read of a sound: its format, length and sample data.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string clipName, float lengthSeconds, int samplesPerSecond,
                     int channelCount, std::unique_ptr<AudioClipData> samples)
    : name(std::move(clipName)),
      length(lengthSeconds),
      frequency(samplesPerSecond),
      channels(channelCount),
      data(std::move(samples)) {}

std::string AudioClip::NameFromPath(const std::string& path) {
    // Drops only the last extension, so "a/b.c.ogg" gives "b.c".
    return std::filesystem::path(path).stem().string();
}

}  // namespace engine
