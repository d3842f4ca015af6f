#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/vec3.h"
#include "game/data/generator_data.h"
#include "game/objects/level_object.h"

namespace engine {
class LineRenderer;
}
class GateGenerator;
class TranslatableObject;

/// A laser beam stretched between two generators that move on their own. While the gate is
/// on, the beam follows the generators and every physics step strikes the first body along
/// it that can be destroyed; when it has destroyed the ship the gate shows its alert colours
/// for the configured alert time. A switch turns the gate off and on.
class Gate : public LevelObject {
public:
    /// Scene setting: the first generator.
    TranslatableObject* generatorA = nullptr;
    /// Scene setting: the second generator.
    TranslatableObject* generatorB = nullptr;
    /// Scene setting: the drawn beam, two points in the gate's own space.
    engine::LineRenderer* laserBeamLine = nullptr;
    /// Scene setting: the layers the beam strikes (never the generators' own).
    uint32_t layerMask = 0;
    /// Scene setting: the generators whose sprites take the hue shift.
    std::vector<GateGenerator*> gateGenerators;
    /// Scene setting: animator state played when the gate is switched back on.
    std::string idleState;
    /// Scene setting: animator state played when the gate is switched off.
    std::string offState;

    /// True while the gate is switched off.
    bool Disabled() const { return disabled; }

    /// Places the generators from the record and sets them moving.
    void Initialize() override;
    using LevelObject::Initialize;
    /// The configured colours, then the beam's and the generators' normal look.
    void SetColors() override;
    /// Colours the beam and hue-shifts the generators for the normal or the alert state.
    void SetColors(bool isAlert);
    /// Toggles the gate off or on.
    void Switch() override;

    /// Places the two generators from their records.
    void SetGeneratorsPosition(const Quorvell::Data::GeneratorData& a,
                               const Quorvell::Data::GeneratorData& b);
    /// Turns the two generators from their records.
    void SetGeneratorsRotation(const Quorvell::Data::GeneratorData& a,
                               const Quorvell::Data::GeneratorData& b);
    /// Hands the generators their movement and starts it.
    void InitializeGenerators(const Quorvell::Data::GeneratorData& a,
                              const Quorvell::Data::GeneratorData& b);
    /// Puts the beam's ends on the generators.
    void AimLaserBeam();
    /// Re-aims the beam when a generator moved since the last frame.
    void UpdateLaserGenerationPositions();
    /// Strikes the first destructible body along the beam.
    void CheckRaycastHit();
    /// Shows the alert colours and plays the alert sound for the alert time.
    void TriggerAlert();

    /// Prepares the alert wait and starts switched off when the record says so.
    void OnEnable() override;
    /// Casts the beam every physics step while on.
    void FixedUpdate() override;
    /// Follows the generators, late in the frame, while on.
    void LateUpdate() override;

private:
    engine::Routine TriggerAlertFor();

    bool disabled = false;
    engine::Vec3 lastPosA{};
    engine::Vec3 lastPosB{};
    float waitForAlerttime = 0.0f;
    bool firstActivationDone = false;
};
