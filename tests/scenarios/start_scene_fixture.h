#pragma once

// Plays the game's start scene headless, as a player would: the embedded services on the files
// of a temporary data folder, the real scenes, presses routed through the interface like a
// finger's, and a restart that keeps the data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"
#include "game/scenes/game_scenes.h"
#include "services/analytics/embedded_analytics_service.h"
#include "services/auth/embedded_auth_service.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/temp_folder.h"

namespace testing_support {

class StartSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        logListener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
        SystemLanguage::SetOverride("English");
        configUrl = std::string("file://") + QUORVELL_CONTENT_DIR;
    }
    void TearDown() override {
        Stop();
        SystemLanguage::SetOverride("");
        engine::Debug::OnMessage().RemoveListener(logListener);
        engine::Debug::SetEcho(true);
    }

    // Starts the game on the data folder, as a new process would.
    void Launch() {
        Stop();
        DataManager::ForgetAppData();
        AuthManager::CurrentUser = {};
        AuthManager::CurrentUserId.clear();
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        store = std::make_unique<services::EmbeddedDocumentStore>(folder.Path() / "quorvell.db");
        auth = std::make_unique<services::EmbeddedAuthService>(
            services::EmbeddedAuthService::InDataFolder(folder.Path()));
        analytics = std::make_unique<services::EmbeddedAnalyticsService>(
            folder.Path() / services::EmbeddedAnalyticsService::DEFAULT_FILE_NAME);
        services::DocumentStore::SetDefaultInstance(store.get());
        services::AuthService::SetDefaultInstance(auth.get());
        services::AnalyticsService::SetDefaultInstance(analytics.get());
        engine::ApplicationOptions options;
        options.headless = true;
        options.offscreen = false;
        app = std::make_unique<engine::Application>(options);
        app->Render().Sprites().SetContentRoot(QUORVELL_CONTENT_DIR);
        StartSceneSettings settings;
        settings.configUrl = configUrl;
        GameScenes::Register(app->GetWorld(), settings);
        app->GetWorld().Scenes().LoadSceneNow("Start");
    }
    // Ends the game (the process would end here).
    void Stop() {
        app.reset();
        services::AnalyticsService::SetDefaultInstance(nullptr);
        services::AuthService::SetDefaultInstance(nullptr);
        services::DocumentStore::SetDefaultInstance(nullptr);
        analytics.reset();
        auth.reset();
        store.reset();
        PlayerPrefsManager::SetStore(nullptr);
    }

    // Runs frames, with a little real time for the services' workers, until `done` holds;
    // `each` runs after every frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000,
                  const std::function<void()>& each = {}) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            app->RunFrame();
            if (each) {
                each();
            }
        }
        return done();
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
    // Presses and releases at the centre of the element at `path`, through the interface.
    void Tap(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* rect = object->GetComponent<engine::RectTransform>();
        rect->RootCanvas()->UpdateLayout();
        engine::PointerEvent event;
        event.position = rect->ScreenPosition();
        event.phase = engine::PointerPhase::Down;
        engine::EventSystem::Of(app->GetWorld()).OnPointerEvent(event);
        event.phase = engine::PointerPhase::Up;
        engine::EventSystem::Of(app->GetWorld()).OnPointerEvent(event);
    }
    void Type(const std::string& path, const std::string& text) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::InputField>()->SetText(text);
    }
    // Every file of the data folder, read whole.
    std::string DataFolderBytes() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                all += bytes.str();
            }
        }
        return all;
    }

    TempFolder folder;
    std::string configUrl;
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    std::unique_ptr<services::EmbeddedAuthService> auth;
    std::unique_ptr<services::EmbeddedAnalyticsService> analytics;
    std::unique_ptr<engine::Application> app;
    std::vector<std::string> logs;
    engine::ListenerId logListener = 0;
};

}  // namespace testing_support
