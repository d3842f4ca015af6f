/*
 * Checks the conversion from decibels to gain and how levels combine in a mixer's tree of groups.
 * A group's gain is its own level times those of its parents up to the master, whose level is
 * reached by the name "Volume".
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"

namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;

TEST(AudioMixerTest, DecibelsBecomeLinearGainsWithSilenceAtMinusEighty) {
    struct Case {
        float decibels;
        float gain;
    };
    // Within the range the gain is 10^(dB / 20), so -20 gives 0.1 and 20 gives 10. Above 20 it
    // stays at 10, and from -80 down it is exactly 0.
    const Case cases[] = {
        {0.0f, 1.0f},    {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f},
        {-144.0f, 0.0f}, {20.0f, 10.0f},   {35.0f, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioMixerGroup::DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
    }
    // Silence is a cut-off at -80, not a rounding effect: just above it the gain is still about
    // 0.0001.
    EXPECT_GT(AudioMixerGroup::DecibelsToGain(-79.9f), 0.0f);
}

TEST(AudioMixerTest, VolumeIsTheMastersExposedLevelAndGroupsMultiplyDownTheTree) {
    AudioMixer mixer("Effects");
    AudioMixerGroup& sound = mixer.AddGroup("Sound");
    AudioMixerGroup& ui = mixer.AddGroup("Interface", &sound);
    EXPECT_EQ(&mixer.AddGroup("Sound"), &sound);
    EXPECT_EQ(mixer.FindGroup("Interface"), &ui);
    EXPECT_EQ(ui.Parent(), &sound);
    EXPECT_EQ(sound.Parent(), &mixer.Master());

    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Volume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("Volume", -6.0206f));
    sound.SetVolumeDb(-20.0f);
    // Half from the master times 0.1 from Sound gives 0.05; Interface itself adds no change.
    EXPECT_NEAR(ui.Gain(), 0.05f, 1e-4f);
    EXPECT_TRUE(mixer.GetFloat("Volume", value));
    EXPECT_FLOAT_EQ(value, -6.0206f);

    EXPECT_FALSE(mixer.SetFloat("Pitch", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Pitch", value));
    EXPECT_TRUE(mixer.ExposeParameter("SoundVolume", sound));
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -80.0f));
    EXPECT_EQ(ui.Gain(), 0.0f);

    AudioMixer other("Music");
    // A mixer exposes just its own groups, so another mixer's master is refused.
    EXPECT_FALSE(mixer.ExposeParameter("Foreign", other.Master()));
}

}  // namespace
