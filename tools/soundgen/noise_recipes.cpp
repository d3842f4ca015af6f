/*
 * Makes each effect by adding layers sample by sample into one Wave, from gliding sines, filtered
 * noise and saw tones. The helpers add to what is already there, so layers can come in any order,
 * but Finish has to come last because it works on their sum. Oscillators and filters are created
 * outside the sample loops, since they carry phase and history from one sample to the next. Noise
 * seeds are constants, so a recipe repeats exactly.
 */
#include "noise_recipes.h"

#include <cstdint>
#include <utility>

#include "biquad.h"
#include "envelope.h"
#include "noise.h"
#include "oscillator.h"

namespace soundgen {

namespace {

// A sine whose pitch drops from `from` to `to` over `glide` seconds: the body of an impact.
void AddDrop(Wave& wave, float from, float to, float glide, float decay, float level) {
    Oscillator body(Oscillator::Shape::Sine);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // Once t passes `glide` the pitch stays at `to`: in Hit it falls from 150 to 45 Hz in 0.15
        // s and holds for the remaining 0.13 s.
        wave.Add(i, level * Envelope::AttackDecay(t, 0.002f, decay) *
                        body.Next(Envelope::Glide(t, glide, from, to)));
    }
}

// Noise through a low-pass whose cutoff falls from `from` to `to` Hz over the sound.
void AddFallingNoise(Wave& wave, uint32_t seed, float from, float to, float decay, float level) {
    Noise noise(seed);
    Biquad filter;
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // Retuned for each sample while the filter keeps its history, so the cutoff slides
        // smoothly.
        filter.SetLowpass(Envelope::Glide(t, wave.Seconds(), from, to), 0.9f);
        wave.Add(i, level * Envelope::AttackDecay(t, 0.003f, decay) * filter.Process(noise.Next()));
    }
}

// Noise through a band-pass whose centre moves from `from` to `to` Hz, under `envelope`.
template <class EnvelopeFunction>
void AddWhoosh(Wave& wave, uint32_t seed, float from, float to, float level,
               EnvelopeFunction envelope) {
    Noise noise(seed);
    Biquad band;
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        band.SetBandpass(Envelope::Glide(t, wave.Seconds(), from, to), 1.4f);
        wave.Add(i, level * envelope(t) * band.Process(noise.Next()));
    }
}

// Takes the wave by value: callers move theirs in and must not use it afterwards.
Wave Finish(Wave wave, float peak) {
    wave.Normalize(peak);
    wave.FadeEdges(0.004f);
    return wave;
}

}  // namespace

Wave NoiseRecipes::Hit() {
    Wave wave(0.28f);
    AddDrop(wave, 150.0f, 45.0f, 0.15f, 0.07f, 1.0f);
    AddFallingNoise(wave, 31, 2500.0f, 400.0f, 0.03f, 0.6f);
    return Finish(std::move(wave), 0.85f);
}

Wave NoiseRecipes::Explosion() {
    Wave wave(1.3f);
    AddFallingNoise(wave, 41, 4500.0f, 150.0f, 0.32f, 1.0f);
    AddDrop(wave, 90.0f, 35.0f, 0.6f, 0.4f, 0.7f);
    // Sparse crackles: bright clicks scattered over the first half, growing rarer.
    Noise crackle(42);
    Biquad bright;
    bright.SetHighpass(1800.0f);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // A chance per sample: at 22050 Hz about 88 clicks a second at first, and about 10 a
        // second at 0.65 s, where Decay gives 0.11.
        float chance = 0.004f * Envelope::Decay(t, 0.3f);
        // Next runs only when a click falls, drawing a second number from the same sequence for
        // its height and sign.
        float click = crackle.Unit() < chance ? crackle.Next() : 0.0f;
        // Silent samples go through too, so the filter can ring out after each click.
        wave.Add(i, 1.5f * bright.Process(click));
    }
    return Finish(std::move(wave), 0.9f);
}

Wave NoiseRecipes::Cannon() {
    Wave wave(0.32f);
    AddFallingNoise(wave, 51, 3000.0f, 600.0f, 0.04f, 0.9f);
    AddDrop(wave, 240.0f, 60.0f, 0.12f, 0.09f, 0.9f);
    return Finish(std::move(wave), 0.8f);
}

Wave NoiseRecipes::MissileExplosion() {
    Wave wave(0.6f);
    AddFallingNoise(wave, 71, 5200.0f, 900.0f, 0.01f, 1.0f);
    AddDrop(wave, 320.0f, 90.0f, 0.08f, 0.05f, 0.7f);
    Oscillator ring(Oscillator::Shape::Sine);
    const float length = wave.Seconds();
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // Full until 0.6 - 0.4 = 0.2 s, then fading to the end; the pitch drops an octave over the
        // whole sound.
        wave.Add(i, 0.1f * Envelope::AttackRelease(t, 0.005f, 0.4f, length) *
                        ring.Next(Envelope::Glide(t, length, 1400.0f, 700.0f)));
    }
    return Finish(std::move(wave), 0.85f);
}

Wave NoiseRecipes::Missile() {
    Wave wave(0.85f);
    AddDrop(wave, 180.0f, 70.0f, 0.1f, 0.06f, 0.6f);
    const float length = wave.Seconds();
    AddWhoosh(wave, 61, 700.0f, 2600.0f, 1.0f,
              [length](float t) { return Envelope::AttackRelease(t, 0.12f, 0.45f, length); });
    Oscillator tone(Oscillator::Shape::Saw);
    Biquad soft;
    soft.SetLowpass(1800.0f);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // The saw starts to fade at 0.35 s, a little before the whoosh does at 0.4 s.
        wave.Add(i, 0.12f * Envelope::AttackRelease(t, 0.1f, 0.5f, length) *
                        soft.Process(tone.Next(Envelope::Glide(t, length, 300.0f, 900.0f))));
    }
    return Finish(std::move(wave), 0.8f);
}

Wave NoiseRecipes::Turbo() {
    Wave wave(0.75f);
    const float length = wave.Seconds();
    AddWhoosh(wave, 71, 400.0f, 3200.0f, 1.0f,
              [length](float t) { return Envelope::AttackRelease(t, 0.06f, 0.4f, length); });
    Oscillator engine(Oscillator::Shape::Saw);
    Biquad soft;
    soft.SetLowpass(1200.0f);
    for (std::size_t i = 0; i < wave.Size(); ++i) {
        float t = Wave::TimeOf(i);
        // The pitch climbs two octaves in 0.75 * 0.7 = 0.525 s and then holds 440 Hz; the fade
        // starts earlier, at 0.45 s.
        wave.Add(i,
                 0.25f * Envelope::AttackRelease(t, 0.05f, 0.3f, length) *
                     soft.Process(engine.Next(Envelope::Glide(t, length * 0.7f, 110.0f, 440.0f))));
    }
    return Finish(std::move(wave), 0.8f);
}

}  // namespace soundgen
