// How long one frame of the engine takes with many live objects: the cost every mission pays
// sixty times a second (hundreds of arrows, each with a component and a routine).
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

// Gives every object one update call and one transform change per frame.
class Spinner : public engine::Component {
public:
    void Update() override { GetTransform().Rotate(1.0f); }
};

// Never finishes, so it stays alive for the whole benchmark. With frames of 1/60 s it resumes
// about every sixth frame and switches the scale between 1 and 1.1; in between it only waits.
engine::Routine Pulse(engine::Transform& transform) {
    for (;;) {
        co_await engine::Seconds{0.1f};
        transform.SetLocalScale(transform.LocalScale().x > 1.0f ? engine::Vec3{1, 1, 1}
                                                                : engine::Vec3{1.1f, 1.1f, 1});
    }
}

void FrameWithObjects(benchmark::State& state) {
    engine::World world;
    world.Scenes().RegisterScene("Bench", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Bench");
    engine::Scene& scene = *world.Scenes().ActiveScene();
    // The objects are made before the timed loop, so only the frames are measured.
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::GameObject* object = scene.CreateGameObject("Arrow");
        auto* spinner = object->AddComponent<Spinner>();
        spinner->StartRoutine(Pulse(object->GetTransform()));
    }
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
    }
    // Counts one item per object and frame: 10 frames of 1000 objects are 10,000 items, which
    // makes the two sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithObjects)->Arg(100)->Arg(1000);

void CreateAndDestroyObjects(benchmark::State& state) {
    engine::World world;
    world.Scenes().RegisterScene("Bench", [](engine::SceneBuild&) {});
    world.Scenes().LoadSceneNow("Bench");
    engine::Scene& scene = *world.Scenes().ActiveScene();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::GameObject::Destroy(scene.CreateGameObject("Shot"));
        }
        // The frame is timed together with the 100 creations and destructions, so any cleanup the
        // engine does in it is counted.
        world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(CreateAndDestroyObjects);

}  // namespace
