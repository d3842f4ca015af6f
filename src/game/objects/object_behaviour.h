#pragma once

#include "engine/core/component.h"
#include "game/data/rotation_data.h"
#include "game/data/switch_data.h"
#include "game/data/translation_data.h"

/// A behaviour beside a level object with its own part of the level record (movement,
/// rotation, switch). Each kind keeps only the part of its own record type.
class ObjectBehaviour : public engine::Component {
public:
    /// Hands the behaviour a movement record (kept only by the movement behaviour).
    virtual void SetData(const Quorvell::Data::TranslationData& data) { (void)data; }
    /// Hands the behaviour a rotation record, or none (kept only by the rotation behaviour).
    virtual void SetData(const std::optional<Quorvell::Data::RotationData>& data) { (void)data; }
    /// Hands the behaviour a switch record, or none (kept only by the switch behaviour).
    virtual void SetData(const std::optional<Quorvell::Data::SwitchData>& data) { (void)data; }
    /// (Re)starts the behaviour from its data.
    virtual void Initialize() = 0;
};
