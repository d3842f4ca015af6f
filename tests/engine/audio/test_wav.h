#pragma once

#include <cstdint>
#include <string>

namespace engine_test {

/// Writes small sound files for the audio tests into a folder of the system's temporary
/// directory that belongs to this test run.
class TestWav {
public:
    /// Writes a 16-bit PCM WAV of a sine tone, `seconds` long, and returns its path.
    static std::string WriteTone(const std::string& fileName, float seconds, int sampleRate = 22050,
                                 int channels = 1, float toneHz = 440.0f);
    /// Writes an Ogg Vorbis file's identification page and a last page whose granule position
    /// is `totalSamples` (headers only, not decodable) and returns its path.
    static std::string WriteOggHeaders(const std::string& fileName, int sampleRate, int channels,
                                       uint64_t totalSamples);
    /// Writes `text` as a file and returns its path.
    static std::string WriteText(const std::string& fileName, const std::string& text);
    /// The path of `fileName` in the test run's folder (created when missing).
    static std::string PathOf(const std::string& fileName);
};

}  // namespace engine_test
