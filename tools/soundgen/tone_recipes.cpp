/*
 * Builds each effect from nothing as a Wave and returns it by value. A recipe sizes a silent Wave,
 * sums its layers into it sample by sample, and finishes with Normalize and FadeEdges. Because the
 * layers add up, their levels only set the balance between them, and Normalize decides the final
 * peak. Where there is an echo it runs before Normalize, so the repeats count towards that peak.
 * Noise seeds are constants, which keeps a sound the same from run to run.
 */
#include "tone_recipes.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "biquad.h"
#include "envelope.h"
#include "noise.h"
#include "oscillator.h"

namespace soundgen {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Adds a note of `shape` at `frequency` from `start` for `length` seconds, shaped by an attack
// and an exponential decay, through a low-pass at `brightness` Hz.
void AddNote(Wave& wave, float start, float length, float frequency, float level,
             Oscillator::Shape shape, float decay, float brightness = 6000.0f) {
    // The oscillator and filter are new for each note, so no phase or filter memory leaks in from
    // the note before.
    Oscillator osc(shape);
    Biquad tone;
    tone.SetLowpass(brightness);
    auto first = static_cast<std::size_t>(start * Wave::SAMPLE_RATE);
    auto count = static_cast<std::size_t>(length * Wave::SAMPLE_RATE);
    for (std::size_t i = 0; i < count; ++i) {
        float t = Wave::TimeOf(i);
        // An exponential decay never quite reaches zero, so a second envelope, given the note's
        // length, closes the note over its last 0.01 s.
        float env = Envelope::AttackDecay(t, 0.004f, decay) *
                    Envelope::AttackRelease(t, 0.0f, 0.01f, length);
        wave.Add(first + i, level * env * tone.Process(osc.Next(frequency)));
    }
}

// A struck bell: a fundamental with the inharmonic overtones of a small bell.
void AddBell(Wave& wave, float start, float frequency, float level, float decay) {
    struct Partial {
        float ratio, level, decayShare;
    };
    // The ratios 2.76 and 5.4 are not whole multiples of the fundamental, which gives the metallic
    // colour. Higher partials die sooner: with a decay of 0.22 the four get 0.22, 0.132, 0.088 and
    // 0.055.
    static constexpr Partial PARTIALS[] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {2.76f, 0.25f, 0.4f}, {5.4f, 0.08f, 0.25f}};
    auto first = static_cast<std::size_t>(start * Wave::SAMPLE_RATE);
    // The ring lasts six decays, not a length the caller gives; whatever passes the end of the
    // wave is dropped by Add.
    auto count = static_cast<std::size_t>(decay * 6.0f * Wave::SAMPLE_RATE);
    for (std::size_t i = 0; i < count; ++i) {
        float t = Wave::TimeOf(i);
        float sample = 0.0f;
        for (const Partial& p : PARTIALS) {
            // Each partial keeps one frequency, so its phase can come straight from t without an
            // oscillator.
            sample += p.level * Envelope::AttackDecay(t, 0.002f, decay * p.decayShare) *
                      std::sin(TWO_PI * frequency * p.ratio * t);
        }
        wave.Add(first + i, level * sample);
    }
}

// A sine gliding from `from` to `to` Hz over the whole sound, with a quick rise and a fade.
Wave Sweep(float seconds, float from, float to, uint32_t seed) {
    Wave wave(seconds);
    Oscillator osc(Oscillator::Shape::Sine);
    Oscillator sparkle(Oscillator::Shape::Triangle);
    Noise noise(seed);
    Biquad air;
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // The glide takes 80% of the length, 0.16 s of a 0.2 s sound, so the target pitch arrives
        // before the end.
        float f = Envelope::Glide(t, seconds * 0.8f, from, to);
        float env = Envelope::AttackRelease(t, 0.01f, seconds * 0.6f, seconds);
        // The band-pass follows the glide an octave up, level with the sparkle. It is retuned on
        // every sample but stays one filter, so its memory carries through the sweep.
        air.SetBandpass(f * 2.0f, 2.0f);
        wave.Add(i, env * (0.7f * osc.Next(f) + 0.15f * sparkle.Next(f * 2.0f) +
                           0.25f * air.Process(noise.Next())));
    }
    wave.Normalize(0.7f);
    wave.FadeEdges(0.004f);
    return wave;
}

}  // namespace

