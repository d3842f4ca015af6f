/*
 * Keeps each float parameter by name in a small list searched in order, and mirrors the effect
 * parameters into plain fields so that their getters need no string search. Setting a float or the
 * colour raises the version.
 */
#include "engine/render/material.h"

#include <cmath>

namespace engine {

Material::Material(std::string materialName) : name(std::move(materialName)) {}

void Material::SetFloat(const std::string& parameter, float value) {
    // Counted even when the value stays the same, so a new version does not prove a difference.
    ++version;
    if (parameter == HSV_SHIFT) {
        hueShift = value;
    } else if (parameter == HSV_SATURATION) {
        saturation = value;
    } else if (parameter == HSV_BRIGHT) {
        brightness = value;
    } else if (parameter == OUTLINE_ALPHA) {
        outlineAlpha = value;
    } else if (parameter == SHINE_LOCATION) {
        shineLocation = value;
        // Setting any location, even 0, turns the shine on, and nothing here turns it off.
        shines = true;
    } else if (parameter == LINE_LENGTH) {
        lineLength = value;
    }
    for (auto& entry : floats) {
        if (entry.first == parameter) {
            entry.second = value;
            return;
        }
    }
    floats.emplace_back(parameter, value);
}

float Material::GetFloat(const std::string& parameter) const {
    for (const auto& entry : floats) {
        if (entry.first == parameter) {
            return entry.second;
        }
    }
    return parameter == HSV_SATURATION || parameter == HSV_BRIGHT ? 1.0f : 0.0f;
}

bool Material::HasFloat(const std::string& parameter) const {
    for (const auto& entry : floats) {
        if (entry.first == parameter) {
            return true;
        }
    }
    return false;
}

void Material::SetColor(Color value) {
    color = value;
    ++version;
}

bool Material::ChangesColors() const {
    // Whole turns leave a hue as it was, so a shift of 720 counts as no change.
    return std::fmod(hueShift, 360.0f) != 0.0f || saturation != 1.0f || brightness != 1.0f;
}

}  // namespace engine
