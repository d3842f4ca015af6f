/*
 * Checks how a user record gets its defaults, how it is built from a name, a sign-in method and a
 * time, and how it goes to JSON and back. FromJson takes a parsed document and FromJsonText parses
 * the text first; both throw DataError, which can name the place of a wrong value. Roles are bit
 * flags stored as an integer, and times are UTC text with milliseconds. Whole records can be
 * compared with ==, which the round trip relies on.
 */
#include "game/data/user_data.h"
#include "game/core/const.h"

#include <gtest/gtest.h>

#include "game/data/data_error.h"

namespace {

using nlohmann::json;
using Quorvell::Data::BonusData;
using Quorvell::Data::DataError;
using Quorvell::Data::DateTime;
using Quorvell::Data::UserData;

TEST(DataUserTest, CheckANewUserHasTheSpecDefaults) {
    const UserData user;
    EXPECT_EQ(user.name, "");
    EXPECT_TRUE(user.bonusesEquipped.empty());
    EXPECT_EQ(user.lives, 0);
    EXPECT_EQ(user.currentMissionId, "");
    EXPECT_EQ(user.lifeLostTime, DateTime::Min());  // never lost a life: the earliest value
    EXPECT_EQ(user.role, Const::Roles::None);
}

TEST(DataUserTest, CanCreateAUserFromNameMethodAndTime) {
    // The clock is read once and passed in, so createdOn can be compared exactly.
    const DateTime now = DateTime::Now();
    const UserData user("anonymous", "anonymous", now);
    EXPECT_EQ(user.name, "anonymous");
    EXPECT_EQ(user.signInMethod, "anonymous");
    EXPECT_EQ(user.createdOn, now);
    EXPECT_TRUE(user.bonusesEquipped.empty());
    EXPECT_EQ(user.moneyTotal, 0);
}

TEST(DataUserTest, CheckAUserDocumentWithoutBonusesReadsAnEmptyList) {
    const UserData user = UserData::FromJson({{"name", "Ada"}, {"moneyTotal", 300}});
    EXPECT_TRUE(user.bonusesEquipped.empty());
    EXPECT_EQ(user.moneyTotal, 300);
    EXPECT_EQ(user.lifeLostTime, DateTime::Min());
    // An explicit null for the list reads as an empty list, not as a wrong shape.
    EXPECT_TRUE(UserData::FromJson({{"bonusesEquipped", nullptr}}).bonusesEquipped.empty());
}

TEST(DataUserTest, CanRoundTripAUser) {
    // The last millisecond of a year: a lost millisecond or a shift to local time would show in
    // the stored text.
    UserData user("Ada", "emailAndPassword", DateTime::FromUtc(2023, 12, 31, 23, 59, 59, 999));
    user.bonusesEquipped = {BonusData("turbo", 2), BonusData("fuel", 1)};
    user.currentMissionId = "12";
    user.lives = 4;
    user.lifeLostTime = DateTime::FromUtc(2024, 1, 1, 6, 0, 0, 0);
    user.medalsToday = 3;
    user.medalsTotal = 40;
    user.moneyTotal = 150;
    user.missionsCompleted = 4;
    user.missionsFailed = 2;
    user.missionsCreated = 1;
    user.editorLevelsMax = 5;
    user.levelObjectsMax = 10;
    user.role = Const::Roles::Admin | Const::Roles::Tester;
    const json j = user.ToJson();
    // Admin is 1 and Tester is 2, so both together are stored as 1 | 2 = 3.
    EXPECT_EQ(j["role"], 3);
    EXPECT_EQ(j["createdOn"], "2023-12-31T23:59:59.999Z");
    EXPECT_EQ(j["bonusesEquipped"][0]["id"], "turbo");
    // Goes through text rather than the json object, so writing and parsing the characters is
    // covered as well.
    EXPECT_EQ(UserData::FromJsonText(j.dump()), user);
}

TEST(DataUserTest, CheckRolesAreAFlagSetStoredAsAnInteger) {
    const UserData admin = UserData::FromJson({{"role", 1}});
    EXPECT_TRUE(Const::HasRole(admin.role, Const::Roles::Admin));
    EXPECT_FALSE(Const::HasRole(admin.role, Const::Roles::Tester));
    const UserData tester = UserData::FromJson({{"role", 2}});
    EXPECT_FALSE(Const::HasRole(tester.role, Const::Roles::Admin));
    const UserData both = UserData::FromJson({{"role", 3}});
    EXPECT_TRUE(Const::HasRole(both.role, Const::Roles::Admin));
    EXPECT_TRUE(Const::HasRole(both.role, Const::Roles::Tester));
    // None has no bits, so a bare (role & flag) == flag test would be true for everyone. Asking
    // for None must answer false, even for a user with both roles.
    EXPECT_FALSE(Const::HasRole(both.role, Const::Roles::None));
}

TEST(DataUserTest, CheckARoleCountsOnlyAsTheWholeNumberTheServerAccepts) {
    // The server refuses any other form and reads a stored one as no role: so does the game.
    for (const json& role : {json(1.0), json(1e0), json("1"), json(true), json(-1),
                             json(4294967297LL), json::array({1})}) {
        // These values read as None without an error. 4294967297 is 2^32 + 1, which cut to 32 bits
        // would become 1, the admin flag, so the range has to be checked before narrowing.
        EXPECT_EQ(UserData::FromJson({{"role", role}}).role, Const::Roles::None) << role.dump();
    }
}

TEST(DataUserTest, CheckWrongShapesAreClearErrors) {
    EXPECT_THROW(UserData::FromJsonText("not json"), DataError);
    try {
        UserData::FromJson({{"bonusesEquipped", {{{"id", "fuel"}, {"quantity", "many"}}}}});
        // FAIL returns from the test at once, so a read that wrongly succeeds also skips the date
        // check below.
        FAIL();
    } catch (const DataError& error) {
        // The text is the path, a colon, then the expected and the found type; the path carries
        // the list index as well as the key.
        EXPECT_STREQ(error.what(), "bonusesEquipped[0].quantity: expected an integer, got string");
    }
    try {
        // The text has the form of a date but month 13 does not exist, so the values must be
        // checked and not just the pattern.
        UserData::FromJson({{"lifeLostTime", "2024-13-01T00:00:00Z"}});
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.Path(), "lifeLostTime");
    }
}

TEST(DataUserTest, CheckTheEarliestDateTimeRoundTrips) {
    const json j = UserData().ToJson();
    // The year is padded to four digits and the milliseconds are written even when zero, which
    // keeps the earliest time in the same form as others.
    EXPECT_EQ(j["lifeLostTime"], "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(UserData::FromJson(j).lifeLostTime, DateTime::Min());
}

}  // namespace
