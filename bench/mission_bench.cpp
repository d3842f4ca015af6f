// What one frame of a dense mission costs next to the physics it holds: a headless mission
// (null renderer) with more than a hundred asteroids and a route of two hundred arrows in
// flight, against a bare Box2D world with the same bodies stepped at the same rate (the same
// frame time and fixed step, so the same number of steps). Reported as frames per second of
// each and the ratio of their frame costs; the loops alternate so that both see the same
// machine. The plain run is what a headless run does (the null backend lets drawing be
// skipped); the "Drawn" run has the null backend take every draw call, so that the whole
// drawing work of a frame is measured too.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render_system.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_runner.h"
#include "game/sim/route_pilot.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float STEP = 0.02f;
constexpr int MEASURED_FRAMES = 480;
constexpr int ROUND_FRAMES = 60;

// A hundred and twenty small asteroids over the upper field, clear of the corridor at the
// left edge that leads up to the planet in the top left corner.
Quorvell::Data::LevelData DenseLevel() {
    Quorvell::Data::LevelData level;
    level.id = 1;
    auto place = [&](const std::string& type, const std::string& id, float x, float y, float s) {
        Quorvell::Data::LevelObjectData object(type, id);
        object.transform.posX = {x};
        object.transform.posY = {y};
        object.transform.rotZ = {0.0f};
        object.transform.scaleX = {s, s};
        object.transform.scaleY = {s, s};
        object.keepEnabled = true;
        level.levelObjects.push_back(object);
    };
    place("planet", "planet", -4.6f, 6.3f, 1.0f);
    int n = 0;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 12; ++column) {
            place("asteroid", "rock-" + std::to_string(++n), -3.2f + 0.74f * column,
                  0.6f + 0.7f * row, 0.5f);
        }
    }
    return level;
}

// Ten rows across the lower field, then up the left edge to the planet: about 250 arrows.
SimRoute LongRoute() {
    SimRoute route;
    for (int row = 0; row < 10; ++row) {
        const float y = -8.0f + 0.8f * row;
        const float from = row % 2 == 0 ? -5.0f : 5.0f;
        route.push_back({from, y});
        route.push_back({-from, y});
    }
    route.push_back({-5.0f, -0.8f});
    route.push_back({-5.0f, 6.3f});
    return route;
}

// Copies every body of the mission's Box2D world into a bare world (Box2D's own defaults,
// sleeping allowed): the same types, poses, shapes, sensors, materials and collision
// filters. The ship, which the mission moves through its transform, flies at `shipVelocity`.
struct BareWorld {
    std::unique_ptr<b2World> world;
    int bodies = 0;
    int kinematic = 0;
    int sensors = 0;
};
BareWorld MirrorWorld(const b2World& source, b2Vec2 shipVelocity) {
    BareWorld bare{std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))};
    for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        if (def.type == b2_dynamicBody && def.linearVelocity.LengthSquared() == 0.0f) {
            def.linearVelocity = shipVelocity;
        }
        b2Body* made = bare.world->CreateBody(&def);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            b2FixtureDef copy;
            copy.shape = fixture->GetShape();
            copy.isSensor = fixture->IsSensor();
            copy.density = fixture->GetDensity();
            copy.friction = fixture->GetFriction();
            copy.restitution = fixture->GetRestitution();
            copy.filter = fixture->GetFilterData();
            made->CreateFixture(&copy);
            bare.sensors += fixture->IsSensor() ? 1 : 0;
        }
        ++bare.bodies;
        bare.kinematic += def.type == b2_kinematicBody ? 1 : 0;
    }
    return bare;
}

