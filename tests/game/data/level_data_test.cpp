/*
 * Checks that a level and its objects survive the way from records to JSON text and back, and that
 * bad input gives a DataError naming the path of the value. SampleLevel builds a level with its
 * optional parts filled in, which the round-trip and conversion tests compare with what they read
 * back. The other tests build small JSON values to cover defaults, nulls, integer limits and float
 * precision. The last one does the same round trip for the marker of a deleted level.
 */
#include "game/data/level_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "game/data/data_error.h"
#include "game/data/deleted_level_data.h"
#include "game/data/json_fields.h"

namespace {

using nlohmann::json;
using Quorvell::Data::DataError;
using Quorvell::Data::DateTime;
using Quorvell::Data::DeletedLevelData;
using Quorvell::Data::GateData;
using Quorvell::Data::GeneratorData;
using Quorvell::Data::LevelData;
using Quorvell::Data::LevelObjectData;
using Quorvell::Data::RotationData;
using Quorvell::Data::SwitchData;
using Quorvell::Data::TransformData;
using Quorvell::Data::TranslationData;

// The error message of reading `j` as a LevelData, or "" when it reads.
std::string ErrorOf(const json& j) {
    try {
        LevelData::FromJson(j);
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

// Sets a rotation, gate data and switch data on different objects, so that a part lost in saving
// breaks the equality check. The order of the objects matters: the round-trip test reads the
// asteroid, gate and switch at positions 1, 2 and 3.
LevelData SampleLevel() {
    LevelData level;
    level.id = 12;
    level.author = "uid-1";
    level.authorName = "Ada";
    level.title = "Cross fire";
    level.memoryUsed = 3;
    level.memoryTotal = 10;
    level.memoryAdded = 2;
    level.winnings = 4;
    level.fails = 1;
    level.createdOn = DateTime::FromUtc(2024, 3, 1, 10, 0, 0, 0);
    // The 250 ms are there to show that the fraction of a second is kept in the stored text.
    level.updatedOn = DateTime::FromUtc(2024, 3, 2, 11, 30, 15, 250);

    LevelObjectData planet("planet", "planet_0");
    planet.transform.SetPosition({0.0f, 7.5f});
    planet.transform.SetRotation(0.0f);
    planet.transform.SetScaleX(1.0f, 1.0f);
    planet.transform.SetScaleY(1.0f, 1.0f);
    level.levelObjects.push_back(planet);

    LevelObjectData asteroid("asteroid", "asteroid_0");
    asteroid.transform.SetPosition({-2.345f, 1.0f});
    asteroid.transform.SetRotation(45.0f);
    asteroid.spawns = 3;
    asteroid.initialDelay = {0.5f};
    asteroid.respawnDelay = {1.0f, 2.0f};
    asteroid.translation.force = {1.5f, 2.5f};
    asteroid.translation.directionZ = 45.0f;
    asteroid.translation.fromOutside = true;
    TransformData point;
    point.SetPosition({1.0f, 1.0f});
    asteroid.translation.destinations = {point, point};
    asteroid.rotation = RotationData{2.0f, 5.0f, {-30.0f, 30.0f}};
    asteroid.childOf = "planet_0";
    level.levelObjects.push_back(asteroid);

    LevelObjectData gate("gate", "gate_0");
    gate.transform.SetPosition({-3.0f, 0.0f});
    TransformData twin;
    twin.SetPosition({3.0f, 0.0f});
    twin.SetRotation(180.0f);
    // The outer braces are the GateData and the inner ones its list of generators. The first
    // generator is built from the gate's own transform, so the position has to be set before this
    // line; the second is the other end, mirrored at x = 3.
    gate.gateData = GateData{
        {GeneratorData(gate.transform, gate.translation), GeneratorData(twin, TranslationData{})}};
    level.levelObjects.push_back(gate);

    LevelObjectData sw("switch", "switch_0");
    sw.disabled = true;
    sw.timer = 3.0f;
    // This id names another object of the level, the gate added above, not the switch itself.
    sw.switchData = SwitchData{"gate_0"};
    sw.transform.SetPosition({0.0f, -3.0f});
    level.levelObjects.push_back(sw);
    return level;
}

TEST(DataLevelTest, CheckANewLevelIsEmpty) {
    const LevelData level;
    EXPECT_EQ(level.id, 0);
    EXPECT_TRUE(level.levelObjects.empty());
    EXPECT_FALSE(level.isTraining);
    // An unset date is the earliest value, not the current time, so it can be told apart from a
    // real one.
    EXPECT_EQ(level.createdOn, DateTime::Min());
}

TEST(DataLevelTest, CheckALevelObjectIsCreatedWithEmptyTransformAndTranslation) {
    const LevelObjectData made("switch", "switch_0");
    EXPECT_EQ(made.type, "switch");
    EXPECT_EQ(made.id, "switch_0");
    EXPECT_FALSE(made.disabled);  // the editor sets it for switches
    EXPECT_EQ(made.transform, TransformData{});
    EXPECT_EQ(made.translation, TranslationData{});
    // These three parts are optional and start as not set, while the transform and translation
    // exist in every object and start empty.
    EXPECT_FALSE(made.rotation.has_value());
    EXPECT_FALSE(made.switchData.has_value());
    EXPECT_FALSE(made.gateData.has_value());
    EXPECT_EQ(LevelObjectData().spawns, 0);
}

TEST(DataLevelTest, CanRoundTripALevelThroughJsonText) {
    const LevelData level = SampleLevel();
    const std::string text = level.ToJson().dump();
    const LevelData back = LevelData::FromJsonText(text);
    EXPECT_EQ(back, level);
    // The stored property names are the record's own.
    const json j = json::parse(text);
    // Positions follow the order in which SampleLevel adds its objects.
    EXPECT_EQ(j["levelObjects"][3]["switchData"]["id"], "gate_0");
    EXPECT_EQ(j["levelObjects"][2]["gateData"]["generators"].size(), 2u);
    EXPECT_EQ(j["updatedOn"], "2024-03-02T11:30:15.250Z");
    // The position was set as -2.345. As the level read back equals the one in memory, the third
    // decimal must already be gone before saving. The short text also shows that floats are not
    // simply widened to double, which would print -2.3399999141693115.
    EXPECT_EQ(j["levelObjects"][1]["transform"]["posX"].dump(), "[-2.34]");
}

TEST(DataLevelTest, CheckUnsetReferencesAreStoredAsNull) {
    const json j = LevelObjectData("asteroid", "a").ToJson();
    // Parts that are not set are written as null instead of being left out, so the keys are
    // present in every stored object.
    EXPECT_TRUE(j["rotation"].is_null());
    EXPECT_TRUE(j["switchData"].is_null());
    EXPECT_TRUE(j["gateData"].is_null());
    EXPECT_TRUE(j["translation"].is_object());
}

TEST(DataLevelTest, CheckAStoredObjectWithoutOptionalPartsReadsThemAsNotSet) {
    const json j = {{"type", "asteroid"},
                    {"id", "asteroid_3"},
                    {"transform", {{"posX", {1.0}}, {"posY", {2.0}}, {"rotZ", {0.0}}}}};
    const LevelObjectData o = LevelObjectData::FromJson(j);
    EXPECT_FALSE(o.rotation.has_value());
    EXPECT_FALSE(o.switchData.has_value());
    EXPECT_FALSE(o.gateData.has_value());
    EXPECT_EQ(o.translation, TranslationData{});  // absent: still an empty translation
    // Null has the same effect as a missing key: the translation is empty and the rotation not
    // set. This is what lets the nulls written by ToJson read back as not set.
    const json nulls = {{"type", "asteroid"}, {"translation", nullptr}, {"rotation", nullptr}};
    const LevelObjectData n = LevelObjectData::FromJson(nulls);
    EXPECT_EQ(n.translation, TranslationData{});
    EXPECT_FALSE(n.rotation.has_value());
}

TEST(DataLevelTest, CheckMissingKeysKeepTheDefaultsAndExtraKeysAreIgnored) {
    // Both the level and the object inside its list carry unknown keys, so skipping them has to
    // work at each depth.
    const json j = {{"id", 3},
                    {"levelObjects", json::array({{{"type", "planet"}, {"glow", 9}}})},
                    {"comment", "written by hand"},
                    {"extra", {{"deep", true}}}};
    const LevelData level = LevelData::FromJson(j);
    EXPECT_EQ(level.id, 3);
    EXPECT_EQ(level.title, "");
    EXPECT_EQ(level.winnings, 0);
    EXPECT_EQ(level.updatedOn, DateTime::Min());
    // ASSERT stops here if the list is empty, before the next line reads its first entry.
    ASSERT_EQ(level.levelObjects.size(), 1u);
    EXPECT_EQ(level.levelObjects[0].type, "planet");
}

TEST(DataLevelTest, CheckWrongTypesGiveAnErrorNamingThePath) {
    // The three opening braces after the key are an array, the object in it, and that object's key
    // and value.
    EXPECT_EQ(ErrorOf({{"levelObjects", {{{"spawns", "3"}}}}}),
              "levelObjects[0].spawns: expected an integer, got string");
    EXPECT_EQ(ErrorOf({{"levelObjects", {{{"transform", {{"posX", {1.0, "x"}}}}}}}}),
              "levelObjects[0].transform.posX[1]: expected a number, got string");
    // Numbers are not converted to booleans, not even 0 and 1.
    EXPECT_EQ(ErrorOf({{"isTraining", 1}}), "isTraining: expected a boolean, got number");
    // Parsed from text because the same value in braces would become an object: a pair that starts
    // with a string is taken as a key and its value.
    EXPECT_EQ(ErrorOf(json::parse(R"({"levelObjects": [["type", "planet"]]})")),
              "levelObjects[0]: expected an object, got array");
    // Null for a key means "keep the default", but a list entry has no default to keep, so null is
    // an error here.
    EXPECT_EQ(ErrorOf(json::parse(R"({"levelObjects": [null]})")),
              "levelObjects[0]: expected a value, got null");
    EXPECT_EQ(ErrorOf(json::parse(R"({"levelObjects": {"type": "planet"}})")),
              "levelObjects: expected an array, got object");
    EXPECT_EQ(ErrorOf(json::array()), "expected an object, got array");
    // Only the start of the message is matched, as more text may follow it.
    EXPECT_NE(ErrorOf({{"createdOn", "yesterday"}}).find("createdOn: invalid ISO 8601"),
              std::string::npos);
    EXPECT_EQ(ErrorOf({{"createdOn", 5}}),
              "createdOn: expected an ISO 8601 date-time string, got number");
}

TEST(DataLevelTest, CheckIntegersAreSigned32BitWithoutFraction) {
    EXPECT_EQ(ErrorOf({{"winnings", 2.5}}), "winnings: expected an integer, got 2.5");
    // 2.0 is stored as a floating-point number in JSON but has no fraction, so it is accepted as
    // 2.
    EXPECT_EQ(LevelData::FromJson({{"winnings", 2.0}}).winnings, 2);
    // The lowest 32-bit value is accepted, while 2147483648 below is one more than the highest,
    // 2147483647. The LL suffix makes the literals 64-bit, so the range check sees the real number
    // and not a wrapped one.
    EXPECT_EQ(LevelData::FromJson({{"fails", -2147483648LL}}).fails, -2147483648LL);
    EXPECT_NE(ErrorOf({{"fails", 2147483648LL}}).find("out of the 32-bit range"),
              std::string::npos);
}

TEST(DataLevelTest, CheckTextThatIsNotJsonGivesTheParsersMessage) {
    try {
        // The text stops after a comma, as a file that was cut off while being written might.
        LevelData::FromJsonText("{\"id\": 3,");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("not valid JSON"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos);
    }
}

TEST(DataLevelTest, CheckANumberBeyondADoubleIsRefusedAsNotValidJson) {
    try {
        // 1e400 is well-formed JSON, but the largest double is about 1.8e308. The library reports
        // this as an out_of_range exception and not as a parse_error, so both kinds have to be
        // turned into a DataError.
        LevelData::FromJsonText(R"({"id": 3, "winnings": 1e400})");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("not valid JSON"), std::string::npos)
            << error.what();
    }
}

TEST(DataLevelTest, CheckTheLargestFloatsSurviveASave) {
    constexpr float MAX = std::numeric_limits<float>::max();
    // The shortest text of the largest float is 3.4028235e38, slightly above its true value of
    // about 3.40282347e38. Read as a double it is over the limit, yet it has to be accepted
    // because it rounds back to the same float. 3.4028236e38, used below, is too far away for
    // that.
    for (const float value : {MAX, -MAX, std::numeric_limits<float>::denorm_min()}) {
        LevelObjectData o;
        o.timer = value;
        // Going through dump and parse tests the decimal text as well; passing the JSON value
        // directly would skip it.
        const LevelObjectData back = LevelObjectData::FromJson(json::parse(o.ToJson().dump()));
        EXPECT_EQ(back.timer, value);
    }
    // Beyond the largest float, also by more than the rounding of its shortest form, is refused.
    EXPECT_NE(ErrorOf({{"levelObjects", {{{"timer", 3.4028236e38}}}}}).find("float range"),
              std::string::npos);
}

TEST(DataLevelTest, CanUseTheNlohmannConversions) {
    const LevelData level = SampleLevel();
    const json j = level;
    EXPECT_EQ(j.get<LevelData>(), level);
    // The library converts a vector by converting each entry, so defining the conversions for one
    // object is enough for lists.
    const json list = std::vector<LevelObjectData>{LevelObjectData("gate", "g")};
    EXPECT_EQ(list.get<std::vector<LevelObjectData>>()[0].id, "g");
}

TEST(DataLevelTest, CheckFloatsRoundTripExactly) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 engine(3);
    std::uniform_real_distribution<float> dist(-1000.0f, 1000.0f);
    for (int i = 0; i < 5000; ++i) {
        LevelObjectData o;
        o.timer = dist(engine);
        // The factor brings the second value down to at most about 0.001, so small magnitudes are
        // covered as well as those up to 1000.
        o.translation.force = {dist(engine), dist(engine) * 1e-6f};
        const LevelObjectData back = LevelObjectData::FromJson(json::parse(o.ToJson().dump()));
        // ASSERT ends the test at the first mismatch; EXPECT could report thousands of them.
        ASSERT_EQ(back.timer, o.timer);
        ASSERT_EQ(back.translation.force, o.translation.force);
    }
}

TEST(DataDeletedLevelTest, CanRoundTripAMarker) {
    DeletedLevelData marker;
    EXPECT_EQ(marker.deletedOn, DateTime::Min());
    marker.author = "uid-7";
    marker.deletedOn = DateTime::FromUtc(2024, 5, 4, 3, 2, 1, 0);
    const json j = marker.ToJson();
    // The milliseconds are written even when they are zero, so all stored dates have the same
    // length.
    EXPECT_EQ(j["deletedOn"], "2024-05-04T03:02:01.000Z");
    EXPECT_EQ(DeletedLevelData::FromJson(j), marker);
}

}  // namespace
