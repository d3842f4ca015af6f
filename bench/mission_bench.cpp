// What one frame of a dense mission costs next to the physics it holds: a headless mission
// (null renderer) with asteroids, laser gates and a long route of arrows in flight, against a
// bare Box2D world holding the same bodies in the same state (types, poses, shapes, filters,
// velocities, and which bodies are awake and may sleep), stepped at the same rate (the same
// frame time and fixed step, so the same number of steps), casting each gate's beam before
// every step as the gates do.
//
// The measurement runs in chunks: the bare world is copied from the mission as it is at the
// start of each chunk, both are warmed with the same frames untimed, then each runs the
// chunk's frames in turn, so both meet the same machine and the same state all along the
// flight. A mission whose flight ended is set up again. Each figure comes from at least
// `--frames` frames of each world; the ratio is the median of the chunks' ratios.
//
// The plain run is what a headless run does (the null backend lets drawing be skipped); the
// "Drawn" run has the null backend take every draw call, so that the whole drawing work of a
// frame is measured too.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render_system.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/objects/gate.h"
#include "game/objects/level_object.h"
#include "game/objects/translatable_object.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_runner.h"
#include "game/sim/route_pilot.h"
#include "support/bench_options.h"
#include "support/instruction_counter.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float STEP = 0.02f;
constexpr int CHUNK_FRAMES = 250;
constexpr int WARM_FRAMES = 30;
constexpr int GRID_COLUMNS = 12;

// Asteroids, then gates, on a grid over the upper field, clear of the corridor at the left
// edge that leads up to the planet in the top left corner. A gate is a short beam across its
// cell.
Quorvell::Data::LevelData DenseLevel(const MissionSize& size) {
    Quorvell::Data::LevelData level;
    level.id = 1;
    auto transform = [](float x, float y, float s) {
        Quorvell::Data::TransformData t;
        t.posX = {x};
        t.posY = {y};
        t.rotZ = {0.0f};
        t.scaleX = {s, s};
        t.scaleY = {s, s};
        return t;
    };
    auto place = [&](const std::string& type, const std::string& id, float x, float y, float s) {
        Quorvell::Data::LevelObjectData object(type, id);
        object.transform = transform(x, y, s);
        object.keepEnabled = true;
        level.levelObjects.push_back(object);
        return &level.levelObjects.back();
    };
    place("planet", "planet", -4.6f, 6.3f, 1.0f);
    const int cells = size.asteroids + size.gates;
    for (int n = 0; n < cells; ++n) {
        const float x = -3.2f + 0.74f * static_cast<float>(n % GRID_COLUMNS);
        const float y = 0.6f + 0.7f * static_cast<float>(n / GRID_COLUMNS);
        if (n < size.asteroids) {
            place("asteroid", "rock-" + std::to_string(n + 1), x, y, 0.5f);
            continue;
        }
        Quorvell::Data::LevelObjectData* gate =
            place("gate", "gate-" + std::to_string(n + 1), x, y, 1.0f);
        gate->gateData = Quorvell::Data::GateData{};
        gate->gateData->generators = {{transform(x - 0.25f, y, 1.0f), {}},
                                      {transform(x + 0.25f, y, 1.0f), {}}};
    }
    return level;
}

// `rows` rows across the lower field, then up the left edge to the planet.
SimRoute LongRoute(int rows) {
    SimRoute route;
    const float spacing = std::min(0.8f, 8.0f / static_cast<float>(rows));
    for (int row = 0; row < rows; ++row) {
        const float y = -8.0f + spacing * static_cast<float>(row);
        const float from = row % 2 == 0 ? -5.0f : 5.0f;
        route.push_back({from, y});
        route.push_back({-from, y});
    }
    route.push_back({-5.0f, -0.8f});
    route.push_back({-5.0f, 6.3f});
    return route;
}

// One laser gate's beam: the line each step casts, and the layers it meets.
struct Beam {
    b2Vec2 from;
    b2Vec2 to;
    uint32_t layerMask = 0;
};

