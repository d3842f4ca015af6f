/*
 * Turns a list of points into a coloured strip whose width and colour run from the start values to
 * the end values. Build recreates the strip from the current points, transform and material;
 * GetBounds and Draw each call it first, so neither depends on the other having run.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_effects.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    // An index out of range yields a default vector here and is ignored by SetPosition.
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) {
        positions[static_cast<size_t>(index)] = position;
    }
}

float LineRenderer::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < positions.size(); ++i) {
        total += Vec3::Distance(positions[i - 1], positions[i]);
    }
    return total;
}

void LineRenderer::Build() const {
    strip.Clear();
    float total = Length();
    float walked = 0.0f;
    const Transform& transform = GetTransform();
    const Material* material = SharedMaterial().get();
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) {
            walked += Vec3::Distance(positions[i - 1], positions[i]);
        }
        // The blend follows distance, not point index: segments of 3 and 1 units give 0, 0.75 and
        // 1. Distances are taken before the transform. When all points coincide, t stays 0 and the
        // start values apply.
        float t = total > 0.0f ? walked / total : 0.0f;
        Vec3 point = worldSpace ? positions[i] : transform.TransformPoint(positions[i]);
        Color color = Color::Lerp(startColor, endColor, t);
        if (material) {
            color = color * material->GetColor();
            if (material->ChangesColors()) {
                color = SpriteEffects::RecolourColor(
                    color, material->HueShift(), material->Saturation(), material->Brightness());
            }
        }
        strip.Add({point.XY(), startWidth + (endWidth - startWidth) * t, color});
    }
}

Bounds LineRenderer::GetBounds() const {
    Build();
    return strip.GetBounds();
}

void LineRenderer::Draw(DrawContext& context) {
    Build();
    int bands = 0;
    if (const Material* material = SharedMaterial().get();
        material && material->LineLength() > 0.0f) {
        // A positive line length gives at least one band, however short; otherwise the count stays
        // 0.
        bands =
            std::max(1, static_cast<int>(std::lround(material->LineLength() / BEAM_BAND_LENGTH)));
    }
    strip.Draw(context.backend, context.view, bands);
}

}  // namespace engine
