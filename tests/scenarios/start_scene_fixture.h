#pragma once

// Plays the game's start scene headless, as a player would (GameFixture), from the bundled
// configuration unless a test points `configUrl` elsewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/ui/input_field.h"
#include "game/core/system_language.h"
#include "game_fixture.h"

namespace testing_support {

class StartSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Debug::SetEcho(false);
        logListener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
        SystemLanguage::SetOverride("English");
        configUrl = std::string("file://") + QUORVELL_CONTENT_DIR;
    }
    void TearDown() override {
        GameFixture::TearDown();
        SystemLanguage::SetOverride("");
        engine::Debug::OnMessage().RemoveListener(logListener);
        engine::Debug::SetEcho(true);
    }

    // Starts the game on the data folder, as a new process would.
    void Launch() {
        Stop();
        ResetMissionHolders();
        OpenServices();
        StartSceneSettings settings;
        settings.configUrl = configUrl;
        StartApplication(settings);
        app->GetWorld().Scenes().LoadSceneNow("Start");
    }
    // Presses and releases at the centre of the element at `path`, through the interface.
    void Tap(const std::string& path) { Press(path); }
    void Type(const std::string& path, const std::string& text) {
        auto* field = ComponentAt<engine::InputField>(path);
        ASSERT_NE(field, nullptr) << path;
        field->SetText(text);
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

    std::string configUrl;
    std::vector<std::string> logs;
    engine::ListenerId logListener = 0;
};

}  // namespace testing_support
