/*
 * Sets up and clears away all that a sign-in test needs, so that tests do not affect each other
 * through the global state the game code uses. SetUp installs the stores, the service and the
 * configuration; Load then builds the scene, and a test has to call it before it uses the manager
 * or the panels. RunUntil moves the world forward while store and service answers come in. Events
 * and log lines are collected in the counters and lists at the end of the class.
 */
#pragma once

// A headless world with the embedded document store in a temporary folder, a scripted
// authentication service, the shipped configuration held, and a small sign-in scene: the login
// panel with its three sign-in buttons, the loader and an AuthManager counting its events.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/auth/auth_manager.h"
#include "game/core/app_data_parser.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"
#include "game/support/mission_holders.h"
#include "scripted_auth_service.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/temp_folder.h"

namespace testing_support {

class SignInFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Errors go to one list and lines of every other level to the other, so the warnings list
        // holds more than warnings if something logs at a lower level.
        logListener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& line) {
                (level == engine::LogLevel::Error ? errors : warnings).push_back(line);
            });
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        // Fixes the language, so the locale a test expects does not depend on the machine it runs
        // on.
        SystemLanguage::SetOverride("English");
        testing_support::ResetMissionHolders();
        std::ifstream in(std::string(QUORVELL_CONTENT_DIR) + "/data.json");
        std::stringstream text;
        text << in.rdbuf();
        DataManager::HoldGameData(*AppDataParser::ParseGameData(text.str()).value);
        store = std::make_unique<services::EmbeddedDocumentStore>(folder.Path() / "quorvell.db");
        // The game code reaches the store and the service through these global pointers, which do
        // not own them; TearDown clears them before the objects go away.
        services::DocumentStore::SetDefaultInstance(store.get());
        services::AuthService::SetDefaultInstance(&auth);
    }
    void TearDown() override {
        // The scene goes first, while the services its components may still use are in place. The
        // global pointers are cleared next, and only then is the store closed, so none of them is
        // left pointing to a destroyed object.
        world.Scenes().UnloadAll();
        services::AuthService::SetDefaultInstance(nullptr);
        services::DocumentStore::SetDefaultInstance(nullptr);
        store.reset();
        testing_support::ResetMissionHolders();
        SystemLanguage::SetOverride("");
        PlayerPrefsManager::SetStore(nullptr);
        // The listener holds a pointer to this fixture while the log event outlives it, so it has
        // to be removed.
        engine::Debug::OnMessage().RemoveListener(logListener);
        engine::Debug::SetEcho(true);
    }

    // Builds and loads the sign-in scene.
    void Load() {
        // The builder runs when the scene is loaded. Each load points the members to new objects,
        // but the counters and lists keep their contents.
        world.Scenes().RegisterScene("Start", [this](engine::SceneBuild& build) {
            engine::Scene& scene = build.GetScene();
            // The panels, the buttons and the loader start hidden, so finding one shown means that
            // something switched it on during the test.
            loginPanel = scene.CreateGameObject("Login Panel", nullptr, false);
            wrapper = scene.CreateGameObject("Buttons", loginPanel);
            for (const char* name : {"Anonymous", "Games Platform", "Email"}) {
                scene.CreateGameObject(name, wrapper, false);
            }
            emailPanel = scene.CreateGameObject("Email Panel", nullptr, false);
            loader = scene.CreateGameObject("Loader", nullptr, false);
            engine::GameObject* holder = scene.CreateGameObject("Auth");
            manager = holder->AddComponent<AuthManager>();
            manager->loginPanel = loginPanel;
            manager->emailPasswordPanel = emailPanel;
            manager->loader = loader;
            manager->signinButtonsWrapper = wrapper;
            manager->onUserLoaded.AddListener([this] {
                ++loaded;
                livesWhenLoaded = AuthManager::CurrentUser.lives;
            });
            manager->onCancelled.AddListener([this] { ++cancelled; });
            manager->onFaulted.AddListener(
                [this](std::string message) { faults.push_back(message); });
        });
        world.Scenes().LoadSceneNow("Start");
    }

    // Runs frames (with a little real time for the store's worker) until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is tested before each frame, so no frame runs if it already holds, and
        // once more at the end, so a change in the last frame still counts. It should therefore
        // have no side effects. The default of 2000 frames waits at least one second of real time
        // while about 33 seconds pass in the world.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            world.Frame(FRAME);
        }
        return done();
    }
    void RunFrames(int count) {
        // The condition never holds, so exactly this many frames are run.
        RunUntil([] { return false; }, count);
    }

    // Writes a user document and waits until it is stored.
    void StoreUser(const std::string& id, const Quorvell::Data::UserData& user) {
        // The callback writes to this local variable, so the function must not return before the
        // answer is in; the wait below sees to that.
        bool done = false;
        store->Collection("users").Document(id).Set(
            user, [&done](const services::ServiceResult&) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    // Reads a user document back; nothing when there is none.
    std::optional<Quorvell::Data::UserData> StoredUser(const std::string& id) {
        // The outer optional tells whether the answer has arrived, the inner one whether there was
        // a document. One level would not do, since a missing document would look like an answer
        // still on its way.
        std::optional<std::optional<Quorvell::Data::UserData>> found;
        store->Collection("users").Document(id).Get(
            [&found](const services::ServiceResultOf<services::DocumentSnapshot>& result) {
                // Marks the answer as arrived with nothing in it; a failed read and a missing
                // document both stay that way.
                found.emplace();
                if (result.IsSucceeded() && result.Value().Exists()) {
                    *found = result.Value().ConvertTo<Quorvell::Data::UserData>();
                }
            });
        EXPECT_TRUE(RunUntil([&] { return found.has_value(); }));
        return found ? *found : std::nullopt;
    }
    // The index follows the order in which Load creates the buttons: 0 is Anonymous, 1 Games
    // Platform and 2 Email. Other values are out of range.
    bool ButtonShown(int index) const {
        return wrapper->Children()[static_cast<size_t>(index)]->ActiveSelf();
    }

    // Declared before the store, so it is destroyed after it and the database file keeps its
    // folder for as long as the store exists.
    TempFolder folder;
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    ScriptedAuthService auth;
    engine::World world;
    AuthManager* manager = nullptr;
    engine::GameObject* loginPanel = nullptr;
    engine::GameObject* wrapper = nullptr;
    engine::GameObject* emailPanel = nullptr;
    engine::GameObject* loader = nullptr;
    int loaded = 0;
    int livesWhenLoaded = -1;
    int cancelled = 0;
    std::vector<std::string> faults;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    engine::ListenerId logListener = 0;
};

}  // namespace testing_support