// The sine carries the pitch, while the noise, with a quarter of its decay (0.003 against 0.012),
// colours only the onset.
Wave ToneRecipes::Click() {
    Wave wave(0.06f);
    Noise noise(11);
    Biquad snap;
    snap.SetHighpass(2500.0f);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        wave.Add(i,
                 Envelope::AttackDecay(t, 0.001f, 0.012f) * std::sin(TWO_PI * 1750.0f * t) +
                     0.4f * Envelope::AttackDecay(t, 0.0005f, 0.003f) * snap.Process(noise.Next()));
    }
    // Normalised after the edge fade, so the tap keeps its full level.
    wave.FadeEdges(0.0005f);
    wave.Normalize(0.6f);
    return wave;
}

Wave ToneRecipes::Switch() {
    Wave wave(0.16f);
    AddNote(wave, 0.0f, 0.06f, 660.0f, 0.8f, Oscillator::Shape::Square, 0.02f, 2500.0f);
    // A fifth above the first blip (990 to 660 is 3:2), starting 5 ms after that one ends so the
    // two stay separate.
    AddNote(wave, 0.065f, 0.09f, 990.0f, 0.8f, Oscillator::Shape::Square, 0.03f, 3000.0f);
    wave.Normalize(0.75f);
    wave.FadeEdges(0.003f);
    return wave;
}

Wave ToneRecipes::Land() {
    Wave wave(1.4f);
    // C major arpeggio up to the octave, each note a bell.
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int n = 0; n < 4; ++n) {
        // The bells overlap, starting at 0, 0.07, 0.14 and 0.21 s, with the last one louder. Each
        // rings for 1.32 s, so the last would end at 1.53 s and loses what lies beyond 1.4 s.
        AddBell(wave, 0.07f * static_cast<float>(n), notes[n], n == 3 ? 0.7f : 0.5f, 0.22f);
    }
    Oscillator thump(Oscillator::Shape::Sine);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        wave.Add(i, 0.6f * Envelope::AttackDecay(t, 0.003f, 0.06f) *
                        thump.Next(Envelope::Glide(t, 0.12f, 130.0f, 60.0f)));
    }
    // Runs once bells and thump are both in, so both repeat. Unwrapped, because echoes past the
    // end of a one-shot must not land on its start.
    wave.Echo(0.11f, 0.28f, false);
    wave.Normalize(0.8f);
    wave.FadeEdges(0.01f);
    return wave;
}

Wave ToneRecipes::BonusAdd() {
    Wave wave(0.4f);
    AddNote(wave, 0.0f, 0.08f, 987.8f, 0.7f, Oscillator::Shape::Square, 0.05f, 3500.0f);
    // Starts 5 ms before the first note ends, so the two overlap briefly and their samples sum.
    AddNote(wave, 0.075f, 0.32f, 1318.5f, 0.7f, Oscillator::Shape::Square, 0.1f, 4000.0f);
    wave.Echo(0.07f, 0.2f, false);
    wave.Normalize(0.75f);
    wave.FadeEdges(0.004f);
    return wave;
}

Wave ToneRecipes::BonusRemove() {
    Wave wave(0.38f);
    AddNote(wave, 0.0f, 0.14f, 392.0f, 0.7f, Oscillator::Shape::Saw, 0.08f, 1400.0f);
    // Starts just as the first note ends and fills the wave to 0.38 s; the lower cutoff makes it
    // duller as well as deeper.
    AddNote(wave, 0.14f, 0.24f, 261.6f, 0.7f, Oscillator::Shape::Saw, 0.1f, 1000.0f);
    wave.Normalize(0.75f);
    wave.FadeEdges(0.004f);
    return wave;
}

Wave ToneRecipes::PopupOpen() {
    return Sweep(0.2f, 480.0f, 1100.0f, 21);
}

// PopupOpen with its end frequencies swapped; the other seed gives it different noise.
Wave ToneRecipes::PopupClose() {
    return Sweep(0.2f, 1100.0f, 480.0f, 22);
}

Wave ToneRecipes::Alert() {
    Wave wave(0.62f);
    for (int n = 0; n < 4; ++n) {
        // Even notes are high and odd ones low, each 0.15 s long and started 0.155 s apart; the
        // last ends at 0.615 s, just inside the wave.
        float frequency = n % 2 == 0 ? 880.0f : 659.3f;
        AddNote(wave, 0.155f * static_cast<float>(n), 0.15f, frequency, 0.6f,
                Oscillator::Shape::Square, 0.2f, 2800.0f);
    }
    wave.Normalize(0.7f);
    wave.FadeEdges(0.004f);
    return wave;
}

