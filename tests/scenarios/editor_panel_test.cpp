// The object control panel in the real editor: each field group written into the object's
// record (on a decimal-comma device), a stored record read into the panel and written back
// unchanged, the groups shown per type and by the rotation toggle, and a path turned off that
// no longer pins the object; the runner's panel and tutorial steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "editor_scenario.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/level_object_data.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/editor/path_point.h"

namespace {

using Quorvell::Data::LevelObjectData;
using Sets = std::vector<std::pair<int, std::vector<std::string>>>;

// SetField takes these numbers to pick a group, so they have to agree with the runner's own
// numbering. A shifted value would set a different group.
constexpr int RESPAWNS = 0, DELAY = 1, PARENT = 2, SCALE = 3, PATH = 4, FORCE = 5, ROTATION = 6,
              SPEED = 7, ANGLES = 8, TARGET = 9, ENABLED = 10, TIMER = 11;

// Replaces only the decimal point. Any conversion that follows the global locale would then write
// 1.5 as "1,5" and stop reading "1.5" at the dot.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

EditorObject* Object(EditorRunner& runner, const std::string& id) {
    return runner.Manager().FindObject(id);
}

// Sets the groups of `id`'s panel and confirms; the record written.
LevelObjectData SetAndConfirm(EditorRunner& runner, const std::string& id, const Sets& sets) {
    // The sets are applied in order and the record is read after the confirm. When a group appears
    // twice, the last text is the one that counts. The return value is a copy, so a later confirm
    // doesn't change what a caller already holds.
    EditorObject* obj = Object(runner, id);
    for (const auto& [field, values] : sets) {
        runner.SetField(*obj, field, values);
    }
    EXPECT_TRUE(runner.ConfirmPanel()) << id;
    return *obj->LevelObjectData();
}

TEST(EditorPanelTest, CheckEachGroupWritesItsFieldsOnADecimalCommaDevice) {
    // The global locale is shared by the whole process, so the previous one is kept and put back
    // at the end for the tests that follow. The new locale owns the facet, which is why nothing
    // deletes it. It is set before the runner is built, so that loading and placing run under it
    // too.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    EditorRunner runner(editor_scenario::Setup());
    ASSERT_NE(runner.Place("asteroid", {-2.0f, 1.0f}), nullptr);
    ASSERT_NE(runner.Place("sentinel", {2.0f, 1.0f}), nullptr);
    ASSERT_NE(runner.Place("switch", {0.0f, -2.0f}), nullptr);
    // Gives the sentinel a rotation other than 0. Otherwise the force case couldn't tell a
    // direction copied from the rotation from one left at its default.
    runner.Rotate(*Object(runner, "sentinel_0"), 2);

    struct Case {
        const char* what;
        const char* id;
        Sets sets;
        std::function<void(const LevelObjectData&)> check;
    };
    // The cases run in this order on the same three objects, and some rest on what an earlier one
    // stored, so they can't be reordered freely. Spawns counts the first appearance as well: 2
    // respawns store 3, and -4 is clamped to 0 and stores 1. The next case types 5 and then "-"
    // before confirming, so the 5 is never stored and spawns stays at that 1.
    const std::vector<Case> cases = {
        {"respawns 2 store spawns 3",
         "asteroid_0",
         {{RESPAWNS, {"2"}}},
         [](const LevelObjectData& r) { EXPECT_EQ(r.spawns, 3); }},
        {"a negative count is clamped at 0",
         "asteroid_0",
         {{RESPAWNS, {"-4"}}},
         [](const LevelObjectData& r) { EXPECT_EQ(r.spawns, 1); }},
        {"a text that is no number leaves spawns",
         "asteroid_0",
         {{RESPAWNS, {"5"}}, {RESPAWNS, {"-"}}},
         [](const LevelObjectData& r) { EXPECT_EQ(r.spawns, 1); }},
        {"delay 0 stores no delays",
         "asteroid_0",
         {{DELAY, {"0"}}},
         [](const LevelObjectData& r) {
             // The single delay value feeds both lists. Zero is stored as empty lists, not as
             // lists holding one 0.
             EXPECT_TRUE(r.respawnDelay.empty());
             EXPECT_TRUE(r.initialDelay.empty());
         }},
        {"delay 1.5 stores both",
         "asteroid_0",
         {{DELAY, {"1.5"}}},
         [](const LevelObjectData& r) {
             EXPECT_EQ(r.respawnDelay, std::vector<float>({1.5f}));
             EXPECT_EQ(r.initialDelay, std::vector<float>({1.5f}));
         }},
        {"scale 0.5 to 1.5, not 5 to 15",
         "asteroid_0",
         {{SCALE, {"0.5", "1.5"}}},
         [](const LevelObjectData& r) {
             // The two texts become the two entries of the list, the same for both axes. Exact
             // comparison works because 0.5 and 1.5 have exact float values.
             EXPECT_EQ(r.transform.scaleX, std::vector<float>({0.5f, 1.5f}));
             EXPECT_EQ(r.transform.scaleY, std::vector<float>({0.5f, 1.5f}));
         }},
        {"a scale that is no number leaves the scale",
         "asteroid_0",
         {{SCALE, {"-", "2"}}},
         [](const LevelObjectData& r) {
             // One unreadable text rejects the pair: the valid "2" isn't stored either, and the
             // values from the previous case remain.
             EXPECT_EQ(r.transform.scaleX, std::vector<float>({0.5f, 1.5f}));
         }},
        {"a parent is stored and kept enabled",
         "asteroid_0",
         {{PARENT, {"sentinel_0"}}},
         [](const LevelObjectData& r) {
             // Choosing a parent also sets keepEnabled, and clearing it in the next case resets
             // both. In that case "-" is the text of the list's option 0, not a failed number as
             // it is for the respawns.
             EXPECT_EQ(r.childOf, "sentinel_0");
             EXPECT_TRUE(r.keepEnabled);
         }},
        {"option 0 clears the parent",
         "asteroid_0",
         {{PARENT, {"-"}}},
         [](const LevelObjectData& r) {
             EXPECT_EQ(r.childOf, "");
             EXPECT_FALSE(r.keepEnabled);
         }},
        {"force 25 stores 2.5 along the rotation",
         "sentinel_0",
         {{FORCE, {"25"}}},
         [](const LevelObjectData& r) {
             // The panel shows ten times the stored force, so 25 becomes 2.5.
             EXPECT_EQ(r.translation.force, std::vector<float>({2.5f}));
             EXPECT_FLOAT_EQ(r.translation.directionZ, r.transform.rotZ.at(0));
             // Without this check the comparison above would also pass if both angles were 0.
             EXPECT_NE(r.translation.directionZ, 0.0f);
         }},
        {"a narrow swing",
         "sentinel_0",
         {{ROTATION, {"true"}}, {SPEED, {"30"}}, {ANGLES, {"0", "90"}}},
         [](const LevelObjectData& r) {
             // A failed ASSERT leaves only this lambda, which keeps the optional from being read
             // while empty. The loop goes on with the next case.
             ASSERT_TRUE(r.rotation);
             // The speed is scaled like the force: 30 in the panel is 3 in the record.
             EXPECT_FLOAT_EQ(r.rotation->speed, 3.0f);
             EXPECT_EQ(r.rotation->rotationAngles, std::vector<float>({0.0f, 90.0f}));
             // The offset isn't typed in but follows from the angles: 5 for the swing from 0 to
             // 90, and 10 for the wide one from 0 to 180 or when there are no angles.
             EXPECT_FLOAT_EQ(r.rotation->angleOffset, 5.0f);
         }},
        {"angles that are no numbers keep the swing",
         "sentinel_0",
         {{ANGLES, {".", "45"}}},
         [](const LevelObjectData& r) {
             ASSERT_TRUE(r.rotation);
             // As with the scale, one unreadable text keeps the whole earlier pair, so the 45 is
             // dropped.
             EXPECT_EQ(r.rotation->rotationAngles, std::vector<float>({0.0f, 90.0f}));
         }},
        {"a wide swing",
         "sentinel_0",
         {{ANGLES, {"0", "180"}}},
         [](const LevelObjectData& r) { EXPECT_FLOAT_EQ(r.rotation->angleOffset, 10.0f); }},
        {"no angles",
         "sentinel_0",
         {{ANGLES, {"", ""}}},
         [](const LevelObjectData& r) {
             // Two empty texts clear the angles, whereas an unreadable one keeps them. The
             // rotation itself stays, with the offset of a wide swing.
             EXPECT_TRUE(r.rotation->rotationAngles.empty());
             EXPECT_FLOAT_EQ(r.rotation->angleOffset, 10.0f);
         }},
        {"rotation off",
         "sentinel_0",
         {{ROTATION, {"false"}}},
         [](const LevelObjectData& r) { EXPECT_FALSE(r.rotation); }},
        {"a new switch starts off",
         "switch_0",
         {},
         [](const LevelObjectData& r) { EXPECT_TRUE(r.disabled); }},
        {"a switch target and a timer",
         "switch_0",
         {{TARGET, {"asteroid_0"}}, {ENABLED, {"true"}}, {TIMER, {"4"}}},
         [](const LevelObjectData& r) {
             ASSERT_TRUE(r.switchData);
             EXPECT_EQ(r.switchData->id, "asteroid_0");
             // The record stores the opposite of the panel's toggle: enabled true becomes disabled
             // false.
             EXPECT_FALSE(r.disabled);
             EXPECT_FLOAT_EQ(r.timer, 4.0f);
         }},
        {"option 0 clears the target",
         "switch_0",
         {{TARGET, {"-"}}},
         [](const LevelObjectData& r) { EXPECT_FALSE(r.switchData); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no sets, SetAndConfirm would have nothing to open the panel with, so a timer of 0
        // is set just to open it. The toggle is read before the confirm, while the panel is still
        // open.
        if (c.sets.empty()) {
            // Never confirmed: the panel opens with the reset values, a switch's enabled off.
            runner.SetField(*Object(runner, c.id), TIMER, {"0"});
            EXPECT_EQ(runner.PanelReport()["fields"]["enabled"], false);
            ASSERT_TRUE(runner.ConfirmPanel());
            c.check(*Object(runner, c.id)->LevelObjectData());
            continue;
        }
        c.check(SetAndConfirm(runner, c.id, c.sets));
    }
    // Reopened, the panel shows the numbers as written.
    runner.SetField(*Object(runner, "asteroid_0"), RESPAWNS, {"0"});
    // The texts keep the dot even though the global locale has a comma.
    EXPECT_EQ(runner.PanelReport()["fields"]["scale"], nlohmann::json({"0.5", "1.5"}));
    std::locale::global(previous);
}

TEST(EditorPanelTest, CheckAStoredRecordReadIntoThePanelIsWrittenBackUnchanged) {
    Quorvell::Data::LevelData level;
    LevelObjectData planet("planet", "planet_0");
    planet.transform.SetPosition({0.0f, 3.0f});
    planet.transform.SetRotation(0.0f);
    LevelObjectData rock("asteroid", "asteroid_0");
    rock.transform.SetPosition({-2.0f, 1.0f});
    rock.transform.SetRotation(30.0f);
    rock.transform.SetScaleX(0.5f, 1.5f);
    rock.transform.SetScaleY(0.5f, 1.5f);
    // Shows as 2 respawns in the panel and has to come back as 3.
    rock.spawns = 3;
    rock.respawnDelay = {1.5f};
    rock.initialDelay = {1.5f};
    rock.childOf = "sentinel_0";
    rock.keepEnabled = true;
    rock.translation.force = {2.5f};
    // Equal to the rotation set above, because confirming takes the direction from the rotation.
    // Any other angle would be overwritten and the record would not come back unchanged.
    rock.translation.directionZ = 30.0f;
    // None of the groups named at the top covers this value, so it checks that a confirm keeps
    // what the panel doesn't show.
    rock.translation.fromOutside = true;
    LevelObjectData sentinel("sentinel", "sentinel_0");
    sentinel.transform.SetPosition({2.0f, 1.0f});
    sentinel.transform.SetRotation(90.0f);
    sentinel.translation.force = {1.5f};
    sentinel.translation.directionZ = 90.0f;
    // The offset has to be 5, the value that goes with a swing from 0 to 90. The panel would
    // replace a 10 with 5 on confirm.
    sentinel.rotation = Quorvell::Data::RotationData{3.0f, 5.0f, {0.0f, 90.0f}};
    sentinel.timer = 4.0f;
    sentinel.spawns = 1;  // groups hidden for the type write their reset values
    LevelObjectData button("switch", "switch_0");
    button.transform.SetPosition({0.0f, -2.0f});
    button.transform.SetRotation(0.0f);
    button.disabled = true;
    button.switchData = Quorvell::Data::SwitchData{"sentinel_0"};
    button.timer = 6.0f;
    button.spawns = 1;
    button.translation.force = {0.0f};
    // The rock comes before the sentinel it names as its parent, so the link also has to work when
    // the parent is a later record. The planet is in the level but isn't put through the panel.
    level.levelObjects = {planet, rock, sentinel, button};

    EditorRunner runner(editor_scenario::Setup(level));
    // The list holds copies of the local records, so each comparison is against the values as they
    // were set up, not against anything the editor has written.
    for (const LevelObjectData& stored : {rock, sentinel, button}) {
        SCOPED_TRACE(stored.id);
        EditorObject* obj = Object(runner, stored.id);
        ASSERT_NE(obj, nullptr);
        // Sets the toggle to the value it already has. This opens the panel and reads the record
        // into it without changing anything.
        runner.SetField(*obj, ENABLED, {stored.disabled ? "false" : "true"});
        ASSERT_TRUE(runner.ConfirmPanel());
        LevelObjectData written = *obj->LevelObjectData();
        // Comparing the JSON text covers every serialized field at once, and a failure prints both
        // records in full.
        EXPECT_EQ(written.ToJson().dump(1), stored.ToJson().dump(1));
    }
}

TEST(EditorPanelTest, CheckOnlyTheGroupsOfTheTypeShowAndTheRotationShowsItsOwn) {
    EditorRunner runner(editor_scenario::Setup());
    ASSERT_NE(runner.Place("asteroid", {-2.0f, 1.0f}), nullptr);
    ASSERT_NE(runner.Place("sentinel", {2.0f, 1.0f}), nullptr);
    ASSERT_NE(runner.Place("switch", {0.0f, -2.0f}), nullptr);
    // Opens the panel through the enabled toggle, which all three types here have, and collects
    // the keys of the reported fields. Nothing is confirmed, so the records stay as they were. The
    // names are sorted, which is why the expected lists are alphabetical.
    const auto shown = [&runner](const std::string& id) {
        runner.SetField(*Object(runner, id), ENABLED, {"true"});
        std::vector<std::string> names;
        // A copy, not a reference, since the report is a temporary that is gone after this
        // statement.
        const nlohmann::json fields = runner.PanelReport()["fields"];
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names.push_back(it.key());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(shown("asteroid_0"),
              Names({"delay", "enabled", "force", "parent", "path", "respawns", "scale"}));
    EXPECT_EQ(shown("switch_0"), Names({"enabled", "parent", "switch-target", "timer"}));
    EXPECT_EQ(shown("sentinel_0"),
              Names({"enabled", "force", "parent", "path", "rotation", "timer"}));
    // The toggle isn't confirmed, yet it still holds when `shown` sets the enabled field of the
    // same object again. It adds two groups to the sentinel's list, the angles and the rotation
    // speed.
    runner.SetField(*Object(runner, "sentinel_0"), ROTATION, {"true"});
    EXPECT_EQ(shown("sentinel_0"), Names({"angles", "enabled", "force", "parent", "path",
                                          "rotation", "rotation-speed", "timer"}));
    // The hint under the speed shows only while the speed is 0.
    const auto hint = [&runner] {
        // The Confirm button serves as a way into the panel: its parent holds the Fields subtree
        // in which the hint is looked up. ActiveInHierarchy also needs the parents to be active,
        // so a hint inside a hidden group counts as not shown.
        engine::Button* confirm = runner.FindButton("Object Control Panel/Panel/Confirm");
        engine::GameObject* fields =
            confirm->GetGameObject().Parent()->Find("Fields/Rotation Speed/Still Hint");
        return fields != nullptr && fields->ActiveInHierarchy();
    };
    // The speed hasn't been set yet, so it is 0. This also proves that the hint is found by its
    // path; otherwise the false expected below could simply mean that it is missing.
    EXPECT_TRUE(hint());
    runner.SetField(*Object(runner, "sentinel_0"), SPEED, {"30"});
    EXPECT_FALSE(hint());
    runner.SetField(*Object(runner, "sentinel_0"), ROTATION, {"false"});
    EXPECT_EQ(shown("sentinel_0"),
              Names({"enabled", "force", "parent", "path", "rotation", "timer"}));
}

TEST(EditorPanelTest, CheckAPathTurnedOffOrLeadingNowhereNeverPinsTheObject) {
    EditorRunner runner(editor_scenario::Setup());
    EditorObject* cargo = runner.Place("cargo", {-2.0f, -3.0f});
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(runner.AddPathPoint(*cargo), nullptr);
    // Builds the level anew on each call, so it reflects the latest edits. The translation is
    // returned by value because the level it comes from is a temporary.
    const auto destinations = [&runner] {
        return runner.BuiltLevel().levelObjects.at(0).translation;  // cargo_0 before planet_0
    };
    // The origin and the one added point.
    EXPECT_EQ(destinations().destinations.size(), 2u);
    EXPECT_TRUE(destinations().loop);

    SetAndConfirm(runner, "cargo_0", {{PATH, {"false"}}, {FORCE, {"20"}}});
    runner.Drag(*cargo, {-1.0f, -2.0f});  // saving its place again keeps the path off
    EXPECT_TRUE(destinations().destinations.empty());
    EXPECT_FALSE(destinations().loop);

    // Both destinations return without a point being added again, so turning the path off empties
    // the stored list but keeps the points in the editor.
    SetAndConfirm(runner, "cargo_0", {{PATH, {"true"}}});
    EXPECT_EQ(destinations().destinations.size(), 2u);

    // Only the origin left: no path.
    cargo->GetPathPoints().back()->Remove();
    runner.Frames(1);
    // A path of just the origin would hold the object where it stands, so the stored list has to
    // be empty, not one entry long.
    EXPECT_TRUE(destinations().destinations.empty());
}

TEST(EditorPanelTest, CheckTheScriptSetsFieldsConfirmsAndStepsThroughTheTutorial) {
    EditorRunner runner(editor_scenario::Setup());
    const nlohmann::json report = runner.RunScript(EditorScript::Parse(R"([
        {"place": "sentinel", "at": [2, 1]},
        {"set-field": "force", "object": "sentinel_0", "value": 25},
        {"set-field": "rotation", "object": "sentinel_0", "value": true},
        {"set-field": "angles", "object": "sentinel_0", "value": ["0", "90"]},
        {"confirm-panel": true}
    ])"),
                                                   {});
    // Steps are counted from 0, so index 1 is the force step and index 4 the confirm. The panel's
    // report shows 25 as typed, while the level below holds 2.5.
    EXPECT_EQ(report["steps"][1]["panel"]["fields"]["force"], 25.0);
    EXPECT_EQ(report["steps"][4]["confirmed"], true);
    EXPECT_EQ(report["panel"]["open"], false);
    // Index 1, because the planet is in the level as well and comes before the sentinel.
    const nlohmann::json& sentinel = report["level"]["levelObjects"][1];
    EXPECT_EQ(sentinel["translation"]["force"], nlohmann::json({2.5}));
    EXPECT_EQ(sentinel["rotation"]["rotationAngles"], nlohmann::json({0.0, 90.0}));
    EXPECT_EQ(report["tutorial"]["shown"], false);

    EditorSetup fresh = editor_scenario::Setup();
    // The tutorial has to be asked for in the setup. The first runner didn't do so, and its report
    // says that none was shown.
    fresh.tutorial = true;
    EditorRunner first(std::move(fresh));
    const nlohmann::json steps = first.RunScript(EditorScript::Parse(R"([
        {"tutorial-next": 2}, {"tutorial-next": 7}
    ])"),
                                                 {});
    // Two steps on from panel 1 is panel 3 of 9. The text keys count from 0, so the third panel
    // uses the key ending in 2.
    EXPECT_EQ(steps["steps"][0]["tutorial"]["step"], "3/9");
    EXPECT_EQ(steps["steps"][0]["tutorial"]["text"], "editor_tutorial_2");
    // 2 + 7 = 9 steps go past the ninth panel, which closes the tutorial and stores its version.
    EXPECT_EQ(steps["tutorial"]["shown"], false);
    EXPECT_EQ(steps["tutorial"]["storedVersion"], 1);
}

TEST(EditorPanelTest, CheckAPanelStepNamingWhatThePanelLacksSaysSo) {
    struct Case {
        const char* script;
        const char* says;
    };
    // Each script has one mistake: an unknown field name, one value where two are needed, no
    // object, and a confirm that isn't true. The second string is a part the message has to
    // contain, so that it tells the script's writer what is expected.
    const Case cases[] = {
        {R"([{"set-field": "speed", "object": "a", "value": 1}])", "rotation-speed"},
        {R"([{"set-field": "scale", "object": "a", "value": 1}])", "two values"},
        {R"([{"set-field": "force", "value": 1}])", "\"object\""},
        {R"([{"confirm-panel": 1}])", "true"},
    };
    // Parsing alone has to refuse these scripts, before there is an editor, so the object "a" need
    // not exist. ADD_FAILURE is reached only when nothing was thrown.
    for (const Case& c : cases) {
        try {
            EditorScript::Parse(c.script);
            ADD_FAILURE() << c.script;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EditorRunner runner(editor_scenario::Setup());
    ASSERT_NE(runner.Place("switch", {0.0f, -2.0f}), nullptr);
    // Parsing can't catch these two, because they depend on the object in the editor: a switch has
    // no force group, and "nothing" isn't among the targets it can choose.
    EXPECT_THROW(runner.SetField(*Object(runner, "switch_0"), FORCE, {"3"}), std::runtime_error);
    EXPECT_THROW(runner.SetField(*Object(runner, "switch_0"), TARGET, {"nothing"}),
                 std::runtime_error);
}

}  // namespace
