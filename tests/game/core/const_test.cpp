/*
 * Pins the numbers, names and look-ups of the shared constants in Const. Numbers and text both
 * matter, since configuration files refer to sign-in methods by number and to bonuses by id.
 * Parsing is checked as the inverse of naming, and unknown input must give an empty optional.
 */
#include "game/core/const.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ConstTest, CheckSceneValuesAndNames) {
    EXPECT_EQ(static_cast<int>(Const::Scene::Start), 0);
    EXPECT_EQ(static_cast<int>(Const::Scene::Main), 1);
    EXPECT_EQ(static_cast<int>(Const::Scene::Mission), 2);
    EXPECT_EQ(static_cast<int>(Const::Scene::Editor), 3);
    EXPECT_EQ(Const::SceneName(Const::Scene::Start), "Start");
    EXPECT_EQ(Const::SceneName(Const::Scene::Editor), "Editor");
    EXPECT_EQ(Const::ParseScene("Mission"), Const::Scene::Mission);
    EXPECT_FALSE(Const::ParseScene("mission").has_value());
}

TEST(ConstTest, CheckBonusIdsAreTheMemberNames) {
    const char* names[] = {"fuel", "cannon", "missile", "invisibility", "turbo", "barrier"};
    // Ties four things together for each index: the enum value, the position in AllBonuses, the id
    // text and the way back from text to enum. For index 4 that means "turbo" in both directions,
    // so reordering any one of them fails here.
    for (int i = 0; i < 6; ++i) {
        const auto bonus = static_cast<Const::Bonus>(i);
        EXPECT_EQ(Const::AllBonuses[static_cast<size_t>(i)], bonus);
        EXPECT_EQ(Const::BonusName(bonus), names[i]);
        EXPECT_EQ(Const::ParseBonus(names[i]), bonus);
    }
    EXPECT_FALSE(Const::ParseBonus("Fuel").has_value());  // exact, case-sensitive
    EXPECT_FALSE(Const::ParseBonus("").has_value());
}

TEST(ConstTest, CheckSignInMethodNames) {
    // The configuration lists sign-in methods as numbers, so renumbering this enum would change
    // the meaning of existing data.
    EXPECT_EQ(static_cast<int>(Const::SignInMethods::emailAndPassword), 2);
    EXPECT_EQ(Const::SignInMethodName(Const::SignInMethods::anonymous), "anonymous");
    EXPECT_EQ(Const::SignInMethodName(Const::SignInMethods::playGames), "playGames");
    EXPECT_EQ(Const::ParseSignInMethod("emailAndPassword"), Const::SignInMethods::emailAndPassword);
    EXPECT_FALSE(Const::ParseSignInMethod("email").has_value());
}

TEST(ConstTest, CheckRolesAreFlags) {
    EXPECT_EQ(static_cast<int>(Const::Roles::None), 0);
    EXPECT_EQ(static_cast<int>(Const::Roles::Admin), 1);
    EXPECT_EQ(static_cast<int>(Const::Roles::Tester), 2);
    // Admin is 1 and Tester is 2, separate bits, so the combination is 3 and HasRole must still
    // find Admin in it. A plain equality test would fail for such a user.
    const auto both = Const::Roles::Admin | Const::Roles::Tester;
    EXPECT_TRUE(Const::HasRole(both, Const::Roles::Admin));
    EXPECT_TRUE(Const::HasRole(Const::Roles::Admin, Const::Roles::Admin));
    EXPECT_FALSE(Const::HasRole(Const::Roles::Tester, Const::Roles::Admin));
    EXPECT_FALSE(Const::HasRole(Const::Roles::None, Const::Roles::Admin));
}

TEST(ConstTest, CheckCollectionNames) {
    EXPECT_EQ(Const::COLLECTION_LEVELS, "levels");
    EXPECT_EQ(Const::COLLECTION_TRAINING_LEVELS, "trainingLevels");
    EXPECT_EQ(Const::COLLECTION_USERS, "users");
    EXPECT_EQ(Const::COLLECTION_DELETED_LEVELS, "deletedLevels");
}

TEST(ConstTest, CheckLangHoldsEnglishThenItalian) {
    ASSERT_EQ(Const::Lang.size(), 2u);
    // Walks the table by iterator because the order is part of the check, not just the content.
    // Entries map a language name to its code.
    auto it = Const::Lang.begin();
    EXPECT_EQ(it->first, "English");
    EXPECT_EQ(it->second, "en");
    ++it;
    EXPECT_EQ(it->first, "Italian");
    EXPECT_EQ(it->second, "it");
    EXPECT_EQ(Const::Lang.At("Italian"), "it");
    EXPECT_EQ(Const::Lang.Codes(), (std::vector<std::string>{"en", "it"}));
}

// The three look-ups treat an unknown name differently: Contains says false, Find gives an empty
// optional and At throws with the name in its message. FAIL is reached when At returns normally.
TEST(ConstTest, CheckALanguageOutsideLangFailsTheLookUp) {
    EXPECT_FALSE(Const::Lang.Contains("German"));
    EXPECT_FALSE(Const::Lang.Find("German").has_value());
    try {
        Const::Lang.At("German");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("German"), std::string::npos);
    }
}

TEST(ConstTest, CheckTheLanguageSwitchCycleFollowsLang) {
    // The cycle wraps after the last entry, so "it" leads back to "en". A code outside the table
    // has no successor, and ContainsCode takes codes, not language names.
    EXPECT_EQ(Const::Lang.NextCode("en"), "it");
    EXPECT_EQ(Const::Lang.NextCode("it"), "en");
    EXPECT_FALSE(Const::Lang.NextCode("de").has_value());
    EXPECT_TRUE(Const::Lang.ContainsCode("it"));
    EXPECT_FALSE(Const::Lang.ContainsCode("Italian"));
}

}  // namespace