Wave ToneRecipes::Fuel() {
    Wave wave(0.62f);
    // Four bubbles, each a quick upward glide, climbing as the tank fills.
    for (int n = 0; n < 4; ++n) {
        float start = 0.12f * static_cast<float>(n);
        // Each bubble starts 1.22 times higher than the last: 320, 390.4, about 476 and 581 Hz.
        // They start 0.12 s apart but last 0.14 s, so neighbours overlap.
        float base = 320.0f * std::pow(1.22f, static_cast<float>(n));
        Oscillator osc(Oscillator::Shape::Sine);
        auto first = static_cast<std::size_t>(start * Wave::SAMPLE_RATE);
        auto count = static_cast<std::size_t>(0.14f * Wave::SAMPLE_RATE);
        for (std::size_t i = 0; i < count; ++i) {
            float t = Wave::TimeOf(i);
            float f = Envelope::Glide(t, 0.07f, base, base * 2.6f);
            wave.Add(first + i, 0.7f * Envelope::AttackDecay(t, 0.005f, 0.04f) * osc.Next(f));
        }
    }
    // A quiet pad rising an octave runs the whole length, carrying the sound on after the last
    // bubble ends at 0.5 s.
    Oscillator pad(Oscillator::Shape::Triangle);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        wave.Add(i, 0.15f * Envelope::AttackRelease(t, 0.1f, 0.25f, wave.Seconds()) *
                        pad.Next(Envelope::Glide(t, wave.Seconds(), 440.0f, 880.0f)));
    }
    wave.Normalize(0.75f);
    wave.FadeEdges(0.004f);
    return wave;
}

Wave ToneRecipes::Invisibility() {
    Wave wave(0.95f);
    const float chord[] = {880.0f, 1108.7f, 1318.5f, 1760.0f};
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        float env = Envelope::AttackRelease(t, 0.18f, 0.6f, wave.Seconds());
        // Swings the level between 0.2 and 1.0 eleven times a second, never down to silence.
        float tremolo = 0.6f + 0.4f * std::sin(TWO_PI * 11.0f * t);
        float drop = Envelope::Glide(t, wave.Seconds(), 1.0f, 0.94f);
        float sample = 0.0f;
        for (float f : chord) {
            // The second sine sits 3 Hz higher and does not follow the drop, so each pair beats,
            // and faster as the chord sinks.
            sample += std::sin(TWO_PI * f * drop * t) + 0.6f * std::sin(TWO_PI * (f + 3.0f) * t);
        }
        wave.Add(i, env * tremolo * sample);
    }
    wave.Echo(0.09f, 0.3f, false);
    // Four pairs of sines can sum to 6.4, far above full scale, so this step is essential here.
    wave.Normalize(0.65f);
    wave.FadeEdges(0.01f);
    return wave;
}

Wave ToneRecipes::Barrier() {
    Wave wave(0.85f);
    Oscillator low(Oscillator::Shape::Saw);
    Oscillator beat(Oscillator::Shape::Saw);
    Oscillator rise(Oscillator::Shape::Sine);
    Biquad field;
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        float env = Envelope::AttackRelease(t, 0.05f, 0.3f, wave.Seconds());
        // The sine is shifted into 0..1, so the cutoff sweeps from 300 to 2000 Hz three times a
        // second.
        field.SetLowpass(300.0f + 1700.0f * (0.5f + 0.5f * std::sin(TWO_PI * 3.0f * t)), 4.0f);
        // Saws 1.5 Hz apart drift in and out of phase, making the hum throb slowly.
        float buzz = field.Process(0.5f * (low.Next(110.0f) + beat.Next(111.5f)));
        float tone = 0.4f * rise.Next(Envelope::Glide(t, 0.6f, 220.0f, 440.0f));
        wave.Add(i, env * (buzz + tone));
    }
    wave.Normalize(0.75f);
    wave.FadeEdges(0.005f);
    return wave;
}

Wave ToneRecipes::FuelLow() {
    Wave wave(0.6f);
    // Three beeps stepping down, soft-edged so a repeated warning does not grate.
    const float notes[] = {1174.7f, 1046.5f, 880.0f};
    for (int n = 0; n < 3; ++n) {
        // Beeps of 0.13 s every 0.17 s leave 0.04 s gaps; the last ends at 0.47 s and the rest
        // stays silent.
        AddNote(wave, 0.17f * static_cast<float>(n), 0.13f, notes[n], 0.6f,
                Oscillator::Shape::Triangle, 0.09f, 3500.0f);
    }
    wave.Normalize(0.7f);
    wave.FadeEdges(0.004f);
    return wave;
}

}  // namespace soundgen
