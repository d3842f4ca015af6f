/*
 * Checks how the player's language is derived from locale names and environment variables. The
 * variables come from a fake reader, so the results do not depend on the machine, except in the
 * last test, which uses the real environment.
 */
#include "game/core/system_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

SystemLanguage::EnvironmentReader Env(std::map<std::string, std::string> values) {
    // The closure owns the map, so the returned pointers stay valid as long as the reader lives.
    // An unset name gives null, as getenv does.
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

// Only the language part counts, in either case; territory, encoding and modifier are ignored.
TEST(ConstSystemLanguageTest, CheckLocaleNamesGiveLanguageNames) {
    EXPECT_EQ(SystemLanguage::FromLocaleName("it_IT.UTF-8"), "Italian");
    EXPECT_EQ(SystemLanguage::FromLocaleName("en_GB.utf8"), "English");
    EXPECT_EQ(SystemLanguage::FromLocaleName("en"), "English");
    EXPECT_EQ(SystemLanguage::FromLocaleName("de_DE@euro"), "German");
    EXPECT_EQ(SystemLanguage::FromLocaleName("pt_BR"), "Portuguese");
    EXPECT_EQ(SystemLanguage::FromLocaleName("IT"), "Italian");
    EXPECT_EQ(SystemLanguage::FromLocaleName("C"), "Unknown");
    EXPECT_EQ(SystemLanguage::FromLocaleName("C.UTF-8"), "Unknown");
    EXPECT_EQ(SystemLanguage::FromLocaleName("POSIX"), "Unknown");
    EXPECT_EQ(SystemLanguage::FromLocaleName(""), "Unknown");
    EXPECT_EQ(SystemLanguage::FromLocaleName("xx_YY"), "Unknown");
}

TEST(ConstSystemLanguageTest, CheckTheLocaleVariablesKeepTheirPrecedence) {
    EXPECT_EQ(SystemLanguage::Detect(Env({{"LANG", "it_IT.UTF-8"}})), "Italian");
    EXPECT_EQ(SystemLanguage::Detect(Env({{"LANG", "it_IT"}, {"LC_MESSAGES", "en_US"}})),
              "English");
    EXPECT_EQ(SystemLanguage::Detect(
                  Env({{"LANG", "it_IT"}, {"LC_MESSAGES", "en_US"}, {"LC_ALL", "fr_FR"}})),
              "French");
    // An empty variable counts as unset, so LANG decides.
    EXPECT_EQ(SystemLanguage::Detect(Env({{"LC_ALL", ""}, {"LANG", "it_IT"}})), "Italian");
    EXPECT_EQ(SystemLanguage::Detect(Env({})), "Unknown");
}

TEST(ConstSystemLanguageTest, CanOverrideTheDetectedLanguage) {
    SystemLanguage::SetOverride("Italian");
    EXPECT_EQ(SystemLanguage::Detect(), "Italian");
    SystemLanguage::SetOverride("");
    // An empty override lifts the earlier one. The result now depends on the machine, so only its
    // presence is checked.
    EXPECT_FALSE(SystemLanguage::Detect().empty());
}

}  // namespace
