/*
 * Builds two buffers that can be repeated end to end, by adding layers into a Wave and levelling
 * the sum. The music places its notes through AddFolded, which runs each voice from its own time 0
 * and lets the tail go past the buffer's end to its beginning. The engine has no tails to fold:
 * its tones complete whole cycles and its noise filter is warmed up first.
 */
#include "loop_recipes.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "biquad.h"
#include "envelope.h"
#include "noise.h"

namespace soundgen {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float CHORD_SECONDS = 4.0f;
constexpr float ARP_STEP = 0.25f;

struct Chord {
    float bass;
    float notes[3];
};

// A minor, F major, C major, G major.
constexpr Chord PROGRESSION[] = {{110.0f, {220.0f, 261.63f, 329.63f}},
                                 {87.31f, {174.61f, 220.0f, 261.63f}},
                                 {130.81f, {261.63f, 329.63f, 392.0f}},
                                 {98.0f, {196.0f, 246.94f, 293.66f}}};
// Indexes into Chord::notes, so each entry must be 0, 1 or 2.
constexpr int ARP_PATTERN[] = {0, 1, 2, 1, 0, 2, 1, 2, 0, 1, 2, 1, 2, 1, 0, 1};

// Adds `length` seconds of `voice(t)` from `start`, folded round the loop.
template <class VoiceFunction>
void AddFolded(Wave& wave, float start, float length, VoiceFunction voice) {
    auto first = static_cast<std::size_t>(start * Wave::SAMPLE_RATE);
    auto count = static_cast<std::size_t>(length * Wave::SAMPLE_RATE);
    for (std::size_t i = 0; i < count; ++i) {
        wave.AddWrapped(first + i, voice(Wave::TimeOf(i)));
    }
}

void AddPad(Wave& wave, float start, float frequency) {
    // A pad outlasts its chord by 1.6 s to overlap the next one, and starts to fall at 5.6 - 1.8 =
    // 3.8 s. The last pad, started at 12 s, ends at 17.6 s and so covers the first 1.6 s of the
    // 16-second loop.
    const float length = CHORD_SECONDS + 1.6f;
    AddFolded(wave, start, length, [&](float t) {
        float env = Envelope::AttackRelease(t, 1.3f, 1.8f, length);
        // At 220 Hz these two tones lie at 220.33 and 219.67 Hz and beat slowly, about once in 1.5
        // s.
        float detuned = std::sin(TWO_PI * frequency * 1.0015f * t) +
                        std::sin(TWO_PI * frequency * 0.9985f * t) +
                        0.25f * std::sin(TWO_PI * frequency * 2.0f * t);
        return 0.12f * env * detuned;
    });
}

void AddBass(Wave& wave, float start, float frequency) {
    AddFolded(wave, start, 1.2f, [&](float t) {
        return 0.22f * Envelope::AttackDecay(t, 0.03f, 0.45f) * std::sin(TWO_PI * frequency * t);
    });
}

void AddPluck(Wave& wave, float start, float frequency) {
    AddFolded(wave, start, 0.9f, [&](float t) {
        float env = Envelope::AttackDecay(t, 0.004f, 0.22f);
        return 0.13f * env *
               (std::sin(TWO_PI * frequency * t) + 0.3f * std::sin(TWO_PI * frequency * 2.0f * t));
    });
}

}  // namespace

Wave LoopRecipes::Engine() {
    Wave wave(1.0f);
    // Whole cycles of 55 Hz in one second: the hum joins itself at the seam.
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        float hum = std::sin(TWO_PI * 55.0f * t) + 0.5f * std::sin(TWO_PI * 110.0f * t) +
                    0.25f * std::sin(TWO_PI * 165.0f * t) + 0.1f * std::sin(TWO_PI * 330.0f * t);
        // The 6 Hz swell also needs whole cycles in the buffer; it moves the level between 0.8 and
        // 1.
        wave.Add(i, 0.5f * hum * (0.9f + 0.1f * std::sin(TWO_PI * 6.0f * t)));
    }
    // The noise is filtered twice round the buffer, so the filter is settled where it joins.
    Noise noise(81);
    // Stored because both passes must filter the same noise: the second starts from the filter
    // state left by the buffer's last samples.
    std::vector<float> raw(wave.Size());
    for (float& s : raw) {
        s = noise.Next();
    }
    Biquad breath;
    breath.SetLowpass(500.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < raw.size(); ++i) {
            float filtered = breath.Process(raw[i]);
            if (pass == 1) {
                wave.Add(i, 0.35f * filtered);
            }
        }
    }
    wave.Normalize(0.6f);
    return wave;
}

Wave LoopRecipes::Music() {
    const int chords = static_cast<int>(std::size(PROGRESSION));
    Wave wave(CHORD_SECONDS * static_cast<float>(chords));
    for (int c = 0; c < chords; ++c) {
        const Chord& chord = PROGRESSION[c];
        float start = CHORD_SECONDS * static_cast<float>(c);
        for (float note : chord.notes) {
            AddPad(wave, start, note);
        }
        // Four beats of one second fill CHORD_SECONDS; another chord length needs another count
        // here.
        for (int beat = 0; beat < 4; ++beat) {
            AddBass(wave, start + static_cast<float>(beat), chord.bass);
        }
        // 4 / 0.25 gives 16 steps, one full run of ARP_PATTERN per chord; the modulo below keeps
        // the index valid if either changes.
        const int steps = static_cast<int>(CHORD_SECONDS / ARP_STEP);
        for (int s = 0; s < steps; ++s) {
            int tone = ARP_PATTERN[s % static_cast<int>(std::size(ARP_PATTERN))];
            AddPluck(wave, start + ARP_STEP * static_cast<float>(s), chord.notes[tone] * 2.0f);
        }
    }
    wave.Echo(0.375f, 0.3f, true);
    wave.Normalize(0.55f);
    return wave;
}

}  // namespace soundgen