// Copies every body of the mission's Box2D world into a bare world (sleeping allowed, as in
// the mission): the same types, poses, velocities, shapes, sensors, materials and collision
// filters, and the same awake and sleep settings of each body. The ship, which the mission
// moves through its transform, flies at `shipVelocity`. Each fixture keeps its object's layer
// (as layer + 1 in its user data), so that the gates' beams can be cast as the mission does.
struct BareWorld {
    std::unique_ptr<b2World> world;
    std::vector<Beam> beams;
    int bodies = 0;
    int awake = 0;
    int kinematic = 0;
    int sensors = 0;
};
BareWorld MirrorWorld(const b2World& source, b2Vec2 shipVelocity) {
    BareWorld bare{std::make_unique<b2World>(b2Vec2(0.0f, 0.0f)), {}};
    bare.world->SetAllowSleeping(source.GetAllowSleeping());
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
        def.awake = body->IsAwake();
        def.allowSleep = body->IsSleepingAllowed();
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
            if (const engine::Collider2D* collider =
                    engine::ColliderOf(const_cast<b2Fixture*>(fixture))) {
                copy.userData.pointer =
                    static_cast<uintptr_t>(collider->GetGameObject().GetLayer() + 1);
            }
            made->CreateFixture(&copy);
            bare.sensors += fixture->IsSensor() ? 1 : 0;
        }
        // Creating fixtures wakes a body: put back the state copied.
        made->SetAwake(def.awake);
        ++bare.bodies;
        bare.awake += made->IsAwake() ? 1 : 0;
        bare.kinematic += def.type == b2_kinematicBody ? 1 : 0;
    }
    return bare;
}

// The beams of the mission's gates, as they stand.
std::vector<Beam> BeamsOf(const GameManager& manager) {
    std::vector<Beam> beams;
    for (LevelObject* object : manager.GetLevelObjects()) {
        const Gate* gate = object->GetGameObject().GetComponent<Gate>();
        if (gate == nullptr || gate->generatorA == nullptr || gate->generatorB == nullptr) {
            continue;
        }
        const engine::Vec3 a = gate->generatorA->GetTransform().Position();
        const engine::Vec3 b = gate->generatorB->GetTransform().Position();
        beams.push_back({{a.x, a.y}, {b.x, b.y}, gate->layerMask});
    }
    return beams;
}

// The nearest fixture along a ray on the layers of a mask (what a line cast finds).
class NearestOnLayers : public b2RayCastCallback {
public:
    explicit NearestOnLayers(uint32_t layerMask) : layerMask(layerMask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        const uintptr_t layer = fixture->GetUserData().pointer;
        if (layer == 0 || layer > 32 || (layerMask & (1u << (layer - 1))) == 0) {
            return -1.0f;
        }
        hit = fixture;
        return fraction;
    }
    b2Fixture* hit = nullptr;

private:
    uint32_t layerMask;
};

// The frame loop's own rule for the bare world: fixed steps while the accumulator holds one;
// before each step every gate's beam is cast, as the gates do.
class BareStepper {
public:
    explicit BareStepper(BareWorld& bare) : bare(&bare) {}
    void Frame() {
        accumulator += FRAME;
        while (accumulator >= STEP - 1e-7) {
            for (const Beam& beam : bare->beams) {
                NearestOnLayers nearest(beam.layerMask);
                bare->world->RayCast(&nearest, beam.from, beam.to);
                hits += nearest.hit != nullptr ? 1 : 0;
            }
            bare->world->Step(STEP, engine::PhysicsWorld::VELOCITY_ITERATIONS,
                              engine::PhysicsWorld::POSITION_ITERATIONS);
            accumulator -= STEP;
        }
    }
    long long Hits() const { return hits; }

private:
    BareWorld* bare;
    double accumulator = 0.0;
    long long hits = 0;
};

// A mission with the dense level, its long route drawn and the flight under way.
class FlyingMission {
public:
    FlyingMission(const MissionSize& size, bool drawn) : size(size), drawn(drawn) {}

