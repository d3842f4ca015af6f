/*
 * Tests a gate whose two generators span a laser beam that strikes ships in flight and breaks
 * asteroids. The fixture wires the gate by hand, with an animator whose states switch the beam's
 * line on and off, and a record then places the two ends. After Initialize the tests put ships,
 * cargo or rocks in the beam, run the world and read the losses, the alerts and the colours of the
 * line. A strike also raises an alert, which recolours the beam and the generators for a set time.
 */
#include "game/objects/gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "game/mission/mission_events.h"
#include "game/objects/asteroid.h"
#include "game/objects/cargo.h"
#include "game/objects/gate_generator.h"
#include "game/objects/object_events.h"
#include "game/objects/objects_fixture.h"

namespace {

using objects_test::ObjectsTest;

constexpr int GENERATOR_LAYER = 13;

class GateTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // No off-time, an alert of 0.5 s, green as the normal colour and red for an alert.
        AddSettings("gate", 0.0f, 0.5f, "#00FF00", "#FF0000");
    }
    GateGenerator* MakeGenerator(engine::GameObject* gate, const std::string& name) {
        engine::GameObject* object = scene->CreateGameObject(name, gate);
        object->SetLayer(GENERATOR_LAYER);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(BoxSprite(0.5f));
        AddKinematicBody(object);
        object->AddComponent<engine::CircleCollider2D>(0.25f);
        return object->AddComponent<GateGenerator>();
    }

    /// A pooled gate: two generators, a beam, off and idle states that hide and show it.
    Gate* MakeGate() {
        engine::GameObject* object = MakePooled("gate", false);
        auto* gate = object->AddComponent<Gate>();
        gate->laserBeamLine = object->AddComponent<engine::LineRenderer>();
        GateGenerator* a = MakeGenerator(object, "generatorA");
        GateGenerator* b = MakeGenerator(object, "generatorB");
        gate->generatorA = a;
        gate->generatorB = b;
        gate->gateGenerators = {a, b};
        // Only ships and obstacles can stop the beam. The generators sit on GENERATOR_LAYER, which
        // is not named here, so the beam does not end at its own source.
        gate->layerMask = (1u << MissionLayers::SPACESHIP) | (1u << MissionLayers::OBSTACLE);
        gate->idleState = "Idle";
        gate->offState = "Off";
        auto* animator = object->AddComponent<engine::Animator>();
        engine::LineRenderer* beam = gate->laserBeamLine;
        engine::AnimatorState idle;
        idle.name = "Idle";
        // Captures the line's pointer by value, because the callback runs long after this
        // function's locals are gone. Entering a state is what shows or hides the beam, so a test
        // can read the gate's state from the line.
        idle.onEnter = [beam] { beam->SetEnabled(true); };
        animator->AddState(idle);
        engine::AnimatorState off;
        off.name = "Off";
        off.onEnter = [beam] { beam->SetEnabled(false); };
        animator->AddState(off);
        return gate;
    }

    /// A gate record with its ends at (ax, ay) and (bx, by), each moving by `a` and `b`.
    static Quorvell::Data::LevelObjectData GateRecord(float ax, float ay, float bx, float by,
                                                      Quorvell::Data::TranslationData a = {},
                                                      Quorvell::Data::TranslationData b = {}) {
        auto record = Record("gate", "gate-1");
        record.keepEnabled = true;
        // The gate data has to be given a value before the generators are written through it on
        // the next line.
        record.gateData = Quorvell::Data::GateData{};
        // The ends go here and not into the record's own transform, which a gate does not take its
        // place from.
        record.gateData->generators = {{At(ax, ay), a}, {At(bx, by), b}};
        return record;
    }

    /// A resting obstacle at (x, y) on the obstacles' layer with a kinematic body.
    template <class T>
    T* MakeObstacle(const std::string& type, float x, float y) {
        engine::GameObject* object = MakePooled(type);
        object->SetLayer(MissionLayers::OBSTACLE);
        AddKinematicBody(object);
        object->AddComponent<engine::CircleCollider2D>(0.5f);
        T* obstacle = object->AddComponent<T>();
        auto record = Record(type, type + "-1", x, y);
        record.keepEnabled = true;
        obstacle->Initialize(record);
        return obstacle;
    }
};

