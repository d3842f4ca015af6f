/*
 * Each Update looks up the line renderer beside it if needed, takes over the colour once, then
 * passes the line's current length to its material. The renderer handle and the colour flag
 * persist between frames.
 */
#include "game/editor/line_renderer_shader_helper.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/vec3.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/editor/editor_object.h"

void LineRendererShaderHelper::SetColor() {
    engine::LineRenderer* line = lr.Get();
    if (line == nullptr) {
        line = GetGameObject().GetComponent<engine::LineRenderer>();
        lr = line;
    }
    if (line == nullptr) {
        return;
    }
    if (const EditorObject* obj = editorObject.Get()) {
        line->SetStartColor(obj->NormalColor);
        line->SetEndColor(obj->NormalColor);
    }
    // Reached only with a line, so until one exists Update tries again each frame. Afterwards a
    // changed NormalColor needs a direct call to SetColor.
    colorSet = true;
}

void LineRendererShaderHelper::Update() {
    if (!lr) {
        lr = GetGameObject().GetComponent<engine::LineRenderer>();
    }
    engine::LineRenderer* line = lr.Get();
    if (line == nullptr) {
        return;
    }
    if (!colorSet) {
        SetColor();
    }
    line->GetMaterial()->SetFloat(engine::Material::LINE_LENGTH, GetLineRendererLength(*line));
    line->SetSortingOrder(orderInLayer);
}

float LineRendererShaderHelper::GetLineRendererLength(const engine::LineRenderer& line) {
    const std::vector<engine::Vec3>& points = line.Positions();
    float length = 0.0f;
    // Starting at 1 pairs each point with its predecessor: (0,0,0), (3,4,0), (3,4,2) give 5 + 2 =
    // 7.
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec3 d = points[i] - points[i - 1];
        length += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    return length;
}
