/*
 * Exercises a pool of ready-made object copies inside a small world with one loaded scene, and
 * then name lookup in a map of scene objects. Each pool test builds its pool through the fixture,
 * asks for copies by kind index, and compares the returned copy and the stored position with the
 * expected slot. A copy counts as taken while it is active, so the tests steer the search by
 * switching copies on and off. No frames run except in the sound test, which needs time to pass.
 */
#include "game/core/object_pooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/mission/scriptable_objects_map.h"

namespace {

// A pool in a loaded scene, filled from one kind of `amount` copies.
class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        world.Scenes().RegisterScene("Mission", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Mission");
        // The scene has to be registered and loaded before this, because MakePool creates its
        // objects through the pointer stored here.
        scene = world.Scenes().ActiveScene();
    }
    void TearDown() override { engine::Debug::SetEcho(true); }

    // Builds the pool on an inactive object, so the items are in place before activation. The
    // tests read the copies right after this call without running a frame, so the fill must be
    // done by then.
    ObjectPooler* MakePool(std::vector<ObjectPoolItem> items) {
        engine::GameObject* object = scene->CreateGameObject("Pool", nullptr, false);
        ObjectPooler* made = object->AddComponent<ObjectPooler>();
        made->itemsToPool = std::move(items);
        object->SetActive(true);
        return made;
    }
    // The slot of `copy` in kind `index`, or -1.
    static int SlotOf(const ObjectPooler& pool, int index, const engine::GameObject* copy) {
        const auto& copies = pool.PooledObjects(index);
        for (size_t i = 0; i < copies.size(); ++i) {
            if (copies[i] == copy) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The pool items hold pointers to these templates. Members are destroyed in reverse order, so
    // declaring them ahead of the world keeps them alive until the world is gone.
    engine::Template rock{"rock", [](engine::GameObject&) {}};
    engine::Template beep{
        "beep", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); }};
    engine::World world;
    engine::Scene* scene = nullptr;
};

TEST_F(ObjectPoolerTest, FillsEveryKindWithInactiveChildrenAndBecomesTheSharedPool) {
    ObjectPooler* pool = MakePool({{&rock, 3, false}, {&beep, 2, false}});
    EXPECT_EQ(ObjectPooler::SharedInstance, pool);
    ASSERT_EQ(pool->PooledObjects(0).size(), 3u);
    ASSERT_EQ(pool->PooledObjects(1).size(), 2u);
    for (int kind = 0; kind < 2; ++kind) {
        for (engine::GameObject* copy : pool->PooledObjects(kind)) {
            EXPECT_FALSE(copy->ActiveSelf());
            EXPECT_EQ(copy->Parent(), &pool->GetGameObject());
        }
        EXPECT_EQ(pool->Position(kind), 0);
    }
    EXPECT_EQ(pool->PooledObjects(0)[0]->GetName(), "rock");
}

// The stored position starts at 0 and the search begins one slot later. With three copies, the
// requests therefore give slots 1, 2 and then 0 by wrapping round.
TEST_F(ObjectPoolerTest, HandsOutTheSlotsAfterTheLastOneWrappingAround) {
    ObjectPooler* pool = MakePool({{&rock, 3, false}});
    std::vector<int> slots;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* copy = pool->GetPooledObject(0);
        ASSERT_NE(copy, nullptr);
        slots.push_back(SlotOf(*pool, 0, copy));
        EXPECT_EQ(pool->Position(0), slots.back());
        // Activating the copy marks it as taken.
        copy->SetActive(true);
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 0}));
}

TEST_F(ObjectPoolerTest, ASingleCopyKindGrowsAtItsFirstRequestWhenAllowed) {
    ObjectPooler* pool = MakePool({{&rock, 1, true}});
    engine::GameObject* grown = pool->GetPooledObject(0);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(SlotOf(*pool, 0, grown), 1);  // slot 0, the stored position, is not examined
    EXPECT_FALSE(grown->ActiveSelf());
    EXPECT_EQ(grown->Parent(), &pool->GetGameObject());
    // Growing appends a copy but leaves the position where it was, so the next search starts at
    // slot 1 again.
    EXPECT_EQ(pool->Position(0), 0);
    // The next request examines slot 1 only, which is the grown copy, still free.
    EXPECT_EQ(pool->GetPooledObject(0), grown);
    EXPECT_EQ(pool->Position(0), 1);
    grown->SetActive(true);
    // Now slot 0 is examined, and it is free.
    EXPECT_EQ(pool->GetPooledObject(0), pool->PooledObjects(0)[0]);
    EXPECT_EQ(pool->PooledObjects(0).size(), 2u);
}

