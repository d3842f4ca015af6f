#pragma once

// Opens the game's main screen headless (GameFixture) for a player whose record the test
// chooses: the bundled configuration held as if downloaded, the player signed in as a guest.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/debug.h"
#include "game/auth/auth_manager.h"
#include "game/core/app_data_parser.h"
#include "game/core/clock.h"
#include "game/core/data_manager.h"
#include "game/core/system_language.h"
#include "game/core/utils.h"
#include "game_fixture.h"

namespace testing_support {

class MainSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Debug::SetEcho(false);
        SystemLanguage::SetOverride("English");
        HoldConfiguration();
        user = Utils::NewUserData("Ada", "anonymous");
        user.lives = 5;
        user.moneyTotal = 150;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Clock::Reset();
        SystemLanguage::SetOverride("");
        engine::Debug::SetEcho(true);
    }

    static std::string ReadContent(const std::string& file) {
        std::ifstream in(std::filesystem::path(QUORVELL_CONTENT_DIR) / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void HoldConfiguration() {
        DataManager::ForgetAppData();
        DataManager::HoldLocalization(
            *AppDataParser::ParseLocalization(ReadContent("localization.json")).value);
        DataManager::HoldGameData(*AppDataParser::ParseGameData(ReadContent("data.json")).value);
    }

    // Starts the game on the data folder, as a new process would, with `user` signed in as a
    // guest and its record stored, and opens the main screen. `width` x `height` pixels are
    // drawn when `draw` is set.
    void Launch(bool draw = false, int width = 540, int height = 960) {
        Stop();
        OpenServices();
        if (!started) {
            PlayerPrefsManager::Initialize("English");  // a fresh install
        }
        started = true;
        StartApplication(StartSceneSettings{}, draw, width, height);
        // The guest of an earlier start is still signed in; a fresh install signs one in.
        bool ready = false;
        auth->WhenReady([&](const services::ServiceResult&) { ready = true; });
        ASSERT_TRUE(RunUntil([&] { return ready; }));
        if (auth->CurrentUser()) {
            AuthManager::CurrentUserId = auth->CurrentUser()->userId;
        } else {
            bool signedIn = false;
            auth->SignInAnonymously(
                [&](const services::ServiceResultOf<services::AuthUser>& result) {
                    ASSERT_TRUE(result.IsSucceeded());
                    AuthManager::CurrentUserId = result.Value().userId;
                    signedIn = true;
                });
            ASSERT_TRUE(RunUntil([&] { return signedIn; }));
        }
        AuthManager::CurrentUser = user;
        bool saved = false;
        Utils::SaveUserData(AuthManager::CurrentUserId, [&] { saved = true; });
        ASSERT_TRUE(RunUntil([&] { return saved; }));
        app->GetWorld().Scenes().LoadSceneNow("Main");
        app->RunFrame();
    }
    // Runs `seconds` of frames (the fixed headless frame time).
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            app->RunFrame();
        }
    }
    // Presses and releases at the centre of the shown element at `path`, then runs a frame.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path << " is not shown";
        Press(path);
        app->RunFrame();
    }

    Quorvell::Data::UserData user;
    bool started = false;
};

}  // namespace testing_support
