/*
 * Plays the game's effects and music on a silent backend and checks what arrives there. SetUp
 * stores the volumes, installs the audio system and loads the first of two scenes, whose builders
 * each add an audio manager and a music player. The tests then call the static AudioManager
 * functions or the players and usually run a frame before they look. State is read in two places:
 * the audio sources show what each effect was told to do, and the backend's voices and play count
 * show what really sounded.
 */
#include "game/presentation/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/player_prefs_manager.h"
#include "game/presentation/audio_player.h"
#include "game/presentation/game_audio.h"
#include "game/presentation/sound_library.h"
#include "game/presentation/sound_player.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

/// Every effect the game's code and its scenes play by name.
const std::vector<std::string> PLAYED_NAMES = {
    "switch",    "land",         "fuel",  "invisibility", "turbo",       "barrier",
    "bonus-add", "bonus-remove", "hit",   "popup-open",   "popup-close", "click",
    "fuel-low",  "explosion",    "alert", "cannon",       "missile",     "missile-explosion"};

/// Two scenes that each hold the game's audio manager and music, on the silent backend, with
/// the player's volumes stored in a temporary folder.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store comes first because the volumes below are written to it, and the volumes come
        // before the scene because the mixers are expected to stand at these levels once it is
        // loaded.
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        PlayerPrefsManager::SetMusicVolume(-20.0f);
        PlayerPrefsManager::SetSoundVolume(-6.0f);
        audio = &engine::AudioSystem::Install(world, std::make_unique<engine::NullAudioBackend>());
        // The audio system owns the backend from here on; this pointer only looks into it, to read
        // its voices and play count.
        backend = dynamic_cast<engine::NullAudioBackend*>(&audio->Backend());
        for (const char* name : {"Main", "Mission"}) {
            // The builder runs when its scene is loaded, not here. Each load appends a manager and
            // lets `music` point at the newest player.
            world.Scenes().RegisterScene(name, [this](engine::SceneBuild& build) {
                managers.push_back(GameAudio::AddAudioManager(build.GetScene()));
                music = GameAudio::AddMusicPlayer(build.GetScene());
            });
        }
        engine::Debug::SetEcho(false);
        // Listens before the first scene is loaded, so warnings from building it are collected
        // too.
        warningsId = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& text) {
                if (level == engine::LogLevel::Warning) {
                    warnings.push_back(text);
                }
            });
        world.Scenes().LoadSceneNow("Main");
        world.Frame(FRAME);
    }
    void TearDown() override {
        // The message event is shared by the whole program and the listener captures this fixture,
        // so it has to go before the fixture does.
        engine::Debug::OnMessage().RemoveListener(warningsId);
        engine::Debug::SetEcho(true);
        // Drops the static store, so that the next test does not start with settings from this
        // one's folder.
        PlayerPrefsManager::SetStore(nullptr);
    }

    Halbrenn::Audio::Sound& SoundNamed(const std::string& name) {
        const int index = AudioManager::IndexOf(name);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. A negative
        // index turns into a huge one in the cast below, and at() then throws instead of reading
        // outside the list.
        EXPECT_GE(index, 0) << name;
        return AudioManager::Instance->sounds.at(static_cast<std::size_t>(index));
    }
    engine::AudioSource& SourceOf(const std::string& name) {
        engine::AudioSource* source = SoundNamed(name).source.Get();
        EXPECT_NE(source, nullptr) << name;
        return *source;
    }
    // Matches by the clip's name and counts each voice, so an effect that overlaps itself gives 2.
    int VoicesOf(const std::string& clipName) const {
        int count = 0;
        for (const auto& voice : backend->Voices()) {
            count += voice.clipName == clipName ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the world that
    // may still use its settings.
    testing_support::TempFolder folder;
    engine::World world;
    engine::AudioSystem* audio = nullptr;
    engine::NullAudioBackend* backend = nullptr;
    // Gets an entry from each scene build, including a manager that has since removed itself. Use
    // it for counting; a pointer in it may no longer be valid.
    std::vector<AudioManager*> managers;
    AudioPlayer* music = nullptr;
    std::vector<std::string> warnings;
    engine::ListenerId warningsId = 0;
};

TEST_F(AudioManagerTest, CheckEveryPlayedNameHasAMadeSoundWithASourceOfItsOwn) {
    ASSERT_NE(AudioManager::Instance, nullptr);
    engine::GameObject& owner = AudioManager::Instance->GetGameObject();
    for (const std::string& name : PLAYED_NAMES) {
        Halbrenn::Audio::Sound& sound = SoundNamed(name);
        // The clip is dereferenced below, so a missing one ends the test here.
        ASSERT_TRUE(sound.clip) << name << " has no file in " << SoundLibrary::Folder();
        EXPECT_GT(sound.clip->Length(), 0.03f) << name;
        EXPECT_LT(sound.clip->Length(), 2.0f) << name << " is an effect, not a track";
        EXPECT_NE(owner.Find("SE_" + name), nullptr) << name;
        EXPECT_EQ(SourceOf(name).Clip(), sound.clip) << name;
        // Effects leave through the effects mixer, which keeps their level apart from that of the
        // music.
        EXPECT_EQ(SourceOf(name).OutputAudioMixerGroup(), &GameAudio::SeMixer(*audio).Master())
            << name;
    }
    EXPECT_LE(AudioManager::Instance->sounds.size(), AudioManager::MAX_SOUNDS);
    for (const std::string& name : SoundLibrary::SourceClips()) {
        EXPECT_TRUE(SoundLibrary::Clip(*audio, name)) << name;
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AudioManagerTest, CheckEachPlayRestartsTheEffectWithAFreshPitchInsideItsBand) {
    Halbrenn::Audio::Sound& land = SoundNamed("land");
    land.pitch = 1.0f;
    // The variance is the full width of the band: 1.0 with 0.2 gives 1.0 ± 0.1, hence the limits
    // 0.9 and 1.1 below. SoundNamed returns a reference, so these values change the manager's own
    // entry.
    land.pitchVariance = 0.2f;
    std::set<float> pitches;
    const int before = backend->PlayCount();
    for (int i = 0; i < 40; ++i) {
        AudioManager::PlaySound("land");
        world.Frame(FRAME);
        const float pitch = SourceOf("land").Pitch();
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
        pitches.insert(pitch);
        EXPECT_EQ(VoicesOf("land"), 1) << "a new play stops the one before";
    }
    EXPECT_EQ(backend->PlayCount() - before, 40);
    // Shows that the pitch really varies; a fixed pitch inside the band would pass the limits
    // above but leave a single entry in the set.
    EXPECT_GT(pitches.size(), 10u);

    // A given pitch is taken as it is; with the playing check a running play goes on.
    AudioManager::PlaySound("land", 0.0f, true, 1.5f);
    world.Frame(FRAME);
    EXPECT_FLOAT_EQ(SourceOf("land").Pitch(), 1.5f);
    // Still 40: the new pitch reached the running voice without a restart.
    EXPECT_EQ(backend->PlayCount() - before, 40);
    // The same effect by its index, now without the playing check, so it starts afresh and the
    // count rises to 41.
    AudioManager::PlaySound(AudioManager::IndexOf("land"), 0.0f, false, 0.8f);
    world.Frame(FRAME);
    EXPECT_EQ(backend->PlayCount() - before, 41);
    EXPECT_FLOAT_EQ(SourceOf("land").Pitch(), 0.8f);
}

TEST_F(AudioManagerTest, CheckStopSoundStopsOneEffectByNameOrAllWithoutOne) {
    for (const char* name : {"land", "switch", "hit"}) {
        AudioManager::PlaySound(name);
    }
    world.Frame(FRAME);
    // The other two effects have to survive this call, which is why three were started.
    AudioManager::StopSound("switch");
    EXPECT_TRUE(SourceOf("land").IsPlaying());
    EXPECT_FALSE(SourceOf("switch").IsPlaying());
    EXPECT_TRUE(SourceOf("hit").IsPlaying());
    AudioManager::StopSound();
    EXPECT_FALSE(SourceOf("land").IsPlaying());
    EXPECT_FALSE(SourceOf("hit").IsPlaying());
    // The sources report the stop at once; the voices are counted after a frame has passed it on
    // to the backend.
    world.Frame(FRAME);
    EXPECT_EQ(VoicesOf("land") + VoicesOf("hit"), 0);
}

TEST_F(AudioManagerTest, CheckAnUnknownNameIsReportedAndPlaysNothing) {
    const int before = backend->PlayCount();
    AudioManager::PlaySound("thunder");
    // An index past the end of the list is caught in the same way as an unknown name, but with a
    // message of its own.
    AudioManager::PlaySound(999);
    world.Frame(FRAME);
    EXPECT_EQ(backend->PlayCount(), before);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "AudioManager: Sound thunder not found in its list.");
    EXPECT_EQ(warnings[1], "AudioManager: Sound number 999 not found in its list.");
}

TEST_F(AudioManagerTest, CheckALaterSceneKeepsTheFirstManagerAndItsSources) {
    AudioManager* first = AudioManager::Instance;
    // Keeps the address, to show later that the source is the same object and not a new one for
    // the same effect.
    engine::AudioSource* landSource = &SourceOf("land");
    world.Scenes().LoadSceneNow("Mission");
    // Two frames let the second scene's manager remove itself before the remaining ones are
    // counted.
    world.Frame(FRAME);
    world.Frame(FRAME);
    // The second builder did add a manager, so the single live one found below is the result of a
    // removal.
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_EQ(AudioManager::Instance, first);
    EXPECT_EQ(&SourceOf("land"), landSource);
    // One child per effect. A second set of sources under the surviving manager would double the
    // number.
    EXPECT_EQ(static_cast<std::size_t>(first->GetTransform().ChildCount()),
              SoundLibrary::Effects().size());
    std::vector<AudioManager*> live;
    // Searches each loaded scene, because the surviving manager need not be in the active one.
    for (engine::Scene* scene : world.Scenes().LoadedScenes()) {
        for (AudioManager* manager : scene->FindObjectsOfType<AudioManager>()) {
            live.push_back(manager);
        }
    }
    EXPECT_EQ(live, std::vector<AudioManager*>{first}) << "the scene's copy removed itself";
    AudioManager::PlaySound("switch");
    world.Frame(FRAME);
    EXPECT_EQ(VoicesOf("switch"), 1);
}

TEST_F(AudioManagerTest, CheckTheMusicLoopsAtTheStoredVolume) {
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->audioSource, nullptr);
    EXPECT_TRUE(music->audioSource->IsPlaying());
    EXPECT_TRUE(music->audioSource->Loop());
    float level = 0.0f;
    ASSERT_TRUE(GameAudio::BgmMixer(*audio).GetFloat(engine::AudioMixer::VOLUME, level));
    EXPECT_FLOAT_EQ(level, -20.0f);
    ASSERT_TRUE(GameAudio::SeMixer(*audio).GetFloat(engine::AudioMixer::VOLUME, level));
    EXPECT_FLOAT_EQ(level, -6.0f);
    // An ASSERT, as the checks in the loop below would pass unnoticed if no voice were called
    // "music".
    ASSERT_EQ(VoicesOf("music"), 1);
    for (const auto& voice : backend->Voices()) {
        if (voice.clipName == "music") {
            // On the usual amplitude scale, 10^(dB/20), a level of -20 dB is a gain of 0.1.
            EXPECT_NEAR(voice.gain, engine::AudioMixerGroup::DecibelsToGain(-20.0f), 1e-4f);
            EXPECT_TRUE(voice.loop);
            // Longer than any effect, which the first test limits to under 2 s.
            EXPECT_GT(voice.length, 8.0f);
        }
    }
    // The effects go through their own mixer at its level.
    AudioManager::PlaySound("click");
    world.Frame(FRAME);
    // The sound's own volume multiplied by the mixer's gain, about 0.5 at -6 dB. The music's -20
    // dB plays no part.
    EXPECT_NEAR(SourceOf("click").EffectiveGain(),
                SoundNamed("click").volume * engine::AudioMixerGroup::DecibelsToGain(-6.0f), 1e-4f);
}

