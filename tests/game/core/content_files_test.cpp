// Checks of the shipped content/data.json and content/localization.json: both parse into the
// records with every section filled, the tuning fits the play field, and both languages carry
// the same keys with the same placeholders.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/app_data_parser.h"
#include "game/core/const.h"
#include "game/data/config_lookup.h"

namespace {

using Quorvell::Data::ConfigLookup;
using Quorvell::Data::GameData;
using Quorvell::Data::LocalizationData;

// The play field: camera on the origin, orthographic half-height 10, portrait 9:16.
constexpr float kHalfHeight = 10.0f;
constexpr float kHalfWidth = kHalfHeight * 9.0f / 16.0f;  // 5.625

std::string ReadContent(const std::string& name) {
    std::ifstream in(std::string(QUORVELL_CONTENT_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto parsedData = AppDataParser::ParseGameData(ReadContent("data.json"));
        ASSERT_TRUE(parsedData.Ok()) << parsedData.error;
        data = std::move(*parsedData.value);
        auto parsedTexts = AppDataParser::ParseLocalization(ReadContent("localization.json"));
        ASSERT_TRUE(parsedTexts.Ok()) << parsedTexts.error;
        texts = std::move(*parsedTexts.value);
    }
    static inline GameData data;
    static inline LocalizationData texts;
};

TEST_F(DataContentTest, CheckMainIsFilled) {
    EXPECT_EQ(data.main.livesMax, 5);
    EXPECT_FLOAT_EQ(data.main.daysToRechargeLives, 0.25f);  // six hours
    EXPECT_GT(data.main.maxLevelLoadingAttempts, 0);
    EXPECT_GT(data.main.moneyAtStart, 0);
    EXPECT_FALSE(data.main.signinMethods.empty());
    for (int method : data.main.signinMethods) {
        EXPECT_GE(method, 0);
        EXPECT_LE(method, 2);
    }
    // Index n pays for n landings; more landings pay more.
    ASSERT_EQ(data.main.rewards.size(), static_cast<size_t>(data.mission.landings) + 1);
    for (size_t n = 1; n < data.main.rewards.size(); ++n) {
        EXPECT_GT(data.main.rewards[n].medals, data.main.rewards[n - 1].medals);
        EXPECT_GT(data.main.rewards[n].money, data.main.rewards[n - 1].money);
    }
}

TEST_F(DataContentTest, CheckTheShipFitsThePlayField) {
    const auto& ship = data.mission.spaceship;
    EXPECT_EQ(data.mission.landings, 3);
    EXPECT_GT(ship.speed, 0.0f);
    EXPECT_FALSE(ship.scale.empty());
    ASSERT_EQ(ship.startingPosition.size(), 2u);
    const float x = ship.startingPosition[0];
    const float waitingY = ship.startingPosition[1] + ship.initialMove;  // after the entry flight
    EXPECT_LE(std::abs(x), kHalfWidth);
    EXPECT_GT(waitingY, -kHalfHeight);         // the waiting ship is on screen...
    EXPECT_LT(waitingY, -kHalfHeight / 2.0f);  // ...in the bottom quarter
    EXPECT_GT(ship.initialMove, 0.0f);
    // Crossing the whole field takes a few seconds, not a blink nor an age.
    const float crossing = 2.0f * kHalfHeight / ship.speed;
    EXPECT_GT(crossing, 2.0f);
    EXPECT_LT(crossing, 10.0f);
    EXPECT_GT(ship.targetDistance, 0.0f);
    EXPECT_LT(ship.targetDistance, 0.5f);
    EXPECT_GE(ship.bonusesMax, 1);
    EXPECT_LE(static_cast<size_t>(ship.bonusesMax), data.mission.bonusSettings.size());
}

TEST_F(DataContentTest, CheckTheFuelAllowsAFullFleetButNotEndlessDetours) {
    const auto& ship = data.mission.spaceship;
    const auto& fuel = ship.fuel;
    EXPECT_GT(fuel.total, 0);
    EXPECT_GT(fuel.consumption, 0);
    EXPECT_GT(fuel.fuelOnLanding, 0);
    EXPECT_LE(fuel.fuelOnLanding, 100);
    EXPECT_GT(fuel.lowLevel, 0);
    EXPECT_LT(fuel.lowLevel, fuel.total);
    // Fuel of one straight flight from the waiting point to the top of the field (0.1 s ticks).
    const float distance = kHalfHeight - (ship.startingPosition[1] + ship.initialMove);
    const float straight = distance / ship.speed / 0.1f * static_cast<float>(fuel.consumption);
    const float refuel = static_cast<float>(fuel.fuelOnLanding * fuel.total / 100);
    // Three straight flights with their landings fit in one tank...
    EXPECT_LT(3.0f * straight - 2.0f * refuel, static_cast<float>(fuel.total));
    // ...while a route three times as long as the field cannot be flown by every ship.
    EXPECT_GT(3.0f * (3.0f * straight) - 2.0f * refuel, static_cast<float>(fuel.total));
}

TEST_F(DataContentTest, CheckAllSixBonusesArePricedAndStocked) {
    ASSERT_EQ(data.mission.bonusSettings.size(), 6u);
    for (Const::Bonus bonus : Const::AllBonuses) {
        const auto* settings =
            ConfigLookup::FindBonusSettings(data.mission.bonusSettings, Const::BonusName(bonus));
        ASSERT_NE(settings, nullptr) << Const::BonusName(bonus);
        EXPECT_GT(settings->price, 0);
        EXPECT_GT(settings->quantity, 0);
    }
    const auto* fuel = ConfigLookup::FindBonusSettings(data.mission.bonusSettings, "fuel");
    EXPECT_GT(static_cast<int>(fuel->increment), 0);
    EXPECT_GT(ConfigLookup::FindBonusSettings(data.mission.bonusSettings, "turbo")->speedMultiplier,
              0.0f);
    const auto* barrier = ConfigLookup::FindBonusSettings(data.mission.bonusSettings, "barrier");
    EXPECT_GT(barrier->duration, 0.0f);
    EXPECT_GT(barrier->scaleFactor, 0.0f);
    // A new player can buy at least one pack of the cheapest bonus.
    int cheapest = 1 << 30;
    for (const auto& b : data.mission.bonusSettings) {
        cheapest = std::min(cheapest, b.price);
    }
    EXPECT_GE(data.main.moneyAtStart, cheapest);
}

TEST_F(DataContentTest, CheckEveryObjectTypeHasSettingsAndAPaletteEntry) {
    for (const char* type : {"planet", "gate", "sentinel", "switch", "asteroid", "cargo"}) {
        const auto* settings =
            ConfigLookup::FindObjectsSettings(data.mission.objectsSettings, type);
        ASSERT_NE(settings, nullptr) << type;
        EXPECT_FALSE(settings->normalColor.empty()) << type;
        EXPECT_FALSE(settings->alertColor.empty()) << type;
        bool inPalette = false;
        for (const auto& entry : data.editor.objects) {
            inPalette = inPalette || entry.type == type;
        }
        EXPECT_TRUE(inPalette) << type;
    }
    const auto find = [&](const char* id) {
        return ConfigLookup::FindObjectsSettings(data.mission.objectsSettings, id);
    };
    EXPECT_GT(find("gate")->alertTime, 0.0f);
    EXPECT_GT(find("sentinel")->alertTime, 0.0f);
    EXPECT_GT(find("sentinel")->offTime, 0.0f);
    EXPECT_GT(find("cargo")->offTime, 0.0f);
    EXPECT_EQ(data.editor.objects.front().type, "planet");
    EXPECT_EQ(data.editor.objects.front().max, 1);
}

TEST_F(DataContentTest, CheckTheTrainingSeriesHasTheFlowsItsRulesAddress) {
    const auto& trainings = data.mission.trainingMessages;
    ASSERT_EQ(trainings.size(), 6u);
    EXPECT_EQ(trainings[0].flows.size(), 4u);  // popup, landing, next, last
    for (size_t i : {1u, 2u, 3u, 5u}) {        // equip, then the closed panel's flow
        EXPECT_EQ(trainings[i].flows.size(), 2u) << i;
    }
    EXPECT_EQ(trainings[4].flows.size(), 1u);  // no rule moves past flow 0
    for (const auto& training : trainings) {
        for (const auto& flow : training.flows) {
            EXPECT_FALSE(flow.empty());
        }
    }
}

TEST_F(DataContentTest, CheckTheEditorIsFilled) {
    const auto& editor = data.editor;
    EXPECT_GT(editor.pathPointsMax, 0);
    EXPECT_GT(editor.degreesShowTime, 0.0f);
    EXPECT_GT(editor.missionNameMinChars, 0);
    EXPECT_GT(editor.objectsMax, 0);
    EXPECT_GT(editor.totalMemoryMax, editor.objectsMax);
    EXPECT_GT(editor.memoryPrice, 0);
    EXPECT_GT(editor.levelsMax, 0);
    EXPECT_NE(ConfigLookup::FindReward(editor.rewards, "publish"), nullptr);
    EXPECT_GT(editor.tutorialVersion, 0);
    // The drawer opens at the seventh panel and closes at the eighth.
    EXPECT_GE(editor.tutorial.size(), 8u);
    for (const auto& entry : editor.objects) {
        EXPECT_GE(entry.scale.size(), 2u) << entry.type;
    }
    EXPECT_FALSE(data.credits.empty());
}

TEST_F(DataContentTest, CheckBothLanguagesCarryTheSameKeys) {
    ASSERT_EQ(texts.t.size(), Const::Lang.size());
    for (const auto& code : Const::Lang.Codes()) {
        ASSERT_EQ(texts.t.count(code), 1u) << code;
    }
    const auto& en = texts.t.at("en");
    const auto& it = texts.t.at("it");
    for (const auto& [key, text] : en) {
        EXPECT_EQ(it.count(key), 1u) << "it lacks " << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    for (const auto& [key, text] : it) {
        EXPECT_EQ(en.count(key), 1u) << "en lacks " << key;
        EXPECT_FALSE(text.empty()) << key;
    }
}

TEST_F(DataContentTest, CheckBothLanguagesUseTheSamePlaceholders) {
    const std::set<std::string> known = {"{username}", "{useremail}", "{missionCurrent}",
                                         "{author}", "{appVersion}"};
    const std::regex placeholder(R"(\{[^}]*\})");
    const auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), placeholder);
             m != std::sregex_iterator(); ++m) {
            found.insert(m->str());
        }
        return found;
    };
    for (const auto& [key, english] : texts.t.at("en")) {
        const auto inEnglish = placeholders(english);
        EXPECT_EQ(inEnglish, placeholders(texts.t.at("it").at(key))) << key;
        for (const auto& p : inEnglish) {
            EXPECT_EQ(known.count(p), 1u) << key << " uses " << p;
        }
    }
}

TEST_F(DataContentTest, CheckEveryKeyTheConfigurationNamesIsTranslated) {
    const auto missing = AppDataParser::MissingTranslations(data, texts);
    std::string list;
    for (const auto& m : missing) {
        list += m + "\n";
    }
    EXPECT_TRUE(missing.empty()) << list;
    // The memory card of the editor's shop uses the same "bonus_" prefix.
    EXPECT_EQ(texts.t.at("en").count("bonus_memory"), 1u);
}

}  // namespace
