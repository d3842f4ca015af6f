/*
 * Builds a gate as a root that carries the beam and the Gate component, with a child object for
 * each of its two generators. Gate is handed the beam line, the generators, the layers its beam
 * meets and the names of its two looks. The animator states then act back on Gate: entering one
 * switches the beam and tints the generators together.
 */
#include "game/scenes/templates/objects_gate.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/gate.h"
#include "game/objects/gate_generator.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/objects_kinds.h"

namespace {

constexpr float BEAM_BAND = 0.5f;
constexpr engine::Color DIMMED{0.55f, 0.55f, 0.6f, 1.0f};

// Makes one generator as a child of the gate, `x` units along the gate's own axis, so it moves and
// turns with the gate. Its kinematic body is solid but is not pushed away by what hits it.
GateGenerator* AddGenerator(engine::GameObject& gate, const TemplateContext& context,
                            const std::string& name, float x) {
    engine::GameObject* object = gate.GetScene().CreateGameObject(name, &gate);
    object->SetLayer(MissionLayers::GENERATOR);
    object->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    ObjectKinds::AddSprite(*object, context, "gate-generator.svg", ObjectKinds::ORDER);
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    object->AddComponent<engine::CircleCollider2D>(GateTemplate::GENERATOR_RADIUS);
    return object->AddComponent<GateGenerator>();
}

/// The look of a state: the beam shown or not, the generators lit or dimmed.
engine::AnimatorState Look(const std::string& name, Gate* gate, bool on) {
    engine::AnimatorState state;
    state.name = name;
    // The callback keeps a plain pointer and reads the beam and generators from Gate each time the
    // state is entered, so the fields need not be final when the state is built. Gate has to
    // outlive the animator's states; both sit on the same root.
    state.onEnter = [gate, on] {
        gate->laserBeamLine->SetEnabled(on);
        for (GateGenerator* generator : gate->gateGenerators) {
            if (auto* sprite = generator->GetComponent<engine::SpriteRenderer>()) {
                sprite->SetColor(on ? engine::Color::White() : DIMMED);
            }
        }
    };
    return state;
}

}  // namespace

void GateTemplate::Build(engine::GameObject& root, const TemplateContext& context) {
    auto* gate = root.AddComponent<Gate>();
    gate->indexInPool = context.indexInPool;
    auto* beam = root.AddComponent<engine::LineRenderer>();
    // Points are relative to the gate, so the beam follows when the gate is moved or turned.
    beam->SetUseWorldSpace(false);
    beam->SetWidth(BEAM_WIDTH);
    beam->SetSortingOrder(ObjectKinds::UNDER_ORDER);
    // Created on each build, so gates do not share one material.
    auto material = std::make_shared<engine::Material>("Beam");
    material->SetFloat(engine::Material::LINE_LENGTH, BEAM_BAND);
    beam->SetMaterial(material);
    gate->laserBeamLine = beam;

    // The generators stand at x = -2 and x = 2, which makes the beam's span 4 units.
    GateGenerator* a = AddGenerator(root, context, "GeneratorA", -HALF_SPAN);
    GateGenerator* b = AddGenerator(root, context, "GeneratorB", HALF_SPAN);
    gate->generatorA = a;
    gate->generatorB = b;
    gate->gateGenerators = {a, b};
    // The beam line and both generators are assigned before this call; keep that order.
    gate->AimLaserBeam();
    // The beam strikes the ship, rocks and sentinels, and stops at cargo; it passes its own
    // generators, which lie on their own layer.
    gate->layerMask = (1u << MissionLayers::SPACESHIP) | (1u << MissionLayers::OBSTACLE) |
                      (1u << MissionLayers::CARGO);

    gate->idleState = "Idle";
    gate->offState = "Off";
    auto* animator = root.AddComponent<engine::Animator>();
    // The states are added under the names stored in Gate, so a switch by those fields finds them.
    animator->AddState(Look(gate->idleState, gate, true));
    animator->AddState(Look(gate->offState, gate, false));
}
