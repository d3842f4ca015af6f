#pragma once

// Opens the game's main screen headless for a player whose record the test chooses: the real
// scenes on the embedded services in a temporary data folder, the bundled configuration held
// as if downloaded, the player signed in as a guest, presses routed through the interface like
// a finger's, and a restart that keeps the data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/app_data_parser.h"
#include "game/core/clock.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"
#include "game/core/utils.h"
#include "game/scenes/game_scenes.h"
#include "services/auth/embedded_auth_service.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/temp_folder.h"

namespace testing_support {

class MainSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        SystemLanguage::SetOverride("English");
        HoldConfiguration();
        user = Utils::NewUserData("Ada", "anonymous");
        user.lives = 5;
        user.moneyTotal = 150;
    }
    void TearDown() override {
        Stop();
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
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        if (!started) {
            PlayerPrefsManager::Initialize("English");  // a fresh install
        }
        started = true;
        store = std::make_unique<services::EmbeddedDocumentStore>(folder.Path() / "quorvell.db");
        auth = std::make_unique<services::EmbeddedAuthService>(
            services::EmbeddedAuthService::InDataFolder(folder.Path()));
        services::DocumentStore::SetDefaultInstance(store.get());
        services::AuthService::SetDefaultInstance(auth.get());
        engine::ApplicationOptions options;
        options.headless = true;
        options.offscreen = draw;
        options.width = width;
        options.height = height;
        app = std::make_unique<engine::Application>(options);
        app->Render().Sprites().SetContentRoot(QUORVELL_CONTENT_DIR);
        GameScenes::Register(app->GetWorld(), StartSceneSettings{});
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
    void Stop() {
        app.reset();
        services::AuthService::SetDefaultInstance(nullptr);
        services::DocumentStore::SetDefaultInstance(nullptr);
        auth.reset();
        store.reset();
        PlayerPrefsManager::SetStore(nullptr);
    }

    // Runs frames, with a little real time for the services' workers, until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            app->RunFrame();
        }
        return done();
    }
    // Runs `seconds` of frames (the fixed headless frame time).
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            app->RunFrame();
        }
    }
    std::string ActiveScene() const { return app->GetWorld().Scenes().ActiveSceneName(); }
    engine::GameObject* Find(const std::string& path) const {
        engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* object = Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    template <class T>
    T* ComponentAt(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Presses and releases at the centre of the element at `path`, through the interface.
    void Tap(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not shown";
        auto* rect = object->GetComponent<engine::RectTransform>();
        rect->RootCanvas()->UpdateLayout();
        engine::PointerEvent event;
        event.position = rect->ScreenPosition();
        event.phase = engine::PointerPhase::Down;
        engine::EventSystem::Of(app->GetWorld()).OnPointerEvent(event);
        event.phase = engine::PointerPhase::Up;
        engine::EventSystem::Of(app->GetWorld()).OnPointerEvent(event);
        app->RunFrame();
    }

    TempFolder folder;
    Quorvell::Data::UserData user;
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    std::unique_ptr<services::EmbeddedAuthService> auth;
    std::unique_ptr<engine::Application> app;
    bool started = false;
};

}  // namespace testing_support
