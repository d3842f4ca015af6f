/*
 * Runs tweens inside a real World, stepping it by hand so that the state after each frame can be
 * predicted. The fixture loads an empty scene, installs the TweenSystem and creates one object;
 * tests start tweens through the system, call Frames, and then compare values, callback counts and
 * the number of live tweens. Most steps are a quarter of a second, so a one-second tween ends on
 * its fourth frame. The last test builds its own world to fade real sprite, image and group
 * components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/i_fadeable.h"
#include "engine/tween/log_capture.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::TweenSystem;
using engine::Vec2;
using engine::Vec3;

// Quarter-second frames add up without rounding, so times land exactly on frame ends.
constexpr float FRAME = 0.25f;

// An opacity holder like a sprite renderer or an opacity group.
class FadeProbe : public engine::Component, public engine::IFadeable {
public:
    float Opacity() const override { return opacity; }
    void SetOpacity(float value) override { opacity = value; }
    // Public, so that a test can read it or change it in the middle of a tween.
    float opacity = 1.0f;
};

class TweenTest : public ::testing::Test {
protected:
    // The order matters: a scene has to be registered and loaded before ActiveScene can supply the
    // one that holds the object.
    void SetUp() override {
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        tweens = &TweenSystem::Install(world);
        object = scene->CreateGameObject("Panel");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    engine::World world;
    engine::Scene* scene = nullptr;
    TweenSystem* tweens = nullptr;
    GameObject* object = nullptr;
};

TEST_F(TweenTest, InstallKeepsOneSystemAndCurrentFindsIt) {
    // A second Install must hand back the existing system, or tweens already started would be
    // split between two.
    EXPECT_EQ(&TweenSystem::Install(world), tweens);
    EXPECT_EQ(TweenSystem::Current(), tweens);
}

TEST_F(TweenTest, FadeWithADelayStartsAfterTheDelayFromTheOpacityThenAndEndsExactlyOnItsTarget) {
    auto* probe = object->AddComponent<FadeProbe>();
    int completions = 0;
    // The delay takes frames 1 and 2 and the fade frames 3 to 6. Starting from 0.8, its middle
    // after frame 4 is (0.8 + 0.3) / 2 = 0.55.
    tweens->Fade(object, 0.3f, 1.0f).SetDelay(0.5f).SetEase(Ease::InOutSine).OnComplete([&] {
        ++completions;
    });
    Frames(1);
    EXPECT_EQ(probe->opacity, 1.0f);  // still waiting
    probe->opacity = 0.8f;            // changed during the wait: the fade starts from here
    Frames(1);
    EXPECT_EQ(probe->opacity, 0.8f);  // the delay just ended: first step at the start value
    Frames(2);
    EXPECT_NEAR(probe->opacity, 0.55f, 1e-5f);  // half way, and InOutSine is symmetric
    Frames(1);
    EXPECT_GT(probe->opacity, 0.3f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    // Compared without tolerance: the last step must give the target itself, not a sum with
    // rounding left in it.
    EXPECT_EQ(probe->opacity, 0.3f);
    EXPECT_EQ(completions, 1);
    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens->Count(), 0u);
}

TEST_F(TweenTest, AKilledTweenRunsNoCompletionUnlessAskedAndThenEndsOnItsTarget) {
    struct Case {
        bool complete;
        int completions;
        float scaleX;
    };
    // The kill comes half way from scale 1 to 3, so the object stays at 2 without completion and
    // jumps to 3 with it.
    for (const Case& c : {Case{false, 0, 2.0f}, Case{true, 1, 3.0f}}) {
        // Both cases share the object, so the scale left by the first has to be undone.
        object->GetTransform().SetLocalScale(Vec3::One());
        int completions = 0;
        Tween& tween = tweens->Scale(object, {3, 3, 1}, 1.0f).OnComplete([&] { ++completions; });
        // The handle turns false once the tween is dropped, which the plain reference could not
        // show.
        engine::Handle<Tween> handle(&tween);
        Frames(2);
        handle->Kill(c.complete);
        Frames(4);
        EXPECT_EQ(completions, c.completions) << "complete " << c.complete;
        EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, c.scaleX);
        EXPECT_FALSE(handle) << "the ended tween is dropped";
    }
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroAndRealTimeTweensDoNot) {
    std::vector<float> game;
    std::vector<float> real;
    // With a null target the tween belongs to no object.
    tweens->Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { game.push_back(v); });
    tweens->Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { real.push_back(v); })
        .SetIgnoreTimeScale(true);
    engine::Time::SetTimeScale(0.0f);
    Frames(4);
    // This also holds for an empty list, so a paused tween may either report 0 or not report at
    // all.
    EXPECT_TRUE(std::all_of(game.begin(), game.end(), [](float v) { return v == 0.0f; }));
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), 1.0f);
    EXPECT_EQ(tweens->Count(), 1u);
    // At double speed two frames of 0.25 s make the full second that the game-time tween still
    // needs.
    engine::Time::SetTimeScale(2.0f);
    Frames(2);
    EXPECT_EQ(game.back(), 1.0f);
    EXPECT_EQ(tweens->Count(), 0u);
}

TEST_F(TweenTest, PunchScaleSwellsAndReturnsExactlyToTheStartScale) {
    Vec3 start{0.7f, 0.35f, 1.0f};
    object->GetTransform().SetLocalScale(start);
    float largest = 0.0f;
    tweens->PunchScale(object, {0.5f, 0.5f, 0.0f}, 1.2f).OnUpdate([&](float) {
        largest = std::max(largest, object->GetTransform().LocalScale().x);
    });
    for (int i = 0; i < 70; ++i) {
        // Small steps let OnUpdate see the scale near its peak, which quarter-second frames could
        // miss. Seventy of them make 1.4 s, safely past the 1.2 s duration.
        world.Frame(0.02f);
    }
    EXPECT_GT(largest, start.x + 0.3f);
    // The start scale must come back exactly, or repeated punches would slowly change the object's
    // size.
    EXPECT_EQ(object->GetTransform().LocalScale(), start);
    EXPECT_FALSE(tweens->IsTweening(object));
}

TEST_F(TweenTest, LoopsRepeatAndEndOnTheEndOfTheirLastPass) {
    struct Case {
        int cycles;
        LoopType type;
        int frames;  // frames of 0.25 s until the end, with a pass of 0.5 s
        float last;
    };
    // An even number of PingPong passes ends back at 0 and an odd number at 10, while Restart ends
    // at 10.
    const Case cases[] = {
        {3, LoopType::Restart, 6, 10.0f},
        {2, LoopType::PingPong, 4, 0.0f},
        {3, LoopType::PingPong, 6, 10.0f},
    };
    for (const Case& c : cases) {
        // The callbacks hold references to these locals, so the tween has to end within the same
        // round of the loop, as the check of `done` confirms.
        std::vector<float> values;
        bool done = false;
        tweens->Value(nullptr, 0.0f, 10.0f, 0.5f, [&](float v) { values.push_back(v); })
            .SetLoops(c.cycles, c.type)
            .OnComplete([&] { done = true; });
        Frames(c.frames - 1);
        EXPECT_FALSE(done) << c.cycles;
        Frames(1);
        EXPECT_TRUE(done) << c.cycles;
        EXPECT_EQ(values.back(), c.last) << c.cycles;
        // A frame that lands on the border of two passes shows the start of the next one. Three
        // Restart passes give 5, 0, 5, 0, 5, 10; two PingPong passes give 5, 10, 5, 0. Only the
        // last pass shows its own end.
        EXPECT_EQ(values[0], 5.0f);
        EXPECT_EQ(values[1], c.type == LoopType::Restart ? 0.0f : 10.0f) << "second pass begins";
    }
    int updates = 0;
    // A count of -1 repeats without end: 40 frames cover 20 passes and the tween is still alive.
    tweens->Value(nullptr, 0.0f, 1.0f, 0.5f, [&](float) { ++updates; }).SetLoops(-1);
    Frames(40);
    EXPECT_EQ(updates, 40);
    EXPECT_EQ(tweens->Count(), 1u);
}

TEST_F(TweenTest, ATweenEndsQuietlyWhenItsTargetIsDestroyed) {
    int updates = 0;
    int completions = 0;
    tweens->MoveLocal(object, {4, 0, 0}, 1.0f).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
        ++completions;
    });
    auto* probe = object->AddComponent<FadeProbe>();
    // This tween targets the component, not the object, and must end with the object all the same.
    tweens->Fade(*probe, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(updates, 1);
    GameObject::Destroy(object);
    // Six frames are 1.5 s, longer than either tween, so a completion that still ran would be
    // counted.
    Frames(6);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens->Count(), 0u);
}

TEST_F(TweenTest, KillAllFindAndTagsReachOnlyTheTweensAsked) {
    GameObject* other = scene->CreateGameObject("Other");
    auto* probe = object->AddComponent<FadeProbe>();
    Tween& move = tweens->MoveLocal(object, {1, 0, 0}, 1.0f).SetTag("intro");
    tweens->Fade(*probe, 0.0f, 1.0f);  // belongs to the object through its component
    tweens->MoveLocal(other, {1, 0, 0}, 1.0f).SetTag("intro");
    EXPECT_EQ(tweens->Find(move.Id()), &move);
    EXPECT_EQ(tweens->FindByTag("intro").size(), 2u);
    EXPECT_TRUE(tweens->IsTweening(probe));

    // Counts the move on the object and the fade on its component; the tween on the other object
    // is left alone.
    EXPECT_EQ(tweens->KillAll(object), 2);
    EXPECT_EQ(tweens->Find(move.Id()), nullptr);
    EXPECT_FALSE(tweens->IsTweening(object));
    EXPECT_TRUE(tweens->IsTweening(other));
    // Two tweens carried the tag, but the one on the object is already dead and is not counted
    // again.
    EXPECT_EQ(tweens->KillByTag("intro"), 1);
    EXPECT_FALSE(tweens->Kill(move.Id()));
    Frames(1);
    EXPECT_EQ(tweens->Count(), 0u);
    // No frame ran between the start and the kill, so the move never touched the position.
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3::Zero());
}

TEST_F(TweenTest, MoveRotateAndValueTweensReachTheirTargetsInTheirSpaces) {
    GameObject* parent = scene->CreateGameObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    object->SetParent(parent, false);
    GameObject* spinner = scene->CreateGameObject("Spinner");
    std::vector<Vec2> steps;
    // Move works in world space: with the parent at x = 10, reaching 1.1 means a local x of -8.9.
    // OutBack overshoots on the way but must still end on the target.
    tweens->Move(object, {1.1f, 2.2f, 0}, 1.0f).SetEase(Ease::OutBack);
    tweens->RotateZ(spinner, 360.0f, 1.0f);
    tweens->Value(parent, Vec2{0, 0}, Vec2{3, 6}, 1.0f, [&](Vec2 v) { steps.push_back(v); });
    Frames(2);
    EXPECT_FLOAT_EQ(spinner->GetTransform().LocalRotationZ(), 180.0f);  // no wrapping
    Frames(2);
    EXPECT_NEAR(object->GetTransform().Position().x, 1.1f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().Position().y, 2.2f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 1.1f - 10.0f, 1e-5f);
    // The angle stays 360 and is not folded back to 0.
    EXPECT_EQ(spinner->GetTransform().LocalRotationZ(), 360.0f);
    ASSERT_EQ(steps.size(), 4u);
    // The second of four frames is half way, so both components are at half their targets.
    EXPECT_EQ(steps[1], (Vec2{1.5f, 3.0f}));
    EXPECT_EQ(steps.back(), (Vec2{3, 6}));
}

TEST_F(TweenTest, AFadeOfAnObjectWithNothingToFadeWarnsAndStillCompletesOnTime) {
    engine_test::LogCapture warnings(engine::LogLevel::Warning);
    bool done = false;
    tweens->Fade(object, 0.0f, 0.5f).OnComplete([&] { done = true; });
    // The warning comes from the Fade call itself, before a frame has run, and names the object.
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_NE(warnings.Lines()[0].find("Panel"), std::string::npos);
    Frames(1);
    EXPECT_FALSE(done);
    // Two frames make up the 0.5 s, so code waiting for the completion keeps its timing even with
    // nothing to fade.
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, AZeroSecondTweenSetsItsValueInTheNextAnimationStep) {
    object->GetTransform().SetLocalScale({2, 2, 1});
    bool done = false;
    tweens->Scale(object, {0.5f, 0.5f, 0}, 0.0f).OnComplete([&] { done = true; });
    // Even with no duration the call changes nothing by itself; the value and the completion both
    // come with the next frame.
    EXPECT_EQ(object->GetTransform().LocalScale().x, 2.0f);
    Frames(1);
    EXPECT_EQ(object->GetTransform().LocalScale(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ATweenStartedFromACompletionWaitsForTheNextFrame) {
    std::vector<float> second;
    // The null callback is allowed: this tween serves only as a timer of one frame.
    tweens->Value(nullptr, 0.0f, 1.0f, 0.25f, nullptr).OnComplete([&] {
        tweens->Value(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { second.push_back(v); });
    });
    Frames(1);
    // The new tween is added while the system is stepping and must not take part in that same
    // step, or it would already be 0.25 s ahead.
    EXPECT_TRUE(second.empty());
    Frames(2);
    EXPECT_EQ(second, (std::vector<float>{0.5f, 1.0f}));
}

}  // namespace

// Uses real components in place of FadeProbe, and the same Fade call must find the right alpha on
// each.
TEST(TweenFadeTargetsTest, SpritesGraphicsAndOpacityGroupsFadeTheirOwnAlpha) {
    engine::World world;
    world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Test");
    engine::Scene* scene = world.Scenes().ActiveScene();
    TweenSystem& tweens = TweenSystem::Install(world);

    GameObject* sprite = scene->CreateGameObject("Sprite");
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    renderer->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    GameObject* picture = scene->CreateGameObject("Picture");
    picture->AddComponent<engine::RectTransform>();
    auto* image = picture->AddComponent<engine::Image>();
    GameObject* panel = scene->CreateGameObject("Panel");
    panel->AddComponent<engine::RectTransform>();
    auto* group = panel->AddComponent<engine::CanvasGroup>();

    for (GameObject* target : {sprite, picture, panel}) {
        tweens.Fade(target, 0.2f, 0.5f);
    }
    // One frame is half of the 0.5 s fade, so the alpha lies between its start and its target.
    world.Frame(FRAME);
    EXPECT_GT(renderer->GetColor().a, 0.2f);
    EXPECT_LT(renderer->GetColor().a, 1.0f);
    world.Frame(FRAME);
    // This frame comes after the end and must leave the final values as they are.
    world.Frame(FRAME);
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.2f);
    EXPECT_FLOAT_EQ(renderer->GetColor().r, 1.0f);  // only the alpha changes
    EXPECT_FLOAT_EQ(renderer->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
}
