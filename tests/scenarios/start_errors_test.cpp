/*
 * Starts the game with data that cannot be fetched, then in a language that has no texts, and
 * checks which panel the player ends up on. Both tests change the fixture's defaults before
 * Launch, which is where configUrl goes into the settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/http/loopback_http_server.h"
#include "start_scene_fixture.h"

namespace {

constexpr const char* ERROR_PANEL = "Start Canvas/Error Panel";
constexpr const char* QUIT = "Start Canvas/Error Panel/Panel/Quit Button";

using StartErrors = testing_support::StartSceneFixture;

TEST_F(StartErrors, CheckAConfigurationAnswering404ShowsTheErrorPanelWhoseButtonQuits) {
    testing_support::LoopbackHttpServer server;
    // The texts do answer, so the missing data.json is the one failure. Both tables are empty, so
    // the panel's title cannot come from them.
    server.Serve("/cfg/localization.json", "{\"t\": {\"en\": {}, \"it\": {}}}");
    configUrl = server.Url("/cfg");  // data.json answers 404
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(ERROR_PANEL); }));
    EXPECT_EQ(TextOf("Start Canvas/Error Panel/Panel/Title"), "No connection");
    EXPECT_FALSE(Shown("Start Canvas/Login Panel"));
    EXPECT_FALSE(Shown("Start Canvas/Status"));
    ASSERT_TRUE(Shown(QUIT));
    Tap(QUIT);
    EXPECT_TRUE(app->IsQuitting());
}

TEST_F(StartErrors, CheckALanguageWithoutTextsStartsInEnglish) {
    SystemLanguage::SetOverride("German");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown("Start Canvas/Login Panel"); }));
    EXPECT_FALSE(Shown(ERROR_PANEL));
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
    EXPECT_EQ(TextOf("Start Canvas/Login Panel/Title"), "Welcome, pilot");
}

}  // namespace
