#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip_data.h"

namespace engine {

/// A sound loaded from a WAV or OGG file: its name, length and format, and the backend's
/// decoded samples. Clips are shared by every source that plays them.
class AudioClip {
public:
    /// A clip called `name`, `lengthSeconds` long, with `frequency` samples per second and
    /// `channels` channels; `data` is the backend's (may be null).
    AudioClip(std::string name, float lengthSeconds, int frequency, int channels,
              std::unique_ptr<AudioClipData> data);

    /// The clip's name (its file name without the folder and extension).
    const std::string& Name() const { return name; }
    /// Length at pitch 1, seconds.
    float Length() const { return length; }
    /// Samples per second per channel, Hz.
    int Frequency() const { return frequency; }
    /// Number of channels (1 mono, 2 stereo).
    int Channels() const { return channels; }
    /// The backend's samples, or null.
    AudioClipData* Data() const { return data.get(); }

    /// The name a clip loaded from `path` gets ("sounds/land.wav" gives "land").
    static std::string NameFromPath(const std::string& path);

private:
    std::string name;
    float length;
    int frequency;
    int channels;
    std::unique_ptr<AudioClipData> data;
};

/// Clips are shared by every source that plays them.
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
