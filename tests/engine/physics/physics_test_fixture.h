#pragma once

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace physics_test {

/// One contact as a component heard it.
struct Heard {
    std::string kind;      // "collision" or "trigger"
    std::string receiver;  // the object of the component that heard it
    std::string other;     // the object of the other collider
    engine::Collision2D collision;
    uint64_t step = 0;  // physics steps run when it was heard
    bool worldLocked = false;
};

/// Writes down every contact its object hears.
class ContactLog : public engine::Component {
public:
    explicit ContactLog(std::vector<Heard>& log) : log(&log) {}
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        Note("collision", collision.collider->GetGameObject().GetName(), collision);
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Note("trigger", other.GetGameObject().GetName(), {});
    }

private:
    void Note(const std::string& kind, const std::string& other,
              const engine::Collision2D& collision) {
        auto& physics = GetGameObject().GetScene().Extension<engine::PhysicsWorld>();
        log->push_back({kind, GetGameObject().GetName(), other, collision, physics.StepCount(),
                        physics.Box2D().IsLocked()});
    }
    std::vector<Heard>* log;
};

/// A loaded scene in a bare world with the physics installed; each Step() is one frame of
/// exactly one physics step.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.02f;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        engine::PhysicsSystem::Install(world);
    }
    void TearDown() override { engine::Debug::SetEcho(true); }

    /// An object at `position` on `layer`.
    engine::GameObject* Make(const std::string& name, engine::Vec2 position, int layer = 0,
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* object = scene->CreateGameObject(name, parent);
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        return object;
    }
    /// An object with a rigid body of `type` and a contact log.
    engine::Rigidbody2D* MakeBody(const std::string& name, engine::Vec2 position,
                                  engine::RigidbodyType2D type, int layer = 0) {
        engine::GameObject* object = Make(name, position, layer);
        object->AddComponent<ContactLog>(heard);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(type);
        return body;
    }
    /// Runs `frames` frames of one physics step each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(STEP);
        }
    }
    /// The contacts heard by `receiver`.
    std::vector<Heard> HeardBy(const std::string& receiver) const {
        std::vector<Heard> out;
        for (const Heard& h : heard) {
            if (h.receiver == receiver) {
                out.push_back(h);
            }
        }
        return out;
    }
    engine::PhysicsWorld& Physics() { return scene->Extension<engine::PhysicsWorld>(); }

    std::vector<Heard> heard;  // outlives the world, whose end may still write to it
    engine::World world;
    engine::Scene* scene = nullptr;
};

}  // namespace physics_test
