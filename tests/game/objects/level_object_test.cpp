/*
 * Checks what level objects share: when they appear and disappear, where their record places them,
 * whom they hang on and which settings they take. Most tests make a pooled object, fill in a
 * record, call Initialize and then run the world for a known time. A small logging component
 * writes the game time of each activation into a vector of the fixture, and the timing tests work
 * out delays and respawns from those entries. Placement and settings can be read straight after
 * Initialize, while appearances and links to a parent are checked after some frames.
 */
#include "game/objects/level_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/color.h"
#include "game/objects/objects_fixture.h"

namespace {

using objects_test::ObjectsTest;

/// Counts the appearances of its object and notes the game time of each.
class AppearanceLog : public engine::Component {
public:
    // Takes a reference to make clear that a vector is required, and stores a pointer to it. The
    // vector is not owned and has to outlive the component.
    explicit AppearanceLog(std::vector<float>& times) : times(&times) {}
    // Runs at each activation of the object, so one entry stands for one appearance.
    void OnEnable() override { times->push_back(engine::World::Current()->Clock().time); }

private:
    std::vector<float>* times;
};

class LevelObjectTest : public ObjectsTest {
protected:
    /// A pooled level object with an appearance log.
    LevelObject* MakeObject(const std::string& name, bool withSprite = true) {
        // Without a sprite the object has nothing to judge its visibility by, which one test below
        // relies on.
        engine::GameObject* object = MakePooled(name, withSprite);
        object->AddComponent<AppearanceLog>(appearances);
        return object->AddComponent<LevelObject>();
    }
    std::vector<float> appearances;
};

TEST_F(LevelObjectTest, AnObjectLeavingTheViewComesBackUntilItsAppearancesAreUsedUp) {
    LevelObject* object = MakeObject("asteroid");
    auto record = Record("asteroid", "a1", 20.0f, 0.0f);  // off screen from the start
    record.spawns = 3;
    record.initialDelay = {1.0f};
    record.respawnDelay = {2.0f};
    object->Initialize(record);

    // The three appearances fall at about 1, 5 and 9 s. A fourth would come at about 13 s, so
    // running to 14 s shows that there is none.
    Run(14.0f);
    // First at the initial delay; each later one 2 s (first check) + 1 s (half the respawn
    // delay) + 1 s (initial delay) after the one before, give or take a frame per wait.
    ASSERT_EQ(appearances.size(), 3u);
    EXPECT_NEAR(appearances[0], 1.0f, 0.05f);
    EXPECT_NEAR(appearances[1] - appearances[0], 4.0f, 0.1f);
    EXPECT_NEAR(appearances[2] - appearances[1], 4.0f, 0.1f);
    EXPECT_FALSE(object->GetGameObject().ActiveSelf());
    // Spawns counts down the appearances still left, while SpawnsMax keeps the number from the
    // record.
    EXPECT_EQ(object->Spawns(), 0);
    EXPECT_EQ(object->SpawnsMax(), 3);
    // A respawning object registers with the mission once.
    EXPECT_EQ(manager->GetLevelObjects().size(), 1u);
    EXPECT_TRUE(object->IsInitialized());
}

// A spawn count of 0 means the same as 1: the object still appears once and is then gone for good.
TEST_F(LevelObjectTest, ASingleAppearanceEndsForGoodWhenTheObjectLeavesTheView) {
    for (int spawns : {0, 1}) {
        // The log belongs to the fixture and is shared by both rounds, so the first round's entry
        // has to go.
        appearances.clear();
        LevelObject* object = MakeObject("asteroid");
        auto record = Record("asteroid", "a", 20.0f, 0.0f);
        record.spawns = spawns;
        object->Initialize(record);
        Run(8.0f);
        EXPECT_EQ(appearances.size(), 1u) << "spawns " << spawns;
        EXPECT_FALSE(object->GetGameObject().ActiveSelf());
        EXPECT_EQ(object->Spawns(), 0);
    }
}

// The first two objects lie at x = 20, outside the view, and are spared for different reasons: one
// by its record, the other because it has no sprite. The third has both a sprite and no such flag,
// and stays because it is in view.
TEST_F(LevelObjectTest, ObjectsKeptEnabledOrWithoutSpriteStayOutOfView) {
    LevelObject* kept = MakeObject("kept");
    auto record = Record("cargo", "kept", 20.0f, 0.0f);
    record.keepEnabled = true;
    kept->Initialize(record);
    LevelObject* bare = MakeObject("bare", false);
    bare->Initialize(Record("cargo", "bare", 20.0f, 0.0f));
    LevelObject* visible = MakeObject("visible");
    visible->Initialize(Record("cargo", "visible", 1.0f, 1.0f));

    // Well past the first visibility check, which comes 2 s after an object appears.
    Run(5.0f);
    EXPECT_TRUE(kept->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bare->GetGameObject().ActiveSelf());
    EXPECT_TRUE(visible->GetGameObject().ActiveSelf());
}

// An empty list means no delay, one value a fixed delay, and two a random one between them in
// whichever order they stand. The bounds allow up to 0.03 s for the frame in which the wait ends.
TEST_F(LevelObjectTest, TheInitialDelayHoldsBackTheFirstAppearance) {
    struct Case {
        std::vector<float> delay;
        float earliest;
        float latest;
    };
    const std::vector<Case> cases = {
        {{}, 0.0f, 0.03f},
        {{2.0f}, 1.99f, 2.03f},
        {{1.0f, 3.0f}, 0.99f, 3.03f},
        {{3.0f, 1.0f, 50.0f}, 0.99f, 3.03f},  // further entries are ignored
    };
    for (const Case& c : cases) {
        appearances.clear();
        LevelObject* object = MakeObject("o");
        auto record = Record("planet", "p");
        record.initialDelay = c.delay;
        // The world's clock runs on from case to case, so each delay is measured from this moment
        // and not from zero.
        const float start = world.Clock().time;
        object->Initialize(record);
        RunUntil([&] { return !appearances.empty(); }, 5.0f);
        ASSERT_EQ(appearances.size(), 1u);
        EXPECT_GE(appearances[0] - start, c.earliest);
        EXPECT_LE(appearances[0] - start, c.latest);
    }
}

// One value must come back unchanged, so it is compared exactly. For two values the loop asks for
// results near both ends, which shows a spread and not a fixed pick of the middle. If the draw is
// uniform, a quarter of the results fall below 1.5, and 200 draws miss that range with a chance of
// about 1 in 10 to the 25th.
TEST_F(LevelObjectTest, DelaysAreDrawnFromTheirValueLists) {
    EXPECT_EQ(LevelObject::SetDelay({}), 0.0f);
    EXPECT_EQ(LevelObject::SetDelay({2.5f}), 2.5f);
    bool low = false;
    bool high = false;
    for (int i = 0; i < 200; ++i) {
        const float d = LevelObject::SetDelay({1.0f, 3.0f});
        ASSERT_GE(d, 1.0f);
        ASSERT_LE(d, 3.0f);
        low = low || d < 1.5f;
        high = high || d > 2.5f;
    }
    EXPECT_TRUE(low && high);
}

// An empty list keeps the template's value, a single entry is taken as it is, and two entries give
// a range. A scale that is not above zero counts as not given: both 0 and a draw from -1 to 0
// leave the template's 2.
TEST_F(LevelObjectTest, ThePlacementComesFromTheRecord) {
    struct Case {
        std::vector<float> rotZ;
        std::vector<float> scaleX;
        float rotLow, rotHigh;
        float scaleLow, scaleHigh;
    };
    // The template turns the object by 30 degrees and scales it by 2.
    const std::vector<Case> cases = {
        {{}, {0.0f}, 30.0f, 30.0f, 2.0f, 2.0f},
        {{90.0f}, {0.5f}, 90.0f, 90.0f, 0.5f, 0.5f},
        {{10.0f, 20.0f}, {0.5f, 1.5f}, 10.0f, 20.0f, 0.5f, 1.5f},
        {{}, {-1.0f, 0.0f}, 30.0f, 30.0f, 2.0f, 2.0f},
        {{}, {}, 30.0f, 30.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        LevelObject* object = MakeObject("o");
        engine::Transform& transform = object->GetTransform();
        // The template's values are set before Initialize, which either keeps or replaces them.
        transform.SetRotationZ(30.0f);
        transform.SetLocalScale({2.0f, 2.0f, 1.0f});
        auto record = Record("asteroid", "a", 1.5f, -2.0f);
        record.transform.rotZ = c.rotZ;
        record.transform.scaleX = c.scaleX;
        object->Initialize(record);
        // No frame has run since Initialize, so the placement has to be done within that call.
        EXPECT_NEAR(transform.Position().x, 1.5f, 1e-4f);
        EXPECT_NEAR(transform.Position().y, -2.0f, 1e-4f);
        EXPECT_GE(transform.RotationZ(), c.rotLow - 1e-3f);
        EXPECT_LE(transform.RotationZ(), c.rotHigh + 1e-3f);
        EXPECT_GE(transform.LocalScale().x, c.scaleLow - 1e-4f);
        EXPECT_LE(transform.LocalScale().x, c.scaleHigh + 1e-4f);
        EXPECT_FLOAT_EQ(transform.LocalScale().y, 2.0f);  // no scaleY: the template's
    }
}

// The record carries a position, a turn and a scale on purpose, and none of them may reach a gate.
// Its place in the level is given by its generators instead.
TEST_F(LevelObjectTest, AGateRecordLeavesTheGatesOwnTransformAlone) {
    LevelObject* gate = MakeObject("gate");
    gate->GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    auto record = Record("gate", "g", -2.0f, -2.0f);
    record.transform.rotZ = {45.0f};
    record.transform.scaleX = {3.0f};
    gate->Initialize(record);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().y, 4.0f);
    EXPECT_FLOAT_EQ(gate->GetTransform().RotationZ(), 0.0f);
    EXPECT_FLOAT_EQ(gate->GetTransform().LocalScale().x, 1.0f);
}

// Linking to a parent must not shift the child: its record gives a world position, which is kept
// while the local one is worked out from it. The mount stands at (1.5, 1), so a rider at (-1, 3)
// gets a local offset of (-2.5, 2).
TEST_F(LevelObjectTest, AChildKeepsItsWorldPositionAndMovesWithItsParent) {
    LevelObject* carrier = MakeObject("carrier");
    engine::GameObject* mount = scene->CreateGameObject("mount", &carrier->GetGameObject());
    mount->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    // Children hang on this transform when it is set; the next test leaves it unset.
    carrier->parentForChildren = &mount->GetTransform();
    carrier->Initialize(Record("cargo", "carrier", 1.0f, 1.0f));
    LevelObject* rider = MakeObject("rider");
    auto riderRecord = Record("asteroid", "rider", -1.0f, 3.0f);
    // Must equal the id in the carrier's record, which is initialised first here.
    riderRecord.childOf = "carrier";
    rider->Initialize(riderRecord);
    LevelObject* orphan = MakeObject("orphan");
    auto orphanRecord = Record("asteroid", "orphan", 2.0f, 2.0f);
    orphanRecord.childOf = "nobody";
    orphan->Initialize(orphanRecord);
    Run(0.1f);

    ASSERT_EQ(rider->GetTransform().Parent(), &mount->GetTransform());
    EXPECT_NEAR(rider->GetTransform().Position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(rider->GetTransform().Position().y, 3.0f, 1e-4f);
    // Moves the carrier and not the rider. The rider has to follow through the mount by the same
    // amount, from (-1, 3) to (0, 2.5).
    carrier->GetTransform().Translate({1.0f, -0.5f, 0.0f});
    EXPECT_NEAR(rider->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rider->GetTransform().Position().y, 2.5f, 1e-4f);
    // A parent id that nobody carries is no failure: the object stays free and keeps the position
    // from its record.
    EXPECT_NE(orphan->GetTransform().Parent(), &mount->GetTransform());
    EXPECT_NEAR(orphan->GetTransform().Position().x, 2.0f, 1e-4f);
}

TEST_F(LevelObjectTest, ChildrenOfAnObjectWithoutAMountHangOnItsTransform) {
    LevelObject* carrier = MakeObject("carrier");
    carrier->Initialize(Record("cargo", "carrier", 0.0f, 0.0f));
    LevelObject* rider = MakeObject("rider");
    auto riderRecord = Record("asteroid", "rider", 1.0f, 0.0f);
    riderRecord.childOf = "carrier";
    rider->Initialize(riderRecord);
    Run(0.1f);
    EXPECT_EQ(rider->GetTransform().Parent(), &carrier->GetTransform());
}

// Covers both ways of writing a colour, a hex code and a name. A type without a settings entry
// leaves the settings null and both colours clear, so code that reads Settings has to expect null.
TEST_F(LevelObjectTest, ColoursComeFromTheTypesSettingsOnce) {
    AddSettings("gate", 1.0f, 0.5f, "#00FF00", "red");
    LevelObject* gate = MakeObject("gate");
    gate->Initialize(Record("gate", "g"));
    ASSERT_NE(gate->Settings(), nullptr);
    EXPECT_EQ(gate->NormalColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(gate->AlertColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    // Colours are kept across re-initialisations even when the configuration changes.
    DataManager::GameData.mission.objectsSettings[0].normalColor = "#0000FF";
    // A second Initialize on the same object, as a pooled object may get when reused, must not
    // read the colours again.
    gate->Initialize(Record("gate", "g"));
    EXPECT_EQ(gate->NormalColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

    LevelObject* unknown = MakeObject("unknown");
    unknown->Initialize(Record("comet", "c"));
    EXPECT_EQ(unknown->Settings(), nullptr);
    EXPECT_EQ(unknown->NormalColor(), engine::Color::Clear());
    EXPECT_EQ(unknown->AlertColor(), engine::Color::Clear());
}

// Two entries of the same type with different off-times, 4 and 9, show which one was taken. The
// search stops at the first and does not merge them.
TEST_F(LevelObjectTest, TheFirstMatchingSettingsEntryWins) {
    AddSettings("sentinel", 4.0f, 1.0f);
    AddSettings("sentinel", 9.0f, 9.0f);
    LevelObject* sentinel = MakeObject("sentinel");
    sentinel->Initialize(Record("sentinel", "s"));
    ASSERT_NE(sentinel->Settings(), nullptr);
    EXPECT_FLOAT_EQ(sentinel->Settings()->offTime, 4.0f);
    EXPECT_EQ(sentinel->Id(), "s");
}

// A pooled object is used again, so a speed left on its body would carry over into the next use.
TEST_F(LevelObjectTest, DeactivationStopsAMovingBody) {
    LevelObject* object = MakeObject("o");
    engine::Rigidbody2D* body = AddKinematicBody(&object->GetGameObject());
    object->Initialize(Record("cargo", "c"));
    Run(0.1f);
    body->SetVelocity({1.0f, 0.0f});
    object->GetGameObject().SetActive(false);
    // Exactly zero, as the velocity is set and not slowed down; no frame runs in between.
    EXPECT_EQ(body->Velocity().x, 0.0f);
}

}  // namespace
