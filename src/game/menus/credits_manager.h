#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

/// Fills the credits panel from the `credits` of the downloaded configuration: one line per
/// entry, in order, its title translated by the entry's key and its value shown as it is.
class CreditsManager : public engine::Component {
public:
    /// Scene setting: the container of the lines.
    engine::Transform* wrapper = nullptr;
    /// Scene setting: one line, with two texts: the first carries a Translatable (the title),
    /// the second shows the value.
    engine::Template textCreditsTemplate;

    void Start() override;
};
