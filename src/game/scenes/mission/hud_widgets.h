#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/text/text_alignment.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

/// The small building blocks of the mission screen, in the interface's own look: translated
/// labels, accent buttons, bars without handles. Positions are canvas units relative to an
/// anchor of the parent (fractions, (0, 0) lower left).
class HudWidgets {
public:
    /// Places `element` with its pivot at `position` from `anchor` of its parent, `size` large.
    static void Place(engine::GameObject& element, engine::Vec2 anchor, engine::Vec2 pivot,
                      engine::Vec2 position, engine::Vec2 size);
    /// A label showing the translation of `key` (its key when it has none).
    static engine::Text* Label(
        engine::GameObject* parent, const std::string& name, const std::string& key, float fontSize,
        engine::Vec2 size, engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    /// A label showing `text` as it is (numbers, symbols).
    static engine::Text* PlainLabel(engine::GameObject* parent, const std::string& name,
                                    const std::string& text, float fontSize, engine::Vec2 size);
    /// An accent button labelled with the translation of `key`, calling `onClick`.
    static engine::Button* Button(engine::GameObject* parent, const std::string& name,
                                  const std::string& key, engine::Vec2 size,
                                  std::function<void()> onClick);
    /// A bar from 0 to 1 that the player cannot drag: a rounded track and its fill.
    static engine::Slider* Bar(engine::GameObject* parent, const std::string& name,
                               engine::Vec2 size, engine::Color fill, engine::Image** fillImage);
    /// A dark translucent sheet over the whole of `parent` that takes the pointer.
    static engine::Image* Shade(engine::GameObject* parent, const std::string& name, float alpha);
    /// A cross of two bars, `size` wide, in `color`.
    static engine::GameObject* Cross(engine::GameObject* parent, const std::string& name,
                                     float size, engine::Color color);
};
