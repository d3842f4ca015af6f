#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"

namespace engine {

/// How a renderer draws: a colour multiplied in and float parameters by name that the
/// renderers apply. The effect parameters the engine knows:
/// "_HsvShift" (degrees added to the hue, default 0), "_HsvSaturation" (saturation factor,
/// default 1), "_HsvBright" (brightness factor, default 1), "_OutlineAlpha" (opacity 0..1 of
/// an outline around the sprite's shape, default 0), "_ShineLocation" (0..1, where a light
/// band crosses the sprite; set only on materials that shine), "_LineLength" (world units;
/// a line with a length > 0 is drawn as a beam of evenly spaced bands).
/// Renderers share materials; Renderer::GetMaterial() gives a renderer its own copy.
class Material {
public:
    static constexpr const char* HSV_SHIFT = "_HsvShift";            ///< hue shift, degrees
    static constexpr const char* HSV_SATURATION = "_HsvSaturation";  ///< saturation factor
    static constexpr const char* HSV_BRIGHT = "_HsvBright";          ///< brightness factor
    static constexpr const char* OUTLINE_ALPHA = "_OutlineAlpha";    ///< outline opacity 0..1
    static constexpr const char* LINE_LENGTH = "_LineLength";        ///< beam length, world units
    static constexpr const char* SHINE_LOCATION = "_ShineLocation";  ///< shine band place 0..1

    /// A material with no parameters set, called `name`.
    explicit Material(std::string name = "Default");

    /// The material's name.
    const std::string& Name() const { return name; }
    /// Sets a float parameter.
    void SetFloat(const std::string& parameter, float value);
    /// A float parameter: the value set, else the effect's default (1 for "_HsvSaturation"
    /// and "_HsvBright", 0 for anything else).
    float GetFloat(const std::string& parameter) const;
    /// True when the parameter was set.
    bool HasFloat(const std::string& parameter) const;
    /// The colour multiplied into everything drawn with the material (white unless set).
    Color GetColor() const { return color; }
    /// Sets the colour multiplied in.
    void SetColor(Color value);
    /// Counts changes; renderers use it to notice new parameters.
    uint64_t Version() const { return version; }

    /// Hue shift in degrees ("_HsvShift").
    float HueShift() const { return hueShift; }
    /// Saturation factor ("_HsvSaturation").
    float Saturation() const { return saturation; }
    /// Brightness factor ("_HsvBright").
    float Brightness() const { return brightness; }
    /// Outline opacity ("_OutlineAlpha").
    float OutlineAlpha() const { return outlineAlpha; }
    /// True when "_ShineLocation" was set.
    bool Shines() const { return shines; }
    /// Shine band location 0..1 ("_ShineLocation").
    float ShineLocation() const { return shineLocation; }
    /// Beam length in world units ("_LineLength").
    float LineLength() const { return lineLength; }
    /// True when hue, saturation or brightness change the drawn colours.
    bool ChangesColors() const;

private:
    std::string name;
    std::vector<std::pair<std::string, float>> floats;
    Color color = Color::White();
    float hueShift = 0.0f;
    float saturation = 1.0f;
    float brightness = 1.0f;
    float outlineAlpha = 0.0f;
    float shineLocation = 0.0f;
    float lineLength = 0.0f;
    bool shines = false;
    uint64_t version = 0;
};

/// Materials are shared between renderers.
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