TEST_F(AudioManagerTest, CheckASoundPlayerPlaysItsEffectsWhenShownAndHidden) {
    engine::GameObject* panel =
        world.Scenes().ActiveScene()->CreateGameObject("Panel", nullptr, false);
    auto* player = panel->AddComponent<SoundPlayer>();
    player->soundOnEnable = "popup-open";
    player->soundOnDisable = "popup-close";
    panel->SetActive(true);
    world.Frame(FRAME);
    EXPECT_TRUE(SourceOf("popup-open").IsPlaying());
    EXPECT_FALSE(SourceOf("popup-close").IsPlaying());
    panel->SetActive(false);
    world.Frame(FRAME);
    // Sounds although the panel is now inactive, because the source belongs to the audio manager
    // and not to the panel.
    EXPECT_TRUE(SourceOf("popup-close").IsPlaying());
}

TEST_F(AudioManagerTest, CheckAnAudioPlayerLoopsOnlyMusicAndTakesOnlyRealTracks) {
    auto list = std::make_shared<Halbrenn::Audio::ScriptableAudioList>();
    // Borrows two clips that the manager has already loaded; any valid clips would do.
    list->tracks = {SoundNamed("land").clip, SoundNamed("switch").clip};
    engine::GameObject* object =
        world.Scenes().ActiveScene()->CreateGameObject("Jingles", nullptr, false);
    auto* player = object->AddComponent<AudioPlayer>();
    player->audioList = list;
    object->SetActive(true);
    world.Frame(FRAME);
    ASSERT_NE(player->audioSource, nullptr);
    EXPECT_FALSE(player->audioSource->IsPlaying()) << "it plays only when asked";

    player->SetClip(1);
    EXPECT_EQ(player->audioSource->Clip(), list->tracks[1]);
    // The list holds tracks 0 and 1. One below, one past the end and one far outside are all
    // ignored, and the clip chosen before stays.
    for (int missing : {-1, 2, 40}) {
        player->SetClip(missing);
        EXPECT_EQ(player->audioSource->Clip(), list->tracks[1]) << missing;
    }
    player->PlayAudio();
    world.Frame(FRAME);
    EXPECT_TRUE(player->audioSource->IsPlaying());
    EXPECT_FALSE(player->audioSource->Loop()) << "only music loops";
}

}  // namespace
