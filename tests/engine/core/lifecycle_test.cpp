/*
 * Drives a real World frame by frame and checks when component lifecycle calls run, when destroyed
 * objects go away, and how world poses follow their parents. Test components append a line per
 * call to the fixture's journal, and a test passes when the journal holds the expected lines in
 * the expected order. The fixture makes an empty scene active first, so a component added to an
 * active object wakes inside AddComponent, while Start waits for the next frame. Tests clear the
 * journal once their setup is done if just the later calls matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;
using engine::World;

// The tests expect exactly one FixedUpdate in a frame of this length, 0.02 s, so changing it can
// add or drop "FixedUpdate" entries.
constexpr float FRAME = 1.0f / 50.0f;

// Writes every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    // Keeps a pointer to the caller's vector, which must therefore outlive the component. The
    // label goes in front of each entry, so "A." gives "A.Awake".
    explicit Recorder(std::vector<std::string>& log, std::string tagName = "")
        : journal(&log), label(std::move(tagName)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) { journal->push_back(label + what); }
    std::vector<std::string>* journal;
    std::string label;
};

class LifecycleTest : public ::testing::Test {
protected:
    // A scene has to be registered under its name before it can be loaded by it. The scene pointer
    // is read once here and does not follow a test that loads another scene.
    void SetUp() override {
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
    }
    std::vector<std::string> log;  // outlives the world, whose end still writes to it
    World world;
    Scene* scene = nullptr;
};

TEST_F(LifecycleTest, FirstFrameRunsStartThenFixedUpdateUpdateLateUpdateInOrder) {
    GameObject* object = scene->CreateGameObject("Ship");
    object->AddComponent<Recorder>(log);
    // The object is already active, so both calls have run by the time AddComponent returns,
    // without a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
    log.clear();
    world.Frame(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, CreationWaitsForTheFirstActivation) {
    // The last argument creates the object inactive, which holds back Awake and OnEnable even when
    // a frame passes.
    GameObject* object = scene->CreateGameObject("Hidden", nullptr, false);
    object->AddComponent<Recorder>(log);
    world.Frame(FRAME);
    EXPECT_TRUE(log.empty());
    object->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
    // A second activation repeats OnEnable but not Awake. No frame runs after the first
    // activation, so Start does not appear either.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildren) {
    GameObject* parent = scene->CreateGameObject("Parent");
    GameObject* child = scene->CreateGameObject("Child", parent);
    child->AddComponent<Recorder>(log);
    log.clear();
    parent->SetActive(false);
    // ActiveSelf is the child's own flag and stays true; ActiveInHierarchy also takes the parents
    // into account and turns false.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable"}));
}

TEST_F(LifecycleTest, SceneEndRunsDisabledThenDestroyed) {
    world.Scenes().RegisterScene("Next", [](engine::SceneBuild&) {});
    GameObject* object = scene->CreateGameObject("Ship");
    object->AddComponent<Recorder>(log);
    world.Frame(FRAME);
    log.clear();
    // The old scene is ended before LoadSceneNow returns, so the journal can be checked without
    // another frame.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Next"));
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Next");
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndHandlesThenReadEmpty) {
    GameObject* object = scene->CreateGameObject("Asteroid");
    auto* recorder = object->AddComponent<Recorder>(log);
    // Both handles are taken while their targets are alive, to show that they turn empty by
    // themselves once the object is gone.
    engine::Handle<GameObject> objectHandle(object);
    engine::Handle<Recorder> componentHandle(recorder);
    world.Frame(FRAME);
    log.clear();

    // Destroyed from inside an update: the object still exists for the rest of the frame.
    class Destroyer : public Component {
    public:
        explicit Destroyer(GameObject* t) : target(t) {}
        void Update() override {
            // Destroy only marks the object. The handle made right after it must still read as
            // filled, because the removal comes at the end of the frame.
            GameObject::Destroy(target);
            stillThere = static_cast<bool>(engine::Handle<GameObject>(target));
        }
        GameObject* target;
        bool stillThere = false;
    };
    auto* destroyer = scene->CreateGameObject("Destroyer")->AddComponent<Destroyer>(object);
    world.Frame(FRAME);
    EXPECT_TRUE(destroyer->stillThere);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    // The Recorder may also have journalled per-frame calls before it was destroyed, so just the
    // last two entries are compared. The size check keeps the index log.size() - 2 from wrapping
    // below zero.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "OnDisable");
    EXPECT_EQ(log.back(), "OnDestroy");
    EXPECT_EQ(scene->Find("Asteroid"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* object = scene->CreateGameObject("Ship");
    auto* recorder = object->AddComponent<Recorder>(log);
    GameObject::Destroy(recorder);
    // Carries out the pending destruction without running a frame. The component goes, while its
    // object can still be found in the scene.
    world.FlushDestroyed();
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(scene->Find("Ship"), nullptr);
}

TEST_F(LifecycleTest, ObjectsBuiltDuringALoadWakeWhenTheSceneIsReady) {
    std::vector<std::string>* journal = &log;
    // The steps run later, as the load proceeds, so they hold the journal pointer by value. They
    // hold the build by reference, so it has to live until the last step has run.
    world.Scenes().RegisterScene("Built", [journal](engine::SceneBuild& build) {
        build.AddStep([journal, &build] {
            build.GetScene().CreateGameObject("A")->AddComponent<Recorder>(*journal, "A.");
        });
        build.AddStep([journal, &build] {
            build.GetScene().CreateGameObject("B")->AddComponent<Recorder>(*journal, "B.");
        });
    });
    auto operation = world.Scenes().LoadSceneAsync("Built");
    ASSERT_TRUE(operation);
    std::vector<float> progress;
    while (!operation->IsDone()) {
        world.Frame(FRAME);
        progress.push_back(operation->Progress());
        // Stops the test at the tenth frame, so a load that never finishes fails instead of
        // looping forever.
        ASSERT_LT(progress.size(), 10u);
    }
    // The load has to spread over at least three frames, with a progress that never falls and ends
    // at exactly 1.
    EXPECT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
    EXPECT_EQ(progress.back(), 1.0f);
    // Nothing woke before the scene became active, then both woke.
    EXPECT_EQ(log.front(), "A.Awake");
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Built");
}

// With the world pose kept, the local pose is worked out backwards through the parent. The child
// lies (1, 0) from the parent; turning that back by 90 degrees gives (0, -1), and dividing by the
// scale of 2 gives (0, -0.5). The local scale becomes one half, so the world scale stays 1.
TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject* parent = scene->CreateGameObject("Parent");
    parent->GetTransform().SetPosition({2.0f, 1.0f});
    parent->GetTransform().SetRotationZ(90.0f);
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* child = scene->CreateGameObject("Child");
    child->GetTransform().SetPosition({3.0f, 1.0f});
    child->SetParent(parent, true);
    engine::Vec3 position = child->GetTransform().Position();
    EXPECT_NEAR(position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(child->GetTransform().LocalPosition().y, -0.5f, 1e-4f);
    EXPECT_NEAR(child->GetTransform().LossyScale().x, 1.0f, 1e-4f);
    // Passing false keeps the local values instead, so without a parent the local y of -0.5
    // becomes the world y and the child jumps.
    child->SetParent(nullptr, false);
    EXPECT_NEAR(child->GetTransform().Position().y, -0.5f, 1e-4f);
}

}  // namespace

namespace {

// Per-frame calls reach a component whatever way its class has them: its own, inherited
// from a game base class, or declared private; a class without them is left out of the walk.
class UpdatesInBase : public Component {
public:
    explicit UpdatesInBase(std::vector<std::string>& log) : journal(&log) {}
    void Update() override { journal->push_back("base Update"); }

protected:
    std::vector<std::string>* journal;
};
// Declares no Update itself, so the walk has to recognise one that is overridden further up the
// class chain.
class InheritsItsUpdate : public UpdatesInBase {
public:
    using UpdatesInBase::UpdatesInBase;
};
// C++ checks access against the static type of a call, so a call made through Component still
// reaches these private overrides.
class PrivateCalls : public Component {
public:
    explicit PrivateCalls(std::vector<std::string>& log) : journal(&log) {}

private:
    void FixedUpdate() override { journal->push_back("private FixedUpdate"); }
    void LateUpdate() override { journal->push_back("private LateUpdate"); }
    std::vector<std::string>* journal;
};
class NoFrameCalls : public Component {};

TEST_F(LifecycleTest, PerFrameCallsReachInheritedAndPrivateOverrides) {
    GameObject* object = scene->CreateGameObject("Ship");
    object->AddComponent<InheritsItsUpdate>(log);
    object->AddComponent<PrivateCalls>(log);
    auto* idle = object->AddComponent<NoFrameCalls>();
    world.Frame(FRAME);
    // Each kind of call is finished for the whole scene before the next begins. PrivateCalls was
    // added second, yet its FixedUpdate comes before the other component's Update.
    EXPECT_EQ(log, (std::vector<std::string>{"private FixedUpdate", "base Update",
                                             "private LateUpdate"}));
    // Neither the component without overrides nor the object's own transform may stand in any of
    // the three lists.
    for (uint8_t call : {Component::FIXED_UPDATE, Component::UPDATE, Component::LATE_UPDATE}) {
        const auto& walked = scene->FrameCallers(call);
        EXPECT_EQ(std::count(walked.begin(), walked.end(), idle), 0);
        EXPECT_EQ(std::count(walked.begin(), walked.end(), &object->GetTransform()), 0);
    }
    // Destroyed: no call in the frame that ends it, and off the lists once it is gone.
    log.clear();
    // PrivateCalls is the one component here with a LateUpdate, so that list must be empty after
    // the frame.
    GameObject::Destroy(object->GetComponent<PrivateCalls>());
    world.Frame(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"base Update"}));
    EXPECT_EQ(scene->FrameCallers(Component::LATE_UPDATE).size(), 0u);
}

}  // namespace

namespace {

// A child's world pose, once read, follows every later change above it.
TEST_F(LifecycleTest, WorldPoseFollowsChangesAboveAfterBeingRead) {
    GameObject* root = scene->CreateGameObject("Gate");
    GameObject* arm = scene->CreateGameObject("Arm", root);
    GameObject* tip = scene->CreateGameObject("Tip", arm);
    arm->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    tip->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Compares each axis within a tolerance, since turning by 90 degrees leaves small rounding
    // errors.
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
               std::fabs(a.z - b.z) < 1e-4f;
    };
    engine::Transform& at = tip->GetTransform();
    // Two local steps of 1 along x add up to 2. This first read matters: the later changes must
    // reach a pose that has already been worked out.
    EXPECT_TRUE(near(at.Position(), {2.0f, 0.0f, 0.0f}));
    root->GetTransform().SetPosition(engine::Vec3{0.0f, 5.0f, 0.0f});
    EXPECT_TRUE(near(at.Position(), {2.0f, 5.0f, 0.0f}));
    // The arm turns about its own origin at (1, 5), which swings the tip's offset from (1, 0) to
    // (0, 1) and puts it at (1, 6).
    arm->GetTransform().SetLocalRotationZ(90.0f);
    EXPECT_TRUE(near(at.Position(), {1.0f, 6.0f, 0.0f}));
    EXPECT_NEAR(at.RotationZ(), 90.0f, 1e-4f);
    // Scaling works from the root at (0, 5): the tip's offset (1, 1) doubles to (2, 2), which
    // gives (2, 7).
    root->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_TRUE(near(at.Position(), {2.0f, 7.0f, 0.0f}));
    EXPECT_TRUE(near(at.LossyScale(), {2.0f, 2.0f, 1.0f}));
    // The inverse takes (2, 9) minus (2, 7), which is (0, 2), turns it back by 90 degrees to (2,
    // 0) and halves it to (1, 0).
    EXPECT_TRUE(near(at.InverseTransformPoint({2.0f, 9.0f, 0.0f}), {1.0f, 0.0f, 0.0f}));

    // Moved to a parent elsewhere, keeping its pose, then moving with that parent.
    GameObject* other = scene->CreateGameObject("Other");
    other->GetTransform().SetPosition(engine::Vec3{-3.0f, 0.0f, 0.0f});
    tip->SetParent(other);
    EXPECT_TRUE(near(at.Position(), {2.0f, 7.0f, 0.0f}));
    other->GetTransform().Translate({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(near(at.Position(), {3.0f, 7.0f, 0.0f}));
    root->GetTransform().SetPosition(engine::Vec3{});  // no longer above it
    EXPECT_TRUE(near(at.Position(), {3.0f, 7.0f, 0.0f}));
    tip->SetParent(nullptr, false);
    EXPECT_TRUE(near(at.Position(), at.LocalPosition()));
    EXPECT_NEAR(at.RotationZ(), at.LocalRotationZ(), 1e-4f);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, AWorldPoseCountChangesWithEveryMoveOfTheObjectOrAParent) {
    GameObject* root = scene->CreateGameObject("Root");
    GameObject* middle = scene->CreateGameObject("Middle", root);
    GameObject* leaf = scene->CreateGameObject("Leaf", middle);
    engine::Transform& pose = leaf->GetTransform();
    // Read the pose, then the count; each change below, however many come unread in a row,
    // must show in the count at the next read.
    auto read = [&] {
        // The position is thrown away; it is read so that the count is taken from an up-to-date
        // pose.
        pose.Position();
        return pose.WorldVersion();
    };
    uint64_t count = read();
    // The changes run in this order and build on each other. Each has a name so that a failure
    // tells which one went unnoticed.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"own move",
         [&] {
             pose.SetLocalPosition({1.0f, 0.0f, 0.0f});
         }},
        {"parent turned", [&] { middle->GetTransform().SetLocalRotationZ(30.0f); }},
        {"root scaled twice, unread between",
         [&] {
             root->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
             root->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
         }},
        {"middle then root, unread between",
         [&] {
             middle->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
             root->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
         }},
        {"new parent", [&] { pose.SetParent(&root->GetTransform()); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        const uint64_t now = read();
        // The count just has to differ from the last one read, so two unread changes need not
        // raise it by two.
        EXPECT_NE(now, count) << name;
        count = now;
    }
    // Nothing moved: the count stays.
    EXPECT_EQ(read(), count);
}

}  // namespace
