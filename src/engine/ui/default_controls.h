#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/text/text_alignment.h"
#include "engine/ui/ui_theme.h"

namespace engine {

class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Scene;
class ScrollRect;
class Slider;
class Text;
class Toggle;

/// Builds the standard widgets with their child elements, wired and styled with UiTheme:
/// rounded panels and buttons, readable labels, a pressed and a disabled look. Every element
/// is centred in its parent at the size given (canvas units) unless said otherwise; callers
/// move them through their RectTransforms.
class DefaultControls {
public:
    /// A root object with a Canvas at `sortingOrder`.
    static GameObject* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    /// An empty element with a RectTransform under `parent`, centred, `size` large.
    static GameObject* CreateElement(GameObject* parent, const std::string& name,
                                     Vec2 size = {100.0f, 100.0f});
    /// A flat or rounded colour rectangle.
    static Image* CreateImage(GameObject* parent, const std::string& name, Vec2 size, Color color,
                              float cornerRadius = 0.0f);
    /// A rounded panel in the panel colour with a rim.
    static Image* CreatePanel(GameObject* parent, const std::string& name, Vec2 size);
    /// A label.
    static Text* CreateText(GameObject* parent, const std::string& name, const std::string& text,
                            float fontSize = UiTheme::FONT_SIZE, Vec2 size = {600.0f, 80.0f},
                            TextAlignment alignment = TextAlignment::MiddleCenter);
    /// A rounded accent button with a bold centred label (child "Text").
    static Button* CreateButton(GameObject* parent, const std::string& name,
                                const std::string& label, Vec2 size = {560.0f, 140.0f});
    /// A slider: track, fill (child "Fill Area/Fill") and round handle ("Handle Slide Area/
    /// Handle"), 0..1.
    static Slider* CreateSlider(GameObject* parent, const std::string& name,
                                Vec2 size = {640.0f, 64.0f});
    /// A toggle: a rounded box with a check mark and a label to its right.
    static Toggle* CreateToggle(GameObject* parent, const std::string& name,
                                const std::string& label, Vec2 size = {560.0f, 96.0f});
    /// A drop-down list with a caption ("Label") and an arrow.
    static Dropdown* CreateDropdown(GameObject* parent, const std::string& name,
                                    const std::vector<std::string>& options,
                                    Vec2 size = {640.0f, 120.0f});
    /// A text field with a placeholder ("Placeholder"), a label ("Text") and a caret.
    static InputField* CreateInputField(GameObject* parent, const std::string& name,
                                        const std::string& placeholder,
                                        Vec2 size = {640.0f, 120.0f});
    /// A masked scrolling list: its content ("Viewport/Content") stacks its children from the
    /// top and grows with them.
    static ScrollRect* CreateScrollView(GameObject* parent, const std::string& name, Vec2 size);
};

}  // namespace engine