// The ship is at the same spot in both halves; only being in flight makes it a target. Once
// destroyed it is no longer moving, which is why the beam that still crosses it causes neither a
// second loss nor a second alert.
TEST_F(GateTest, TheBeamDestroysAFlyingShipOnceAndIgnoresAWaitingOne) {
    Gate* gate = MakeGate();
    gate->Initialize(GateRecord(-3.0f, 0.0f, 3.0f, 0.0f));
    Spaceship* ship = MakeShip(0.0f, 0.0f);  // waiting right in the beam
    Run(0.5f);
    EXPECT_TRUE(losses.empty());
    EXPECT_EQ(gate->laserBeamLine->StartColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

    Fly(ship, 0.0f, 0.0f);
    // Shorter than the 0.5 s alert, so the alert colours are still on when they are read below.
    Run(0.3f);
    ASSERT_EQ(losses.size(), 1u);  // struck every step, destroyed once
    EXPECT_EQ(losses[0], MissionEvents::CAUSE_LASER);
    EXPECT_FALSE(ship->IsMoving);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "gate-1");
    EXPECT_EQ(gate->laserBeamLine->StartColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(gate->laserBeamLine->EndColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    auto* generatorSprite = gate->generatorA->GetComponent<engine::SpriteRenderer>();
    // The generators show an alert by a hue shift in their material: 200 during it and 10 again
    // afterwards.
    EXPECT_FLOAT_EQ(generatorSprite->GetMaterial()->GetFloat(engine::Material::HSV_SHIFT), 200.0f);

    Run(0.4f);  // the alert time, 0.5 s, has run out
    EXPECT_EQ(gate->laserBeamLine->StartColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(generatorSprite->GetMaterial()->GetFloat(engine::Material::HSV_SHIFT), 10.0f);
}

// A second alert does not prolong the first. The first wait ends at 0.5 s and restores the
// colours, although an alert counted from 0.3 s would last until 0.8 s.
TEST_F(GateTest, TheFirstOfTwoAlertsRestoresTheNormalColours) {
    Gate* gate = MakeGate();
    gate->Initialize(GateRecord(-3.0f, 0.0f, 3.0f, 0.0f));
    Run(0.1f);
    gate->TriggerAlert();
    Run(0.3f);
    gate->TriggerAlert();
    Run(0.3f);  // 0.6 s after the first, 0.3 s after the second
    EXPECT_EQ(gate->laserBeamLine->StartColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(GateTest, AGateStartingOffCastsNoBeamUntilSwitchedOn) {
    Gate* gate = MakeGate();
    auto record = GateRecord(-3.0f, 0.0f, 3.0f, 0.0f);
    record.disabled = true;
    gate->Initialize(record);
    Spaceship* ship = MakeShip(0.0f, -3.0f);
    Run(0.1f);
    EXPECT_TRUE(gate->Disabled());
    EXPECT_FALSE(gate->laserBeamLine->IsEnabled());
    // The ship is put right in the line of the beam and stays there, so the loss further down
    // comes from switching the gate on and not from a new approach.
    Fly(ship, 0.0f, 0.0f);
    Run(0.2f);
    EXPECT_TRUE(losses.empty());

    gate->Switch();
    EXPECT_FALSE(gate->Disabled());
    // Read before another frame runs: Switch shows the line at once, while the strike on the ship
    // needs the world to step.
    EXPECT_TRUE(gate->laserBeamLine->IsEnabled());
    Run(0.1f);
    EXPECT_EQ(losses, std::vector<std::string>{MissionEvents::CAUSE_LASER});
}

TEST_F(GateTest, TheBeamFollowsMovingGenerators) {
    Gate* gate = MakeGate();
    Quorvell::Data::TranslationData up;
    up.force = {1.0f};
    // Straight up, so each end climbs from y = -2 to about -1 in the second that follows while its
    // x stays put.
    up.directionZ = 90.0f;
    gate->Initialize(GateRecord(-3.0f, -2.0f, 3.0f, -2.0f, up, up));
    Run(1.0f);
    const engine::Vec3 a = gate->generatorA->GetTransform().LocalPosition();
    const engine::Vec3 b = gate->generatorB->GetTransform().LocalPosition();
    EXPECT_NEAR(a.y, -1.0f, 0.1f);
    const auto& line = *gate->laserBeamLine;
    ASSERT_EQ(line.PositionCount(), 2);
    // The x of an end never changes and can be held to a tight bound; y is still moving and may
    // differ by a small step.
    EXPECT_NEAR(line.GetPosition(0).x, a.x, 1e-4f);
    EXPECT_NEAR(line.GetPosition(0).y, a.y, 0.03f);  // aimed late in the frame
    EXPECT_NEAR(line.GetPosition(1).x, b.x, 1e-4f);
    EXPECT_NEAR(line.GetPosition(1).y, b.y, 0.03f);
}

TEST_F(GateTest, CargoShieldsAShipBehindItAndAnAsteroidInTheBeamBreaksUp) {
    // The pool is made here and not in SetUp, as this test counts explosions.
    MakePool();
    Gate* gate = MakeGate();
    gate->Initialize(GateRecord(-4.0f, 0.0f, 4.0f, 0.0f));
    // The beam runs from the first generator at x = -4 to the right and ends at the first thing it
    // meets. Cargo at -2 therefore covers the ship at x = 1.
    MakeObstacle<Cargo>("cargo", -2.0f, 0.0f);
    Spaceship* ship = MakeShip(0.0f, -3.0f);
    Run(0.1f);
    Fly(ship, 1.0f, 0.0f);
    Run(0.3f);
    EXPECT_TRUE(losses.empty());
    EXPECT_TRUE(ship->IsMoving);

    // A rock moved into the beam between the first generator and the cargo.
    auto* asteroid = MakeObstacle<Asteroid>("asteroid", 0.0f, 3.0f);
    // Set after Initialize but before the rock enters the beam; the index is needed only when the
    // rock breaks up.
    asteroid->explosionPoolIndex = EXPLOSIONS;
    Run(0.1f);
    // At x = -3 with a radius of 0.5 the rock lies wholly between the generator and the cargo,
    // whose left rim is at -2.5, so it is met first.
    asteroid->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    Run(0.1f);
    EXPECT_FALSE(asteroid->GetGameObject().ActiveSelf());
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], "asteroid-1");
    EXPECT_EQ(ActiveExplosions(), 1);
}

}  // namespace
