/*
 * Produces a faster or slower copy of interleaved PCM by stepping through the input `pitch` frames
 * at a time and blending the two frames around each position. Resample picks the sample type from
 * the format, and ResampleAs does the arithmetic for that type; unusable input gives an empty
 * vector.
 */
#include "engine/audio/sdl/pitch_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

template <class Sample>
std::vector<uint8_t> ResampleAs(const uint8_t* data, size_t bytes, int channels, float pitch) {
    auto width = static_cast<size_t>(channels);
    // The division drops a trailing partial frame.
    size_t inFrames = bytes / (sizeof(Sample) * width);
    if (inFrames == 0 || !(pitch > 0.0f)) {
        return {};
    }
    std::vector<Sample> in(inFrames * width);
    std::memcpy(in.data(), data, in.size() * sizeof(Sample));
    // Counts the steps that stay within the last input frame: 5 frames at pitch 2 give floor(4 /
    // 2) + 1 = 3, read at positions 0, 2 and 4.
    auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / pitch)) + 1;
    std::vector<Sample> out(outFrames * width);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        double position = static_cast<double>(frame) * pitch;
        size_t left = std::min(static_cast<size_t>(position), inFrames - 1);
        // At the last frame both neighbours are the same one, so nothing is read past the end.
        size_t right = std::min(left + 1, inFrames - 1);
        double part = position - static_cast<double>(left);
        for (size_t c = 0; c < width; ++c) {
            double a = in[left * width + c];
            double b = in[right * width + c];
            double value = a + (b - a) * part;
            if constexpr (std::is_integral_v<Sample>) {
                // The cast below truncates towards zero, so integer samples are rounded first.
                value = std::round(value);
            }
            out[frame * width + c] = static_cast<Sample>(value);
        }
    }
    std::vector<uint8_t> result(out.size() * sizeof(Sample));
    std::memcpy(result.data(), out.data(), result.size());
    return result;
}

}  // namespace

std::vector<uint8_t> PitchResampler::Resample(const uint8_t* data, size_t bytes, int channels,
                                              Format format, float pitch) {
    if (channels <= 0) {
        return {};
    }
    switch (format) {
        case Format::S16:
            return ResampleAs<int16_t>(data, bytes, channels, pitch);
        case Format::F32:
            return ResampleAs<float>(data, bytes, channels, pitch);
    }
    return {};
}

}  // namespace engine
