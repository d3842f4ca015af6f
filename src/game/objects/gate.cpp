/*
 * Keeps a beam between two generators and lets it strike what crosses it. Initialize places the
 * generators from the record and starts them. From then on LateUpdate redraws the beam from their
 * positions, while FixedUpdate casts along their line by itself, so hits do not depend on the
 * drawn beam. Both pause while the disabled flag is set, which Switch flips. TriggerAlert
 * recolours the gate, and a routine restores the normal look after the wait.
 */
#include "game/objects/gate.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/gate_generator.h"
#include "game/objects/i_destructible.h"
#include "game/objects/object_events.h"

namespace {

engine::Vec3 WorldPositionOf(const TranslatableObject* generator) {
    return generator != nullptr ? generator->GetTransform().Position() : engine::Vec3{};
}

engine::Vec3 LocalPositionOf(const TranslatableObject* generator) {
    return generator != nullptr ? generator->GetTransform().LocalPosition() : engine::Vec3{};
}

bool Moved(engine::Vec3 now, engine::Vec3 before) {
    const engine::Vec3 d = now - before;
    // Squared distance against the limit: a shift of 0.001 gives 1e-6 and counts, one of 0.000001
    // gives 1e-12 and does not.
    return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
}

}  // namespace

void Gate::Initialize() {
    // For a record of type "gate" the base leaves the transform alone, so the record's positions
    // reach only the two generators, as local coordinates.
    LevelObject::Initialize();
    if (!data || !data->gateData || data->gateData->generators.size() < 2) {
        // No ends in the record: the generators stay where the template put them.
        return;
    }
    const Quorvell::Data::GeneratorData& g0 = data->gateData->generators[0];
    const Quorvell::Data::GeneratorData& g1 = data->gateData->generators[1];
    SetGeneratorsPosition(g0, g1);
    SetGeneratorsRotation(g0, g1);
    InitializeGenerators(g0, g1);
}

void Gate::SetGeneratorsPosition(const Quorvell::Data::GeneratorData& a,
                                 const Quorvell::Data::GeneratorData& b) {
    auto place = [](TranslatableObject* generator, const Quorvell::Data::GeneratorData& record) {
        if (generator != nullptr) {
            const Quorvell::Data::Vector2 p = record.transform.Position();
            generator->GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
        }
    };
    place(generatorA, a);
    place(generatorB, b);
}

void Gate::SetGeneratorsRotation(const Quorvell::Data::GeneratorData& a,
                                 const Quorvell::Data::GeneratorData& b) {
    if (generatorA != nullptr) {
        generatorA->GetTransform().SetRotationZ(a.transform.Rotation());
    }
    if (generatorB != nullptr) {
        generatorB->GetTransform().SetRotationZ(b.transform.Rotation());
    }
}

void Gate::InitializeGenerators(const Quorvell::Data::GeneratorData& a,
                                const Quorvell::Data::GeneratorData& b) {
    auto start = [](TranslatableObject* generator, const Quorvell::Data::GeneratorData& record) {
        if (generator != nullptr) {
            // The movement record is handed over before Initialize, which starts the behaviour.
            // This runs again on a respawn.
            generator->SetData(record.translation);
            generator->SetEnabled(true);
            generator->Initialize();
        }
    };
    start(generatorA, a);
    start(generatorB, b);
}

void Gate::SetColors() {
    // The base has to fill the two colours from the settings first; the beam would otherwise be
    // painted with their all-zero starting values.
    LevelObject::SetColors();
    SetColors(false);
}

void Gate::SetColors(bool isAlert) {
    const engine::Color colour = isAlert ? alertColor : normalColor;
    if (laserBeamLine != nullptr) {
        laserBeamLine->SetStartColor(colour);
        laserBeamLine->SetEndColor(colour);
    }
    // The beam is already coloured here; only the hue shift depends on the settings.
    if (!settings) {
        return;
    }
    const float hue = isAlert ? settings->alertHueShift : settings->normalHueShift;
    for (GateGenerator* generator : gateGenerators) {
        if (generator == nullptr) {
            continue;
        }
        if (auto* renderer = generator->GetComponent<engine::SpriteRenderer>()) {
            renderer->GetMaterial()->SetFloat(engine::Material::HSV_SHIFT, hue);
        }
    }
}

void Gate::OnEnable() {
    LevelObject::OnEnable();
    // Later activations stop here, so a gate switched during play keeps its state through a
    // respawn instead of returning to the record's.
    if (firstActivationDone) {
        return;
    }
    firstActivationDone = true;
    waitForAlerttime = settings ? settings->alertTime : 0.0f;
    if (data && data->disabled) {
        Switch();
    }
}

void Gate::LateUpdate() {
    if (!disabled) {
        UpdateLaserGenerationPositions();
    }
}

void Gate::FixedUpdate() {
    if (!disabled) {
        CheckRaycastHit();
    }
}

void Gate::UpdateLaserGenerationPositions() {
    if (generatorA == nullptr || generatorB == nullptr) {
        return;
    }
    const engine::Vec3 a = WorldPositionOf(generatorA);
    const engine::Vec3 b = WorldPositionOf(generatorB);
    // The last positions start at the origin, so the first frame with an end elsewhere aims the
    // beam.
    if (Moved(a, lastPosA) || Moved(b, lastPosB)) {
        AimLaserBeam();
    }
    lastPosA = a;
    lastPosB = b;
}

void Gate::AimLaserBeam() {
    if (laserBeamLine == nullptr) {
        return;
    }
    laserBeamLine->SetPositionCount(2);
    laserBeamLine->SetPosition(0, LocalPositionOf(generatorA));
    laserBeamLine->SetPosition(1, LocalPositionOf(generatorB));
}

void Gate::CheckRaycastHit() {
    const engine::Vec3 a = WorldPositionOf(generatorA);
    const engine::Vec3 b = WorldPositionOf(generatorB);
    const engine::RaycastHit2D hit =
        engine::Physics2D::Linecast({a.x, a.y}, {b.x, b.y}, layerMask, &GetGameObject().GetScene());
    if (!hit.collider) {
        return;
    }
    // Only the collider that the cast reports is looked at. One without a body, or whose body is
    // not destructible, ends the strike, which is how cargo shields what lies behind it.
    engine::Rigidbody2D* body = hit.collider->AttachedRigidbody();
    if (body == nullptr) {
        return;
    }
    if (auto* destructible = body->GetGameObject().GetComponent<IDestructible>()) {
        // The gate's GameObject is passed, not this component: Asteroid::GotHitBy accepts a
        // GameObject or an IProjectile and would ignore a Gate.
        destructible->GotHitBy(&GetGameObject());
    }
}

void Gate::TriggerAlert() {
    SetColors(true);
    PlayAlertSound();
    ObjectEvents::OnAlert.Invoke(id);
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(TriggerAlertFor());
    }
}

engine::Routine Gate::TriggerAlertFor() {
    co_await engine::Seconds{waitForAlerttime};
    SetColors(false);
}

void Gate::Switch() {
    if (animator != nullptr) {
        // Chosen by the state before the flip: a gate that is off plays idleState and turns on,
        // one that is on plays offState and turns off.
        animator->Play(disabled ? idleState : offState);
    }
    disabled = !disabled;
}
