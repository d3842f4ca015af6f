/*
 * Turns decibel levels into linear gains and multiplies them along the parents up to the master.
 */
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& owner, std::string groupName,
                                 AudioMixerGroup* parentGroup)
    : mixer(&owner), name(std::move(groupName)), parent(parentGroup) {}

void AudioMixerGroup::SetVolumeDb(float decibels) {
    if (!std::isnan(decibels)) {
        volumeDb = decibels;
    }
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    // Two levels of -6 dB give about 0.5 × 0.5 = 0.25, and one silent group makes the product 0.
    for (const AudioMixerGroup* g = this; g; g = g->parent) {
        gain *= DecibelsToGain(g->volumeDb);
    }
    return gain;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN also gives 0.
    if (!(decibels > SILENCE_DB)) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(decibels, MAX_DB) / 20.0f);
}

}  // namespace engine