    // Sets the mission up (again); an error names what failed.
    std::optional<std::string> Start() {
        runner.reset();
        MissionSetup setup = MissionContent::Bundled(DenseLevel(size));
        setup.maxSeconds = 1e9;
        runner = std::make_unique<MissionRunner>(std::move(setup));
        auto* render = runner->App().GetWorld().GetSystem<engine::RenderSystem>();
        auto* null =
            render ? dynamic_cast<engine::NullRenderBackend*>(&render->Backend()) : nullptr;
        if (!null) {
            return "the mission does not run on the null backend";
        }
        null->SetDiscardsDrawing(!drawn);
        runner->StepUntil([&] { return runner->Ship() && RoutePilot::IsReady(*runner->Ship()); },
                          10.0);
        if (!runner->Ship()) {
            return "the mission has no ship";
        }
        const engine::Vec3 ship = runner->Ship()->GetTransform().Position();
        runner->Press({ship.x, ship.y});
        runner->Step();
        for (const engine::Vec2& point :
             RoutePilot::Trace({ship.x, ship.y}, LongRoute(size.routeRows))) {
            runner->Move(point);
            runner->Step();
            if (runner->Ship()->IsMoving) {
                break;
            }
        }
        runner->Release();
        runner->Step();
        arrows = runner->Spawner()->Instantiated.size();
        if (!Flying()) {
            return "the route did not start a flight";
        }
        return std::nullopt;
    }

    bool Flying() const {
        return runner && !runner->Finished() && runner->Ship() && runner->Ship()->IsMoving;
    }
    void Frame() { runner->App().RunFrame(); }
    MissionRunner& Runner() { return *runner; }
    b2World& Box2D() {
        engine::Scene& scene = *runner->App().GetWorld().Scenes().ActiveScene();
        return scene.Extension<engine::PhysicsWorld>().Box2D();
    }
    // The ship's velocity over one frame of flight (that frame is run).
    b2Vec2 ShipVelocity() {
        const engine::Vec3 before = runner->Ship()->GetTransform().Position();
        Frame();
        const engine::Vec3 after = runner->Ship()->GetTransform().Position();
        return {(after.x - before.x) / FRAME, (after.y - before.y) / FRAME};
    }
    size_t Arrows() const { return arrows; }

private:
    MissionSize size;
    bool drawn;
    std::unique_ptr<MissionRunner> runner;
    size_t arrows = 0;
};

// Time and instructions of one timed stretch.
struct Cost {
    double seconds = 0.0;
    std::optional<uint64_t> instructions;
};

