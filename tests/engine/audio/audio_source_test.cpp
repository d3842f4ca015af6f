/*
 * Drives audio sources through whole world frames and checks what reaches a null backend, whose
 * list of voices and count of plays stand in for audible sound. A source asks the audio system to
 * start voices, the frames move them on, and a voice's end shows up as IsPlaying turning false.
 * Delays and clip lengths are counted in quarter-second frames. The last tests cover a world
 * without an audio system and a device that fails to open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/audio/test_wav.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/log_capture.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;

// Quarter-second frames add up without rounding, so clip ends land exactly on frame ends.
constexpr float FRAME = 0.25f;

// Gives each test a world with one loaded scene, an audio system on the null backend, and a
// one-second clip, which lasts exactly four frames at pitch 1.
class AudioSourceTest : public ::testing::Test {
protected:
    // The scene must be registered and loaded before ActiveScene is asked for it. The cast gives
    // access to the voice list and play count that the tests read.
    void SetUp() override {
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        audio = &AudioSystem::Install(world, std::make_unique<NullAudioBackend>());
        backend = dynamic_cast<NullAudioBackend*>(&audio->Backend());
        clip = audio->LoadClip(engine_test::TestWav::WriteTone("one-second.wav", 1.0f));
        ASSERT_TRUE(backend);
        ASSERT_TRUE(clip);
    }
    // The object is already active or inactive when the component is added, so passing false for
    // active lets a test decide when the source wakes.
    AudioSource* MakeSource(bool active = true, bool playOnAwake = false) {
        engine::GameObject* object = scene->CreateGameObject("SE_land", nullptr, active);
        return object->AddComponent<AudioSource>(clip, playOnAwake);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    engine::World world;
    engine::Scene* scene = nullptr;
    AudioSystem* audio = nullptr;
    NullAudioBackend* backend = nullptr;
    // Members are destroyed in reverse order, so this reference to the clip is dropped before the
    // world goes away.
    engine::AudioClipPtr clip;
};

TEST_F(AudioSourceTest, ClipsLoadOnceWithTheirNameAndLength) {
    EXPECT_EQ(clip->Name(), "one-second");
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    // The second load must return the very same clip, not an equal copy.
    EXPECT_EQ(audio->LoadClip(engine_test::TestWav::PathOf("one-second.wav")), clip);
    engine_test::LogCapture errors(engine::LogLevel::Error);
    EXPECT_FALSE(audio->LoadClip(engine_test::TestWav::PathOf("absent.wav")));
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("absent.wav"), std::string::npos);
}

TEST_F(AudioSourceTest, AMixerVolumeOfMinusEightySilencesAndZeroDecibelsPlaysAtFullLevel) {
    engine::AudioMixer& mixer = audio->CreateMixer("Effects");
    EXPECT_EQ(&audio->CreateMixer("Effects"), &mixer);
    AudioSource* source = MakeSource();
    source->SetOutputAudioMixerGroup(&mixer.AddGroup("Sound"));
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(backend->Voices().size(), 1u);
    engine::VoiceId voice = backend->Voices()[0].id;
    EXPECT_EQ(backend->VoiceGain(voice), 1.0f);

    struct Step {
        float decibels;
        float volume;
        float gain;
    };
    // The voice's gain is the mixer's gain times the source's volume, capped at 1. So -6.0206 dB
    // (0.5) with volume 0.5 gives 0.25, while 12 dB, a gain of about 4, still arrives as 1.
    const Step steps[] = {{-80.0f, 1.0f, 0.0f},
                          {0.0f, 1.0f, 1.0f},
                          {-6.0206f, 0.5f, 0.25f},
                          {-120.0f, 1.0f, 0.0f},
                          {12.0f, 1.0f, 1.0f}};
    for (const Step& s : steps) {
        mixer.SetFloat("Volume", s.decibels);
        source->SetVolume(s.volume);
        // A frame runs before the gain is read, so the new levels have had a chance to reach the
        // voice that is already playing.
        Frames(1);
        EXPECT_NEAR(backend->VoiceGain(voice), s.gain, 1e-4f) << s.decibels << " dB";
        EXPECT_TRUE(source->IsPlaying()) << "a silenced source still plays";
    }
}

TEST_F(AudioSourceTest, APlayingSourceStopsAfterItsClipsLengthAtItsPitchUnlessItLoops) {
    struct Case {
        bool loop;
        float pitch;
        int framesStillPlaying;
    };
    // At pitch 1 the clip fills four frames, so it still plays after three and has ended after the
    // fourth. Pitch 2 halves that to two frames. The looping case runs 12 frames, three full
    // lengths.
    const Case cases[] = {{false, 1.0f, 3}, {false, 2.0f, 1}, {true, 1.0f, 12}};
    for (const Case& c : cases) {
        AudioSource* source = MakeSource();
        source->SetLoop(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        ASSERT_FALSE(backend->Voices().empty());
        EXPECT_EQ(backend->Voices().back().pitch, c.pitch);
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(source->IsPlaying()) << "loop " << c.loop << " pitch " << c.pitch;
        Frames(1);
        EXPECT_EQ(source->IsPlaying(), c.loop) << "loop " << c.loop << " pitch " << c.pitch;
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
        // Stop must remove the voice; the next case relies on an empty list to find its own voice
        // at the back.
        EXPECT_TRUE(backend->Voices().empty());
    }
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelayInRealTimeEvenWhenGameTimeStands) {
    AudioSource* source = MakeSource();
    // Game time stands still from here on, yet the delay and the clip must both advance.
    engine::Time::SetTimeScale(0.0f);
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->IsPlaying());  // waiting counts as playing
    // The half-second delay takes two frames: nothing has started after the first, and the clip
    // starts by the end of the second. It then needs four more frames, so it is still playing
    // after three of them.
    Frames(1);
    EXPECT_EQ(backend->PlayCount(), 0);
    Frames(1);
    EXPECT_EQ(backend->PlayCount(), 1);
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayDelayed(1.0f);
    source->Stop();  // a waiting play is cancelled too
    // Eight frames are two seconds, twice the cancelled delay, and the play count must still be 1
    // from the first part.
    Frames(8);
    EXPECT_EQ(backend->PlayCount(), 1);
}

TEST_F(AudioSourceTest, ASourceThatPlaysOnAwakePlaysEachTimeItIsActivatedAndStopsWhenHidden) {
    // Both objects start inactive, so even the source that plays on awake must stay silent until
    // it is activated.
    AudioSource* source = MakeSource(false, true);
    AudioSource* quiet = MakeSource(false, false);
    EXPECT_EQ(backend->PlayCount(), 0);
    source->GetGameObject().SetActive(true);
    quiet->GetGameObject().SetActive(true);
    EXPECT_EQ(backend->PlayCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(backend->Voices().empty());
    // Hiding ended the voice for good: activating again starts a second play instead of resuming
    // the first.
    source->GetGameObject().SetActive(true);
    EXPECT_EQ(backend->PlayCount(), 2);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndOneShotsPlayOnTopUntilStopped) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.8f);
    source->Play();
    Frames(2);
    // Playing again replaces the source's own voice. There is still one voice, back at position 0
    // instead of the 0.5 seconds already played.
    source->Play();
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_EQ(backend->Voices()[0].position, 0.0);
    source->PlayOneShot(clip, 0.5f);
    ASSERT_EQ(backend->Voices().size(), 2u);
    // A one-shot's own scale multiplies the source's volume: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(backend->Voices()[1].gain, 0.4f);
    EXPECT_FALSE(backend->Voices()[1].loop);
    source->Stop();
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, APausedSourceHoldsItsPlaceAndPlaysOnAfterUnPause) {
    AudioSource* source = MakeSource();
    source->Play();
    Frames(1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Eight frames are twice the clip's length, so a voice that kept running while paused would be
    // gone by now.
    Frames(8);
    EXPECT_EQ(backend->Voices().size(), 1u);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // One frame was played before the pause, so two more reach 0.75 seconds and the third ends the
    // clip.
    Frames(2);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayAndSaysWhy) {
    AudioSource* source = MakeSource(false);
    engine_test::LogCapture warnings(engine::LogLevel::Warning);
    source->Play();
    EXPECT_EQ(backend->PlayCount(), 0);
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_NE(warnings.Lines()[0].find("SE_land"), std::string::npos);
}

TEST(AudioSystemTest, WithoutAnAudioSystemASourcePlaysNothingAndTheErrorSaysWhatToDo) {
    engine::World world;
    world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Test");
    auto* source =
        world.Scenes().ActiveScene()->CreateGameObject("Music")->AddComponent<AudioSource>();
    engine_test::LogCapture errors(engine::LogLevel::Error);
    source->Play();
    // The second call must not log again, which keeps a game without sound from repeating the same
    // error.
    source->Play();
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("AudioSystem::Install"), std::string::npos);
    EXPECT_FALSE(source->IsPlaying());
}

// A sound device that is not there.
class MissingDeviceBackend : public NullAudioBackend {
public:
    // Fails just the opening and inherits the rest from the null backend; the distinct name below
    // shows whether this backend was kept or replaced.
    bool Open(std::string& error) override {
        error = "no such device";
        return false;
    }
    std::string Name() const override { return "missing"; }
};

TEST(AudioSystemTest, ABackendThatCannotOpenFallsBackToTheNullBackendWithAWarning) {
    engine::World world;
    engine_test::LogCapture warnings(engine::LogLevel::Warning);
    AudioSystem& audio = AudioSystem::Install(world, std::make_unique<MissingDeviceBackend>());
    EXPECT_EQ(audio.Backend().Name(), "null");
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_NE(warnings.Lines()[0].find("no such device"), std::string::npos);
    // Installing again on the same world returns the existing system, even when no backend is
    // passed.
    EXPECT_EQ(&AudioSystem::Install(world, nullptr), &audio);
    EXPECT_EQ(AudioSystem::Current(), &audio);
}

}  // namespace
