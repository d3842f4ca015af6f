/*
 * Drives an animator through whole world frames and checks which state it is in, how long it has
 * been there, and what it shows or calls. States and transitions are added first, then triggers
 * and booleans are set, and the next frame acts on them; Play alone changes the state at once.
 * Rendering runs on a null backend, so sprites exist without a window. Expected times follow from
 * the fixed frame length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorState;

constexpr float FRAME = 0.1f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The render system has to be in the world before the tests make sprites, as they come
        // from its cache. The world owns the system, and the fixture merely borrows the cache.
        auto& render = static_cast<engine::RenderSystem&>(world.AddSystem(
            std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>())));
        sprites = &render.Sprites();
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        object = world.Scenes().ActiveScene()->CreateGameObject("Gate");
        // The renderer sits on the same object as the animator, which is where states with frames
        // put their sprites.
        renderer = object->AddComponent<engine::SpriteRenderer>();
        animator = object->AddComponent<Animator>();
    }
    // The pixels are the same each time; the name is what sets one sprite apart from another.
    engine::SpritePtr Frame(const std::string& name) {
        engine::PixelImage one{1, 1, {255, 255, 255, 255}};
        return sprites->FromPixels(name, one);
    }
    AnimatorState Named(const std::string& name, bool loop = true, float length = 0.0f) {
        AnimatorState state;
        state.name = name;
        state.loop = loop;
        state.length = length;
        return state;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(FRAME);
        }
    }
    engine::World world;
    engine::SpriteCache* sprites = nullptr;
    engine::GameObject* object = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerMovesToTheTargetStateAndIsUsedUp) {
    animator->AddState(Named("idle"));
    animator->AddState(Named("open"));
    animator->AddTransition("idle", AnimatorCondition::Trigger("open"), "open");
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "idle");  // the first state is the default
    animator->SetTrigger("open");
    EXPECT_EQ(animator->CurrentState(), "idle");  // it moves in the animation phase
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "open");
    EXPECT_FALSE(animator->IsTriggerSet("open"));
    // A trigger no transition from here uses stays set.
    animator->SetTrigger("open");
    // The state "open" has no transition leading out, so two more frames go by without the trigger
    // being used up.
    Run(2);
    EXPECT_TRUE(animator->IsTriggerSet("open"));
}

TEST_F(AnimatorTest, BooleansAndTheEndOfAStateMoveBetweenStates) {
    animator->AddState(Named("idle"));
    animator->AddState(Named("punch"));
    animator->AddState(Named("hit", false, 0.25f));
    animator->AddTransition("idle", AnimatorCondition::IfTrue("punch"), "punch");
    animator->AddTransition("punch", AnimatorCondition::IfFalse("punch"), "idle");
    // The transition from any state lets the hit interrupt whatever is current; here it is taken
    // from idle.
    animator->AddTransition(Animator::ANY_STATE, AnimatorCondition::Trigger("hit"), "hit");
    animator->AddTransition("hit", AnimatorCondition::Finished(), "idle");
    animator->SetBool("punch", true);
    EXPECT_TRUE(animator->GetBool("punch"));
    Run(2);
    EXPECT_EQ(animator->CurrentState(), "punch");
    animator->SetBool("punch", false);
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetTrigger("hit");
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "hit");
    // The frame that enters the state adds no time to it. Two more give 0.2 s, and the third
    // brings 0.3 s, past the length of 0.25, so the state finishes and leaves in that same frame.
    Run(2);
    EXPECT_EQ(animator->CurrentState(), "hit");  // 0.2 s of 0.25
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorTest, FrameStatesShowTheirSpritesAtTheFrameRate) {
    AnimatorState spin = Named("spin");
    spin.frames = {Frame("a"), Frame("b"), Frame("c")};
    spin.frameRate = 10.0f;  // one frame per step of 0.1 s
    animator->AddState(spin);
    Run(1);
    // Time moves on before the sprite is chosen: after one frame 0.1 s times 10 gives index 1, not
    // 0. After three frames index 3 wraps round to 0.
    EXPECT_EQ(renderer->GetSprite(), spin.frames[1]);
    Run(1);
    EXPECT_EQ(renderer->GetSprite(), spin.frames[2]);
    Run(1);
    EXPECT_EQ(renderer->GetSprite(), spin.frames[0]);  // looping
    EXPECT_TRUE(animator->Play("spin"));
    EXPECT_EQ(renderer->GetSprite(), spin.frames[0]);
    // The sprite was already the first one before Play, so the time going back to 0 is what proves
    // the restart.
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, CallbackStatesSeeTheirProgressAndPlayEntersAtOnce) {
    std::vector<float> progress;
    int entered = 0;
    AnimatorState fade = Named("fade-in", false, 0.4f);
    // Both callbacks write to locals of this test, so no frame may run once these are gone.
    fade.onEnter = [&] { ++entered; };
    fade.onUpdate = [&](float t) { progress.push_back(t); };
    animator->AddState(Named("hidden"));
    animator->AddState(fade);
    EXPECT_TRUE(animator->Play("fade-in"));
    // Entering happens inside Play itself, before a frame has run.
    EXPECT_EQ(entered, 1);
    Run(5);
    ASSERT_EQ(progress.size(), 5u);
    // Progress is time over length: 0.1 of 0.4 s gives 0.25, and the fourth frame reaches 1. The
    // fifth would give 1.25 and is held at 1.
    EXPECT_NEAR(progress[0], 0.25f, 1e-4f);
    EXPECT_NEAR(progress[3], 1.0f, 1e-4f);
    EXPECT_NEAR(progress[4], 1.0f, 1e-4f);  // held at the end
    // A name that was never added is refused with false, and the current state stays as it was.
    EXPECT_FALSE(animator->Play("fade-out"));
    EXPECT_EQ(animator->CurrentState(), "fade-in");
}

TEST_F(AnimatorTest, PausedGameTimeStopsAnimatorsUnlessTheyRunOnRealTime) {
    animator->AddState(Named("idle"));
    engine::GameObject* other = world.Scenes().ActiveScene()->CreateGameObject("Menu");
    auto* menu = other->AddComponent<Animator>();
    menu->AddState(Named("open"));
    menu->SetUseUnscaledTime(true);
    Run(1);
    engine::Time::SetTimeScale(0.0f);
    Run(3);
    // Both had 0.1 s before the pause. The three paused frames add nothing here but 0.3 s to the
    // menu, which counts real time.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-4f);
    EXPECT_NEAR(menu->StateTime(), 0.4f, 1e-4f);
    // An inactive animator does not move either.
    other->SetActive(false);
    Run(1);
    EXPECT_NEAR(menu->StateTime(), 0.4f, 1e-4f);
}

}  // namespace
