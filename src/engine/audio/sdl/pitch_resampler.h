#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Changes the playback speed of interleaved PCM samples by resampling them with linear
/// interpolation: a pitch of 2 gives half as many frames (an octave up, twice as fast), 0.5
/// twice as many. SDL_mixer has no pitch control, so the SDL backend plays resampled copies.
class PitchResampler {
public:
    /// Sample layouts the resampler understands.
    enum class Format {
        S16,  ///< signed 16-bit integers in the machine's byte order
        F32,  ///< 32-bit floats in the machine's byte order
    };

    /// The samples of `bytes` bytes at `data`, `channels` interleaved, played `pitch` times as
    /// fast (pitch > 0); at least one frame comes out when at least one goes in.
    static std::vector<uint8_t> Resample(const uint8_t* data, size_t bytes, int channels,
                                         Format format, float pitch);
};

}  // namespace engine
