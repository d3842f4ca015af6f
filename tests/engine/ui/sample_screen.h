#pragma once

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
}  // namespace engine

namespace quorvell_test {

/// A settings screen built from the standard widgets, the way the game's menus are built:
/// a title, a panel with a name field, a music slider, a toggle, a language list and two
/// buttons (one disabled), and a scrolling list of levels. Kept for the screenshot tests.
struct SampleScreen {
    engine::GameObject* canvas = nullptr;
    engine::Text* title = nullptr;
    engine::Image* panel = nullptr;
    engine::InputField* name = nullptr;
    engine::Slider* music = nullptr;
    engine::Toggle* developerMode = nullptr;
    engine::Dropdown* language = nullptr;
    engine::Button* resetTraining = nullptr;
    engine::Button* save = nullptr;
    engine::ScrollRect* levels = nullptr;

    /// Builds the screen in `scene`.
    static SampleScreen Build(engine::Scene& scene);
};

}  // namespace quorvell_test
