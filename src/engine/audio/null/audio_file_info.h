#pragma once

#include <optional>
#include <string>

namespace engine {

/// The format and length of a WAV or Ogg (Vorbis or Opus) file, read from its headers without
/// decoding it; the null audio backend uses it to know how long a clip plays.
struct AudioFileInfo {
    static constexpr float NOMINAL_LENGTH = 1.0f;  ///< seconds given to an Ogg of unknown codec

    int frequency = 0;    ///< samples per second per channel, Hz
    int channels = 0;     ///< number of channels
    float length = 0.0f;  ///< seconds at pitch 1

    /// Reads the headers of the file at `path`; nothing (with the reason in `error`) when it
    /// is not a readable WAV or Ogg file.
    static std::optional<AudioFileInfo> Read(const std::string& path, std::string& error);
};

}  // namespace engine