void MeasureMissionFrame(benchmark::State& state, bool drawn) {
    engine::Debug::SetEcho(false);
    MissionSetup setup = MissionContent::Bundled(DenseLevel());
    setup.maxSeconds = 1e9;
    MissionRunner runner(std::move(setup));
    auto* render = runner.App().GetWorld().GetSystem<engine::RenderSystem>();
    auto* null = render ? dynamic_cast<engine::NullRenderBackend*>(&render->Backend()) : nullptr;
    if (!null) {
        state.SkipWithError("the mission does not run on the null backend");
        return;
    }
    null->SetDiscardsDrawing(!drawn);
    // Draw the long route by hand until the flight starts.
    runner.StepUntil([&] { return runner.Ship() && RoutePilot::IsReady(*runner.Ship()); }, 10.0);
    const engine::Vec3 ship = runner.Ship()->GetTransform().Position();
    runner.Press({ship.x, ship.y});
    runner.Step();
    for (const engine::Vec2& point : RoutePilot::Trace({ship.x, ship.y}, LongRoute())) {
        runner.Move(point);
        runner.Step();
        if (runner.Ship()->IsMoving) {
            break;
        }
    }
    runner.Release();
    runner.Step();
    const size_t arrows = runner.Spawner()->Instantiated.size();
    if (!runner.Ship()->IsMoving || arrows < 200) {
        state.SkipWithError("the long route did not start a flight of 200 arrows");
        return;
    }
    // The ship's speed along the route, from one frame of flight.
    const engine::Vec3 before = runner.Ship()->GetTransform().Position();
    runner.App().RunFrame();
    const engine::Vec3 after = runner.Ship()->GetTransform().Position();
    const b2Vec2 shipVelocity((after.x - before.x) / FRAME, (after.y - before.y) / FRAME);
    engine::Scene& scene = *runner.App().GetWorld().Scenes().ActiveScene();
    BareWorld mirror = MirrorWorld(scene.Extension<engine::PhysicsWorld>().Box2D(), shipVelocity);
    b2World* bare = mirror.world.get();
    double missionSeconds = 0.0;
    double bareSeconds = 0.0;
    long long frames = 0;
    double accumulator = 0.0;
    for (auto _ : state) {
        double iteration = 0.0;
        // Short rounds of each in turn, so that both meet the same load on a shared machine.
        for (int round = 0; round < MEASURED_FRAMES / ROUND_FRAMES; ++round) {
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < ROUND_FRAMES; ++i) {
                runner.App().RunFrame();
            }
            auto middle = std::chrono::steady_clock::now();
            for (int i = 0; i < ROUND_FRAMES; ++i) {
                // The frame loop's own rule: fixed steps while the accumulator holds one.
                accumulator += FRAME;
                while (accumulator >= STEP - 1e-7) {
                    bare->Step(STEP, engine::PhysicsWorld::VELOCITY_ITERATIONS,
                               engine::PhysicsWorld::POSITION_ITERATIONS);
                    accumulator -= STEP;
                }
            }
            auto end = std::chrono::steady_clock::now();
            missionSeconds += std::chrono::duration<double>(middle - start).count();
            bareSeconds += std::chrono::duration<double>(end - middle).count();
            iteration += std::chrono::duration<double>(middle - start).count();
            frames += ROUND_FRAMES;
        }
        state.SetIterationTime(iteration);
    }
    const double missionFps = static_cast<double>(frames) / missionSeconds;
    const double bareFps = static_cast<double>(frames) / bareSeconds;
    state.counters["levelObjects"] =
        static_cast<double>(runner.Manager()->GetLevelObjects().size());
    state.counters["arrows"] = static_cast<double>(arrows);
    state.counters["bodies"] = mirror.bodies;
    state.counters["kinematicBodies"] = mirror.kinematic;
    state.counters["sensors"] = mirror.sensors;
    state.counters["missionFps"] = missionFps;
    state.counters["bareBox2dFps"] = bareFps;
    state.counters["frameCostRatio"] = bareFps / missionFps;
    state.counters["drawnRenderers"] = render->DrawnRenderers();
}

void MissionFrameVersusBareBox2D(benchmark::State& state) {
    MeasureMissionFrame(state, false);
}
BENCHMARK(MissionFrameVersusBareBox2D)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void MissionFrameDrawnVersusBareBox2D(benchmark::State& state) {
    MeasureMissionFrame(state, true);
}
BENCHMARK(MissionFrameDrawnVersusBareBox2D)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
