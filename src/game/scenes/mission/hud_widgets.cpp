/*
 * Small builders for the mission screen's widgets: texts, buttons, display bars, shades and
 * crosses. Each creates its objects under the given parent through DefaultControls, adjusts them
 * and returns the main component or object, which the caller can then position with Place.
 * Translated texts get a Translatable holding their key, while PlainLabel shows its text as given.
 * Parts that are only for display are taken out of press handling, so they don't block what lies
 * under them.
 */
#include "game/scenes/mission/hud_widgets.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/presentation/game_audio.h"
#include "game/presentation/translatable.h"

void HudWidgets::Place(engine::GameObject& element, engine::Vec2 anchor, engine::Vec2 pivot,
                       engine::Vec2 position, engine::Vec2 size) {
    // An element without a RectTransform is left as it is.
    if (auto* rect = element.GetComponent<engine::RectTransform>()) {
        rect->Place(anchor, pivot, position, size);
    }
}

engine::Text* HudWidgets::Label(engine::GameObject* parent, const std::string& name,
                                const std::string& key, float fontSize, engine::Vec2 size,
                                engine::TextAlignment alignment) {
    // The key doubles as the first text, so it is what shows until a translation replaces it.
    engine::Text* text =
        engine::DefaultControls::CreateText(parent, name, key, fontSize, size, alignment);
    text->SetRaycastTarget(false);
    // Long translations shrink to fit rather than run past the element.
    text->SetShrinkToFit();
    text->GetGameObject().AddComponent<Translatable>()->SetLabel(key);
    return text;
}

engine::Text* HudWidgets::PlainLabel(engine::GameObject* parent, const std::string& name,
                                     const std::string& text, float fontSize, engine::Vec2 size) {
    engine::Text* label = engine::DefaultControls::CreateText(parent, name, text, fontSize, size);
    label->SetRaycastTarget(false);
    label->SetShrinkToFit();
    return label;
}

engine::Button* HudWidgets::Button(engine::GameObject* parent, const std::string& name,
                                   const std::string& key, engine::Vec2 size,
                                   std::function<void()> onClick) {
    engine::Button* button = engine::DefaultControls::CreateButton(parent, name, key, size);
    // The caption is found by its child name, "Text". If there is no such child, the button still
    // works but gets no translation.
    if (engine::GameObject* label = button->GetGameObject().Find("Text")) {
        label->GetComponent<engine::Text>()->SetShrinkToFit();
        label->AddComponent<Translatable>()->SetLabel(key);
    }
    GameAudio::AddClickSound(*button);
    // An empty function is not added, since calling an empty std::function throws. Such a button
    // still has its click sound, and the caller can add listeners later.
    if (onClick) {
        button->OnClick.AddListener(std::move(onClick));
    }
    return button;
}

engine::Slider* HudWidgets::Bar(engine::GameObject* parent, const std::string& name,
                                engine::Vec2 size, engine::Color fill, engine::Image** fillImage) {
    engine::GameObject* object = engine::DefaultControls::CreateElement(parent, name, size);
    // Half the height gives fully rounded ends. For a height of 40 the radius is 20 and the inset
    // 6, so the fill is 28 high and its radius of 14 is again half its height.
    const float radius = size.y * 0.5f;
    engine::Image* track = engine::DefaultControls::CreateImage(object, "Background", size,
                                                                engine::UiTheme::TRACK, radius);
    track->GetRectTransform()->Stretch();
    track->SetRaycastTarget(false);
    engine::GameObject* area = engine::DefaultControls::CreateElement(object, "Fill Area");
    const float inset = size.y * 0.15f;
    area->GetComponent<engine::RectTransform>()->Stretch(inset, inset, inset, inset);
    engine::Image* bar =
        engine::DefaultControls::CreateImage(area, "Fill", size, fill, radius - inset);
    bar->GetRectTransform()->Stretch();
    bar->SetRaycastTarget(false);
    auto* slider = object->AddComponent<engine::Slider>();
    // The slider shows its value by changing this rectangle, so it must be the fill inside the
    // inset area, not the track.
    slider->SetFillRect(bar->GetRectTransform());
    // A display, not a control: the player cannot drag it, and it keeps its full colours.
    slider->SetInteractable(false);
    slider->SetDisabledAlpha(1.0f);
    slider->SetDisabledColor(engine::Color::White());
    // The fill image is handed out only on request, for callers that recolour it later; null skips
    // this.
    if (fillImage != nullptr) {
        *fillImage = bar;
    }
    return slider;
}

engine::Image* HudWidgets::Shade(engine::GameObject* parent, const std::string& name, float alpha) {
    engine::Image* shade = engine::DefaultControls::CreateImage(
        parent, name, {100.0f, 100.0f}, engine::Color{0.01f, 0.02f, 0.07f, alpha});
    // Stretching to the parent overrides the 100 by 100 given above. Unlike the other images here,
    // the shade's raycast setting is left at its default.
    shade->GetRectTransform()->Stretch();
    return shade;
}

engine::GameObject* HudWidgets::Cross(engine::GameObject* parent, const std::string& name,
                                      float size, engine::Color color) {
    engine::GameObject* cross = engine::DefaultControls::CreateElement(parent, name, {size, size});
    for (float angle : {45.0f, -45.0f}) {
        // Both strokes share the centre and differ only in angle. At size 100 each is 100 long and
        // 28 thick, and the radius of 14 rounds its ends completely.
        engine::Image* stroke = engine::DefaultControls::CreateImage(
            cross, "Stroke", {size, size * 0.28f}, color, size * 0.14f);
        stroke->GetRectTransform()->SetLocalRotationZ(angle);
        stroke->SetRaycastTarget(false);
    }
    return cross;
}
