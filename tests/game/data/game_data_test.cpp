/*
 * Checks how the game configuration is read from JSON into nested records, searched, and written
 * back. Text enters through FromJsonText, which fills the records or throws a DataError naming the
 * path of the wrongly shaped value. ConfigLookup then works on the loaded records, and its Find
 * functions give null when nothing matches. Several tests share the kWithExtraKeys text, so a
 * change to it can affect all of them. The last tests cover the localized texts, which are found
 * by locale and then by key.
 */
#include "game/data/game_data.h"

#include <gtest/gtest.h>

#include "game/data/config_lookup.h"
#include "game/data/data_error.h"
#include "game/data/localization_data.h"

namespace {

using nlohmann::json;
using Quorvell::Data::ConfigLookup;
using Quorvell::Data::DataError;
using Quorvell::Data::DateTime;
using Quorvell::Data::EditorObjectData;
using Quorvell::Data::GameData;
using Quorvell::Data::LocalizationData;
using Quorvell::Data::PanelData;
using Quorvell::Data::SpaceshipData;
using Quorvell::Data::Vector2;

// Gives the DataError message of reading the text, or "" when it reads. Input that is wrongly
// accepted therefore fails both the equality checks and the find checks below. Exceptions of other
// types are not caught here, so they fail the calling test instead of passing as a message.
std::string ErrorOf(std::string_view text) {
    try {
        GameData::FromJsonText(text);
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

// A data.json with an undeclared key in every record.
constexpr const char* kWithExtraKeys = R"({
  "version": 7,
  "main": {"daysToRechargeLives": 0.5, "maxLevelLoadingAttempts": 3, "livesMax": 5,
           "signinMethods": [0, 2], "moneyAtStart": 100, "theme": "dark",
           "rewards": [{"name": "r0", "medals": 0, "money": 0, "bonus": true}]},
  "mission": {"landings": 3, "difficulty": "hard",
    "spaceship": {"speed": 4, "scale": [0.9], "startingPosition": [0, -11],
                  "targetDistance": 0.1, "initialMove": 3, "bonusesMax": 3, "colour": "red",
                  "fuel": {"total": 1000, "fuelOnLanding": 20, "consumption": 5, "lowLevel": 250,
                           "octane": 98}},
    "bonusSettings": [{"id": "fuel", "quantity": 2, "price": 40, "increment": 30, "icon": "f"}],
    "objectsSettings": [{"id": "gate", "alertTime": 1.5, "normalColor": "#FF0000", "glow": 1}],
    "trainingMessages": [{"flows": [[{"text": "k", "voice": "v"}]], "music": "m"}]},
  "editor": {"pathPointsMax": 5, "grid": true,
    "rewards": [{"name": "publish", "medals": 5, "money": 60}],
    "objects": [{"type": "planet", "max": 1, "scale": [150], "hint": "x"}],
    "tutorial": [{"text": "t", "cta": "c", "arrow": "left"}]},
  "credits": [{"key": "credits_art", "value": "Us", "url": "https://example.org"}]
})";

TEST(DataGameDataTest, CheckUndeclaredKeysInAnyRecordAreIgnored) {
    const GameData data = GameData::FromJsonText(kWithExtraKeys);
    // 0.5 has an exact float form, so no tolerance is needed.
    EXPECT_EQ(data.main.daysToRechargeLives, 0.5f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(data.main.signinMethods, (std::vector<int>{0, 2}));
    EXPECT_EQ(data.main.rewards.at(0).name, "r0");
    EXPECT_EQ(data.mission.spaceship.fuel.total, 1000);
    EXPECT_EQ(data.mission.bonusSettings.at(0).increment, 30.0f);
    EXPECT_EQ(data.mission.objectsSettings.at(0).normalColor, "#FF0000");
    EXPECT_EQ(data.mission.trainingMessages.at(0).flows.at(0).at(0).text, "k");
    EXPECT_EQ(data.editor.objects.at(0).type, "planet");
    EXPECT_EQ(data.credits.at(0).value, "Us");
}

TEST(DataGameDataTest, CheckMissingKeysKeepTheDefaults) {
    // The empty "mission" and the absent "editor" and "credits" have to end up alike, with default
    // values at every depth that is checked.
    const GameData data = GameData::FromJsonText(R"({"main": {"livesMax": 5}, "mission": {}})");
    EXPECT_EQ(data.main.livesMax, 5);
    EXPECT_EQ(data.main.moneyAtStart, 0);
    EXPECT_TRUE(data.main.rewards.empty());
    EXPECT_EQ(data.mission.spaceship.speed, 0.0f);
    EXPECT_TRUE(data.mission.spaceship.scale.empty());
    EXPECT_EQ(data.editor.tutorialVersion, 0);
    EXPECT_TRUE(data.credits.empty());
    // Null for a nested record counts as a missing key, not as a wrong type.
    const auto ships = GameData::FromJsonText(R"({"mission": {"spaceship": null}})");
    EXPECT_EQ(ships.mission.spaceship.bonusesMax, 0);
}

TEST(DataGameDataTest, CheckAPanelWithoutSelectorShowsNoMarker) {
    // The default cannot be 0, because 0 is a selector that a panel may really have, as the third
    // check shows.
    EXPECT_EQ(PanelData().selector, -1);
    // Nested braces become a JSON object when each element is a two-item list that starts with a
    // string.
    EXPECT_EQ(PanelData::FromJson({{"text", "t"}, {"cta", "c"}}).selector, -1);
    EXPECT_EQ(PanelData::FromJson({{"selector", 0}}).selector, 0);
    EXPECT_EQ(PanelData::FromJson({{"selector", nullptr}}).selector, -1);
    const GameData data = GameData::FromJsonText(kWithExtraKeys);
    EXPECT_EQ(data.editor.tutorial.at(0).selector, -1);
}

TEST(DataGameDataTest, CheckTheShipScaleListGivesEqualOrSeparateAxes) {
    SpaceshipData ship;
    // A single entry is used for both axes; two entries are taken as x and then y.
    ship.scale = {0.9f};
    EXPECT_EQ(ConfigLookup::SpaceshipScale(ship), (Vector2{0.9f, 0.9f}));
    ship.scale = {0.8f, 1.2f};
    EXPECT_EQ(ConfigLookup::SpaceshipScale(ship), (Vector2{0.8f, 1.2f}));
    ship.startingPosition = {1.5f, -11.0f};
    EXPECT_EQ(ConfigLookup::SpaceshipStartingPosition(ship), (Vector2{1.5f, -11.0f}));
}

TEST(DataGameDataTest, CheckAnEditorObjectScaleWithOneValueIsKeptAsRead) {
    // Fewer than two values change no widths: the list keeps its single entry.
    const auto single = EditorObjectData::FromJson({{"type", "gate"}, {"scale", {120}}});
    // The braces around 120 make a one-item JSON array. The lookup for ships repeats a single
    // value for y, but reading a record does not add a second entry.
    EXPECT_EQ(single.scale.size(), 1u);
    const auto pair = EditorObjectData::FromJson({{"scale", {120, 90}}});
    EXPECT_EQ(pair.scale, (std::vector<float>{120.0f, 90.0f}));
    EXPECT_TRUE(EditorObjectData().disabledButtons.empty());
}

TEST(DataGameDataTest, CheckTheFirstOfTwoEntriesWithOneIdIsFoundButBothAreListed) {
    const GameData data = GameData::FromJsonText(R"({"mission": {"bonusSettings": [
        {"id": "turbo", "speedMultiplier": 0.5}, {"id": "turbo", "speedMultiplier": 2.0}],
      "objectsSettings": [{"id": "gate", "alertTime": 1}, {"id": "gate", "alertTime": 9}]},
      "editor": {"rewards": [{"name": "publish", "money": 60},
                             {"name": "publish", "money": 1}]}})");
    // Reading does not merge or reject duplicates. The lookup stops at the first match, so the
    // order in the file decides: 0.5 is found and 2.0 is not.
    EXPECT_EQ(data.mission.bonusSettings.size(), 2u);
    const auto* turbo = ConfigLookup::FindBonusSettings(data.mission.bonusSettings, "turbo");
    ASSERT_NE(turbo, nullptr);
    EXPECT_EQ(turbo->speedMultiplier, 0.5f);
    EXPECT_EQ(ConfigLookup::FindObjectsSettings(data.mission.objectsSettings, "gate")->alertTime,
              1.0f);
    EXPECT_EQ(ConfigLookup::FindReward(data.editor.rewards, "publish")->money, 60);
    // Ids are compared with case, so "Turbo" does not match "turbo".
    EXPECT_EQ(ConfigLookup::FindBonusSettings(data.mission.bonusSettings, "Turbo"), nullptr);
    EXPECT_EQ(ConfigLookup::FindObjectsSettings(data.mission.objectsSettings, "cargo"), nullptr);
}

