#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace soundgen {

/// A mono sound being made: float samples at SAMPLE_RATE, written out as a 16-bit PCM WAV.
class Wave {
public:
    static constexpr int SAMPLE_RATE = 22050;  ///< samples per second, Hz

    /// A silent wave `seconds` long.
    explicit Wave(float seconds);

    /// Number of samples.
    std::size_t Size() const { return samples.size(); }
    /// Length, seconds.
    float Seconds() const { return static_cast<float>(samples.size()) / SAMPLE_RATE; }
    /// The time of sample `index`, seconds.
    static float TimeOf(std::size_t index) { return static_cast<float>(index) / SAMPLE_RATE; }
    /// The sample at `index`.
    float At(std::size_t index) const { return samples[index]; }
    /// Adds `value` to sample `index`; past the end it is dropped.
    void Add(std::size_t index, float value);
    /// Adds `value` to sample `index` modulo the length, so a loop's tail lands on its start.
    void AddWrapped(std::size_t index, float value);
    /// Multiplies every sample so that the loudest reaches `peak` (0..1); silence stays silent.
    void Normalize(float peak);
    /// Fades the first and last `seconds` in and out, so a one-shot starts and ends clean.
    void FadeEdges(float seconds);
    /// Adds echoes `delay` seconds apart, each `feedback` times the last; wrapped for loops.
    void Echo(float delay, float feedback, bool wrapped);
    /// Writes a 16-bit mono PCM WAV to `path`; false with the reason in `error`.
    bool WriteWav(const std::string& path, std::string& error) const;

private:
    std::vector<float> samples;
};

}  // namespace soundgen
