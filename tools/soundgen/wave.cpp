/*
 * Keeps a mono sound as one float buffer, changes it in place and saves it as a WAV. Samples may
 * exceed 1 while layers are being added; Normalize brings them into range, and WriteWav clips what
 * is still outside it.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {

// Writes the low byte first whatever the machine's byte order: 44100 in four bytes becomes 44 AC
// 00 00 in hex.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

// A negative length becomes an empty wave, since converting a negative float to an unsigned size
// is undefined.
Wave::Wave(float seconds)
    : samples(static_cast<std::size_t>(std::max(0.0f, seconds) * SAMPLE_RATE), 0.0f) {}

void Wave::Add(std::size_t index, float value) {
    if (index < samples.size()) {
        samples[index] += value;
    }
}

void Wave::AddWrapped(std::size_t index, float value) {
    if (!samples.empty()) {
        samples[index % samples.size()] += value;
    }
}

void Wave::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silence has no peak to scale from, and dividing by it would spoil every sample.
    if (loudest <= 0.0f) {
        return;
    }
    float gain = peak / loudest;
    for (float& s : samples) {
        s *= gain;
    }
}

void Wave::FadeEdges(float seconds) {
    // Capped at half the wave so the two fades never overlap. The outermost samples become exactly
    // 0; a count of 0 skips the loop and its division.
    std::size_t count =
        std::min(samples.size() / 2, static_cast<std::size_t>(seconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < count; ++i) {
        float gain = static_cast<float>(i) / static_cast<float>(count);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

void Wave::Echo(float delay, float feedback, bool wrapped) {
    std::size_t step = static_cast<std::size_t>(delay * SAMPLE_RATE);
    if (step == 0 || samples.empty()) {
        return;
    }
    // Feedback through the buffer itself: each echo carries the earlier ones. A loop goes round
    // twice so the echoes of its end reach its start.
    std::size_t passes = wrapped ? 2 : 1;
    std::vector<float> dry = samples;
    std::vector<float> wet(samples.size(), 0.0f);
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            float from = 0.0f;
            // Reading wet as well as dry builds the chain: with feedback 0.28, a sample of 1
            // returns as 0.28, then 0.0784.
            if (i >= step) {
                from = dry[i - step] + wet[i - step];
            } else if (wrapped) {
                // Adding the size first keeps the unsigned index from going below zero: size 10,
                // step 3 and i 1 give 8.
                std::size_t j = samples.size() + i - step;
                from = dry[j] + wet[j];
            }
            wet[i] = from * feedback;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = dry[i] + wet[i];
    }
}

bool Wave::WriteWav(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);               // format block size
    PutLe(out, 1, 2);                // PCM
    PutLe(out, 1, 2);                // mono
    PutLe(out, SAMPLE_RATE, 4);      // samples per second
    PutLe(out, SAMPLE_RATE * 2, 4);  // bytes per second
    PutLe(out, 2, 2);                // bytes per frame
    PutLe(out, 16, 2);               // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        // Without the clamp, a sample above 1 would not fit in 16 bits.
        float clamped = std::clamp(s, -1.0f, 1.0f);
        auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        PutLe(out, static_cast<uint16_t>(value), 2);
    }
    // Closing flushes the buffered data, so a late write error shows in the check below.
    out.close();
    if (!out) {
        error = "writing " + path + " failed (is the disk full?)";
        return false;
    }
    return true;
}

}  // namespace soundgen
