#pragma once

// The game headless as a player meets it: the embedded services on the files of a temporary
// data folder, the real scenes, presses routed through the interface like a finger's, and a
// restart that keeps the data folder. The start and main screen fixtures build on it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/support/mission_holders.h"
#include "services/analytics/embedded_analytics_service.h"
#include "services/auth/embedded_auth_service.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/temp_folder.h"

namespace testing_support {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetMissionHolders(); }
    void TearDown() override {
        Stop();
        ResetMissionHolders();
    }

    // Opens the settings and the embedded services on the data folder, as a new process does.
    void OpenServices() {
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        store = std::make_unique<services::EmbeddedDocumentStore>(folder.Path() / "quorvell.db");
        auth = std::make_unique<services::EmbeddedAuthService>(
            services::EmbeddedAuthService::InDataFolder(folder.Path()));
        analytics = std::make_unique<services::EmbeddedAnalyticsService>(
            folder.Path() / services::EmbeddedAnalyticsService::DEFAULT_FILE_NAME);
        services::DocumentStore::SetDefaultInstance(store.get());
        services::AuthService::SetDefaultInstance(auth.get());
        services::AnalyticsService::SetDefaultInstance(analytics.get());
    }
    // Starts the headless application with the game's scenes; `width` x `height` pixels are
    // drawn when `draw` is set.
    void StartApplication(const StartSceneSettings& settings, bool draw = false, int width = 540,
                          int height = 960) {
        engine::ApplicationOptions options;
        options.headless = true;
        options.offscreen = draw;
        options.width = width;
        options.height = height;
        app = std::make_unique<engine::Application>(options);
        app->Render().Sprites().SetContentRoot(QUORVELL_CONTENT_DIR);
        GameScenes::Register(app->GetWorld(), settings);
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
        auto* text = ComponentAt<engine::Text>(path);
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    template <class T>
    T* ComponentAt(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Presses and releases at the centre of the element at `path`, through the interface.
    void Press(const std::string& path) {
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

    TempFolder folder;
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    std::unique_ptr<services::EmbeddedAuthService> auth;
    std::unique_ptr<services::EmbeddedAnalyticsService> analytics;
    std::unique_ptr<engine::Application> app;
};

}  // namespace testing_support