// The search covers the slots after the stored position and stops before reaching that position
// itself. With a single copy nothing is left to examine, so the answer is null although the copy
// is free.
TEST_F(ObjectPoolerTest, AKindThatMayNotGrowIgnoresTheLastSlotHandedOutEvenWhenFree) {
    ObjectPooler* single = MakePool({{&rock, 1, false}});
    EXPECT_EQ(single->GetPooledObject(0), nullptr);
    EXPECT_EQ(single->PooledObjects(0).size(), 1u);

    ObjectPooler* pool = MakePool({{&rock, 3, false}});
    engine::GameObject* first = pool->GetPooledObject(0);   // slot 1
    engine::GameObject* second = pool->GetPooledObject(0);  // slot 2 (slot 1 still free)
    EXPECT_NE(first, second);
    second->SetActive(true);
    pool->PooledObjects(0)[0]->SetActive(true);
    pool->PooledObjects(0)[1]->SetActive(true);
    second->SetActive(false);  // free again, but it is the one handed out last
    // The position is 2, so only slots 0 and 1 are examined, and both are active.
    EXPECT_EQ(pool->GetPooledObject(0), nullptr);
    EXPECT_EQ(pool->PooledObjects(0).size(), 3u);
}

// Index 1 is just past the single kind and -1 lies below the range. Permission to grow makes no
// difference to either.
TEST_F(ObjectPoolerTest, AnUnknownKindGivesNothing) {
    ObjectPooler* pool = MakePool({{&rock, 2, true}});
    EXPECT_EQ(pool->GetPooledObject(1), nullptr);
    EXPECT_EQ(pool->GetPooledObject(-1), nullptr);
    EXPECT_TRUE(pool->PooledObjects(5).empty());
}

TEST_F(ObjectPoolerTest, CopiesWithASoundPlayOnActivationOnlyAfterTheStartDelay) {
    // The second kind has no audio source, so the pool also has to cope with copies that lack one.
    ObjectPooler* pool = MakePool({{&beep, 2, false}, {&rock, 1, false}});
    auto* source = pool->PooledObjects(0)[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->PlayOnAwake());
    for (int i = 0; i < 20; ++i) {  // 0.4 s
        world.Frame(0.02f);
    }
    EXPECT_FALSE(source->PlayOnAwake());
    // Six more frames bring the total to 26 × 0.02 = 0.52 s, so the switch must happen between 0.4
    // s and 0.52 s.
    for (int i = 0; i < 6; ++i) {
        world.Frame(0.02f);
    }
    EXPECT_TRUE(source->PlayOnAwake());
}

// The comparison is case-sensitive, and for a duplicate name the earlier entry in the list wins. A
// name that is not in the list gives null.
TEST(ScriptableObjectsMapTest, FindsTheFirstModelOfAnExactName) {
    engine::World world;
    world.Scenes().RegisterScene("Mission", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Mission");
    engine::Scene& scene = *world.Scenes().ActiveScene();
    engine::GameObject* first = scene.CreateGameObject("gate", nullptr, false);
    engine::GameObject* second = scene.CreateGameObject("gate", nullptr, false);
    engine::GameObject* planet = scene.CreateGameObject("planet", nullptr, false);
    ScriptableObjectsMap map;
    map.objects = {first, second, planet};
    EXPECT_EQ(map.GetObject("gate"), first);
    EXPECT_EQ(map.GetObject("planet"), planet);
    EXPECT_EQ(map.GetObject("Planet"), nullptr);
    EXPECT_EQ(map.GetObject("sentinel"), nullptr);
}

}  // namespace