template <class Work>
Cost Measure(const InstructionCounter& counter, Work&& work) {
    const std::optional<uint64_t> startCount = counter.Read();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    const std::optional<uint64_t> endCount = counter.Read();
    Cost cost{std::chrono::duration<double>(end - start).count(), std::nullopt};
    if (startCount && endCount) {
        cost.instructions = *endCount - *startCount;
    }
    return cost;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// These two hold each world's measured frames alone, so that a callgrind run can count each
// (see the README): --toggle-collect='*TimedMissionFrames*' and '*TimedBareFrames*'.
[[gnu::noinline]] void TimedMissionFrames(FlyingMission& mission, int frames) {
    for (int i = 0; i < frames; ++i) {
        mission.Frame();
    }
}
[[gnu::noinline]] void TimedBareFrames(BareStepper& bare, int frames) {
    for (int i = 0; i < frames; ++i) {
        bare.Frame();
    }
}

void MissionVersusBare(benchmark::State& state, MissionSize size, bool drawn, int frames) {
    engine::Debug::SetEcho(false);
    FlyingMission mission(size, drawn);
    if (std::optional<std::string> error = mission.Start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    const InstructionCounter counter;
    std::vector<double> timeRatios;
    std::vector<double> instructionRatios;
    std::vector<double> missionFrameSeconds;
    std::vector<double> bareFrameSeconds;
    double missionInstructions = 0.0;
    double bareInstructions = 0.0;
    int measured = 0;
    int restarts = 0;
    BareWorld lastMirror;
    for (auto _ : state) {
        double iteration = 0.0;
        while (measured < frames) {
            if (!mission.Flying()) {
                if (std::optional<std::string> error = mission.Start()) {
                    state.SkipWithError(error->c_str());
                    return;
                }
                ++restarts;
            }
            const b2Vec2 shipVelocity = mission.ShipVelocity();
            lastMirror = MirrorWorld(mission.Box2D(), shipVelocity);
            lastMirror.beams = BeamsOf(*mission.Runner().Manager());
            BareStepper bare(lastMirror);
            for (int i = 0; i < WARM_FRAMES; ++i) {
                mission.Frame();
                bare.Frame();
            }
            const int chunk = std::min(CHUNK_FRAMES, frames - measured);
            const Cost missionCost = Measure(counter, [&] { TimedMissionFrames(mission, chunk); });
            const Cost bareCost = Measure(counter, [&] { TimedBareFrames(bare, chunk); });
            measured += chunk;
            iteration += missionCost.seconds;
            timeRatios.push_back(missionCost.seconds / bareCost.seconds);
            missionFrameSeconds.push_back(missionCost.seconds / chunk);
            bareFrameSeconds.push_back(bareCost.seconds / chunk);
            if (missionCost.instructions && bareCost.instructions) {
                instructionRatios.push_back(static_cast<double>(*missionCost.instructions) /
                                            static_cast<double>(*bareCost.instructions));
                missionInstructions += static_cast<double>(*missionCost.instructions);
                bareInstructions += static_cast<double>(*bareCost.instructions);
            }
        }
        state.SetIterationTime(iteration);
    }
    auto* render = mission.Runner().App().GetWorld().GetSystem<engine::RenderSystem>();
    state.counters["levelObjects"] =
        static_cast<double>(mission.Runner().Manager()->GetLevelObjects().size());
    state.counters["arrows"] = static_cast<double>(mission.Arrows());
    state.counters["bodies"] = lastMirror.bodies;
    state.counters["awakeBodies"] = lastMirror.awake;
    state.counters["kinematicBodies"] = lastMirror.kinematic;
    state.counters["sensors"] = lastMirror.sensors;
    state.counters["gates"] = static_cast<double>(lastMirror.beams.size());
    state.counters["frames"] = measured;
    state.counters["restarts"] = restarts;
    state.counters["missionUsPerFrame"] = Median(missionFrameSeconds) * 1e6;
    state.counters["bareUsPerFrame"] = Median(bareFrameSeconds) * 1e6;
    state.counters["frameCostRatio"] = Median(timeRatios);
    if (!instructionRatios.empty()) {
        state.counters["missionInstrPerFrame"] = missionInstructions / measured;
        state.counters["bareInstrPerFrame"] = bareInstructions / measured;
        state.counters["instructionRatio"] = Median(instructionRatios);
    } else {
        state.SetLabel("no hardware instruction counter here: see the README for callgrind");
    }
    state.counters["drawnRenderers"] = render ? render->DrawnRenderers() : 0;
}

std::string SizeName(const MissionSize& size) {
    return "asteroids:" + std::to_string(size.asteroids) + "/gates:" + std::to_string(size.gates) +
           "/rows:" + std::to_string(size.routeRows);
}

void Register(const std::string& name, const MissionSize& size, bool drawn, int frames) {
    benchmark::RegisterBenchmark((name + "/" + SizeName(size)).c_str(),
                                 [size, drawn, frames](benchmark::State& state) {
                                     MissionVersusBare(state, size, drawn, frames);
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

void RegisterMissionBenchmarks(const BenchOptions& options) {
    if (options.sized) {
        Register("MissionFrameVersusBareBox2D", options.size, false, options.frames);
        Register("MissionFrameDrawnVersusBareBox2D", options.size, true, options.frames);
        return;
    }
    const MissionSize dense{120, 0, 10};
    Register("MissionFrameVersusBareBox2D", dense, false, options.frames);
    Register("MissionFrameDrawnVersusBareBox2D", dense, true, options.frames);
    // Laser gates: the cost should grow in line with their number.
    for (int gates : {25, 50, 100}) {
        Register("GatesVersusBareBox2D", {0, gates, 2}, false, options.frames);
    }
}
