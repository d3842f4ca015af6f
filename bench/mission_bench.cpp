// What one frame of a dense mission costs next to the physics it holds: a headless mission
// (null renderer) with more than a hundred asteroids and a route of two hundred arrows in
// flight, against a bare Box2D world with the same bodies stepped at the same rate. Reported
// as frames per second of each and the ratio of their frame costs.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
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

// Copies every live collider of `scene` into a bare Box2D world as a body of the same type.
std::unique_ptr<b2World> MirrorWorld(engine::Scene& scene, int& bodies) {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    bodies = 0;
    for (engine::CircleCollider2D* collider : scene.FindObjectsOfType<engine::CircleCollider2D>()) {
        const engine::Vec3 at = collider->GetTransform().Position();
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        engine::Rigidbody2D* body = collider->AttachedRigidbody();
        if (body == nullptr) {
            def.type = b2_staticBody;
        } else if (body->BodyType() == engine::RigidbodyType2D::Kinematic) {
            def.type = b2_kinematicBody;
        } else {
            def.type = b2_dynamicBody;
            def.linearVelocity.Set(0.0f, 4.5f);  // the flying ship
        }
        b2Body* made = world->CreateBody(&def);
        b2CircleShape shape;
        const engine::Vec3 scale = collider->GetTransform().LossyScale();
        shape.m_radius = collider->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = collider->IsTrigger();
        fixture.density = 1.0f;
        made->CreateFixture(&fixture);
        ++bodies;
    }
    return world;
}

void MissionFrameVersusBareBox2D(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    MissionSetup setup = MissionContent::Bundled(DenseLevel());
    setup.maxSeconds = 1e9;
    MissionRunner runner(std::move(setup));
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
    int bodies = 0;
    std::unique_ptr<b2World> bare =
        MirrorWorld(*runner.App().GetWorld().Scenes().ActiveScene(), bodies);
    double missionSeconds = 0.0;
    double bareSeconds = 0.0;
    long long frames = 0;
    double accumulator = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < MEASURED_FRAMES; ++i) {
            runner.App().RunFrame();
        }
        auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < MEASURED_FRAMES; ++i) {
            accumulator += FRAME;
            while (accumulator >= STEP) {
                bare->Step(STEP, 8, 3);
                accumulator -= STEP;
            }
        }
        auto end = std::chrono::steady_clock::now();
        missionSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        frames += MEASURED_FRAMES;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double missionFps = static_cast<double>(frames) / missionSeconds;
    const double bareFps = static_cast<double>(frames) / bareSeconds;
    state.counters["levelObjects"] =
        static_cast<double>(runner.Manager()->GetLevelObjects().size());
    state.counters["arrows"] = static_cast<double>(arrows);
    state.counters["bodies"] = bodies;
    state.counters["missionFps"] = missionFps;
    state.counters["bareBox2dFps"] = bareFps;
    state.counters["frameCostRatio"] = bareFps / missionFps;
}
BENCHMARK(MissionFrameVersusBareBox2D)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