TEST(DataGameDataTest, CheckHalfADayOfRechargeIsTwelveHours) {
    const GameData data = GameData::FromJsonText(kWithExtraKeys);
    const DateTime lost = DateTime::FromUtc(2024, 1, 1, 0, 0, 0, 0);
    // The configured 0.5 goes straight into AddDays as a number of days: 0.5 x 24 h moves midnight
    // to noon.
    EXPECT_EQ(lost.AddDays(data.main.daysToRechargeLives),
              DateTime::FromUtc(2024, 1, 1, 12, 0, 0, 0));
}

TEST(DataGameDataTest, CheckWrongShapesAreClearErrors) {
    // Paths join object keys with dots and add array positions in brackets, counted from 0. The
    // message for a wrong value at the root has no path in front.
    EXPECT_EQ(ErrorOf(R"({"main": []})"), "main: expected an object, got array");
    EXPECT_EQ(ErrorOf(R"({"main": {"livesMax": "5"}})"),
              "main.livesMax: expected an integer, got string");
    // A fraction is still a JSON number, so the message shows the value; "got number" would not
    // tell what is wrong with it.
    EXPECT_EQ(ErrorOf(R"({"main": {"livesMax": 4.5}})"),
              "main.livesMax: expected an integer, got 4.5");
    EXPECT_EQ(ErrorOf(R"({"mission": {"spaceship": {"speed": true}}})"),
              "mission.spaceship.speed: expected a number, got boolean");
    EXPECT_EQ(ErrorOf(R"({"mission": {"trainingMessages": [{"flows": [[{"text": 3}]]}]}})"),
              "mission.trainingMessages[0].flows[0][0].text: expected a string, got number");
    EXPECT_EQ(ErrorOf(R"({"credits": {"key": "x"}})"), "credits: expected an array, got object");
    // 1e300 fits the double that the parser produces but not the float field, so it has to be
    // refused before the narrowing.
    EXPECT_EQ(ErrorOf(R"({"mission": {"spaceship": {"speed": 1e300}}})"),
              "mission.spaceship.speed: number 1e+300 is out of the 32-bit float range");
    EXPECT_EQ(ErrorOf(R"([1, 2])"), "expected an object, got array");
    // For text that cannot be parsed, part of the message comes from the JSON library, so these
    // checks look for fixed fragments instead of the full wording.
    EXPECT_NE(ErrorOf("").find("not valid JSON"), std::string::npos);
    EXPECT_NE(ErrorOf(R"({"main": {)").find("parse error"), std::string::npos);
    EXPECT_NE(ErrorOf("<html>502 Bad Gateway</html>").find("not valid JSON"), std::string::npos);
}

