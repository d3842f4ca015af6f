/*
 * Runs the SDL backend against a real SDL_mixer: loading clips, controlling single voices by their
 * ids, and keeping resampled copies of a clip for other pitches. Each test opens its own backend
 * through the fixture and is skipped if that fails. Sounds are written to disk first, since clips
 * are loaded by path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/audio/sdl/sdl_clip_data.h"
#include "engine/audio/test_wav.h"
#include "engine/tween/log_capture.h"

namespace {

using engine::SdlAudioBackend;

// Runs on SDL's dummy audio driver (set by the test runner; set here too when run by hand), so
// it needs no sound card but goes through SDL_mixer for real.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 leaves a driver that is already set in the environment untouched. It
        // must come before Open, which starts the audio driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        if (!backend.Open(error)) {
            // Skipping inside SetUp also keeps the test body from running on a backend that is not
            // open.
            GTEST_SKIP() << "no SDL audio driver available: " << error;
        }
    }
    SdlAudioBackend backend;
};

TEST_F(SdlAudioBackendTest, LoadsAWavAndPlaysStopsAndPausesItsVoices) {
    auto clip = backend.LoadClip(engine_test::TestWav::WriteTone("sdl-tone.wav", 0.5f, 22050, 1));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "sdl-tone");
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);  // converted to the device's rate on loading
    // The file is written at 22050, but the clip reports the backend's rate because the samples
    // were converted.
    EXPECT_EQ(clip->Frequency(), SdlAudioBackend::FREQUENCY);

    engine::VoiceId looping = backend.Play(*clip, 0.5f, 1.0f, true);
    engine::VoiceId pitched = backend.Play(*clip, 1.0f, 1.5f, false);
    // Id 0 means that no voice was started, which is why the last check asks for voice 0 and
    // expects false.
    ASSERT_NE(looping, 0u);
    ASSERT_NE(pitched, 0u);
    EXPECT_NE(looping, pitched);
    EXPECT_TRUE(backend.IsPlaying(looping));
    EXPECT_TRUE(backend.IsPlaying(pitched));
    backend.Pause(looping);
    EXPECT_TRUE(backend.IsPlaying(looping));  // held, not finished
    backend.Resume(looping);
    backend.SetGain(looping, 0.0f);
    // Stopping one voice must leave the other alone, although both play the same clip.
    backend.Stop(looping);
    EXPECT_FALSE(backend.IsPlaying(looping));
    EXPECT_TRUE(backend.IsPlaying(pitched));
    backend.Stop(pitched);
    EXPECT_FALSE(backend.IsPlaying(pitched));
    EXPECT_FALSE(backend.IsPlaying(0));
}

TEST_F(SdlAudioBackendTest, PitchedCopiesAreSharedPerPitchAndOldOnesMakeRoom) {
    auto clip = backend.LoadClip(engine_test::TestWav::WriteTone("sdl-pitch.wav", 0.1f));
    ASSERT_TRUE(clip);
    auto* data = dynamic_cast<engine::SdlClipData*>(clip->Data());
    ASSERT_TRUE(data);
    // Each voice is stopped at once, so the loop below does not pile up voices and run out of
    // channels.
    backend.Stop(backend.Play(*clip, 1.0f, 1.0f, false));
    EXPECT_EQ(data->CopyCount(), 0u);  // pitch 1 plays the clip itself
    backend.Stop(backend.Play(*clip, 1.0f, 1.101f, false));
    backend.Stop(backend.Play(*clip, 1.0f, 1.099f, false));
    EXPECT_EQ(data->CopyCount(), 1u);  // both round to 1.10
    for (int i = 0; i < 40; ++i) {
        // The pitches run from 0.50 to 1.28 in steps of 0.02, so each rounds to its own hundredth.
        // Step 25 is pitch 1.00 and needs no copy, and the others are enough to fill the store to
        // its limit.
        backend.Stop(backend.Play(*clip, 1.0f, 0.5f + 0.02f * static_cast<float>(i), false));
    }
    EXPECT_EQ(data->CopyCount(), static_cast<size_t>(engine::SdlClipData::MAX_PITCHED_COPIES));
}

TEST_F(SdlAudioBackendTest, AnUnreadableFileGivesNoClipAndAnErrorNamingIt) {
    engine_test::LogCapture errors(engine::LogLevel::Error);
    // The name ends in .wav but the content is plain text, so loading must fail on what is inside.
    auto clip = backend.LoadClip(engine_test::TestWav::WriteText("broken.wav", "not audio"));
    EXPECT_FALSE(clip);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("broken.wav"), std::string::npos);
}

}  // namespace