TEST(DataGameDataTest, CanRoundTripTheConfiguration) {
    const GameData data = GameData::FromJsonText(kWithExtraKeys);
    const json once = data.ToJson();
    const json twice = GameData::FromJson(once).ToJson();
    // The source text holds undeclared keys that are dropped on reading, so the first output is
    // compared with the second and not with the source.
    EXPECT_EQ(once, twice);
    // Defaults are written out: the source panel has no selector, but the output holds -1.
    EXPECT_EQ(once["editor"]["tutorial"][0]["selector"], -1);
    EXPECT_FALSE(once.contains("version"));
    // The library's own conversions have to give the same result as ToJson and FromJson.
    EXPECT_EQ(json(data).get<GameData>().ToJson(), once);
}

TEST(DataLocalizationTest, CanLookUpTextsByLocaleAndKey) {
    const auto data = LocalizationData::FromJsonText(
        R"({"t": {"en": {"play": "Play"}, "it": {"play": "Gioca"}}, "meta": 1})");
    // ASSERT ends the test on null, so the dereference on the next line is not reached.
    ASSERT_NE(ConfigLookup::FindTranslation(data, "it", "play"), nullptr);
    EXPECT_EQ(*ConfigLookup::FindTranslation(data, "it", "play"), "Gioca");
    EXPECT_EQ(ConfigLookup::FindTranslation(data, "it", "missing_key"), nullptr);
    // An unknown locale gives null as well; there is no fallback to the "en" text.
    EXPECT_EQ(ConfigLookup::FindTranslation(data, "de", "play"), nullptr);
}

TEST(DataLocalizationTest, CheckWrongShapesAreClearErrors) {
    try {
        LocalizationData::FromJsonText(R"({"t": {"en": {"play": 5}}})");
        // Reached only when nothing was thrown; without it, accepting the number would let the
        // test pass.
        FAIL();
    } catch (const DataError& error) {
        // The locale and the text key are both part of the path, so a translator can find the bad
        // entry.
        EXPECT_STREQ(error.what(), "t.en.play: expected a string, got number");
    }
    EXPECT_THROW(LocalizationData::FromJsonText(R"({"t": ["en"]})"), DataError);
    // A missing "t" is allowed and means no texts; only a "t" of the wrong type is an error.
    EXPECT_TRUE(LocalizationData::FromJsonText("{}").t.empty());
}

}  // namespace
