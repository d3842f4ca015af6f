#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/text/text_alignment.h"
#include "engine/ui/input_field.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class World;
}  // namespace engine

class PopupConfirmation;

/// The building blocks the game's menu screens share: a canvas over the starfield, titles,
/// translated labels, large rounded buttons and fields placed from the top of their parent,
/// shaded overlays for modal panels and a busy indicator. All sizes are canvas units of the
/// 1080 x 1920 portrait canvas.
class ScreenKit {
public:
    /// A warm red for failure texts.
    static constexpr engine::Color ERROR_TEXT{1.0f, 0.48f, 0.45f, 1.0f};
    /// The gold of money and medals.
    static constexpr engine::Color GOLD{1.0f, 0.82f, 0.35f, 1.0f};
    /// The card of a confirmation question.
    static constexpr engine::Vec2 CONFIRMATION_SIZE{900.0f, 560.0f};

    /// A canvas filled with the dark space backdrop and the starfield picture.
    static engine::GameObject* CreateScreen(engine::Scene& scene, const std::string& name);
    /// What every menu scene starts with: its camera, the sound effects and the music, and its
    /// screen (CreateScreen) named `canvasName`, which is returned.
    static engine::GameObject* CreateMenuScene(engine::Scene& scene, const std::string& canvasName);
    /// A picture from the game's sprites (nothing drawn without a renderer).
    static engine::Image* CreatePicture(engine::GameObject* parent, const std::string& name,
                                        const std::string& file, engine::Vec2 size);
    /// Places an element's centre `fromTop` units below its parent's top edge and `x` right of
    /// its centre.
    static void PlaceFromTop(engine::GameObject* element, float x, float fromTop);
    /// Places an element's centre `fromBottom` units above its parent's bottom edge.
    static void PlaceFromBottom(engine::GameObject* element, float x, float fromBottom);
    /// A label showing the translation of `key` (`fallback` without one).
    static engine::Text* CreateLabel(engine::GameObject* parent, const std::string& name,
                                     const std::string& key, const std::string& fallback,
                                     float fontSize, engine::Vec2 size, float fromTop);
    /// A label with a fixed text.
    static engine::Text* CreateText(engine::GameObject* parent, const std::string& name,
                                    const std::string& text, float fontSize, engine::Vec2 size,
                                    float fromTop);
    /// A large button whose caption is the translation of `key`.
    static engine::Button* CreateButton(engine::GameObject* parent, const std::string& name,
                                        const std::string& key, const std::string& fallback,
                                        engine::Vec2 size, float fromTop);
    /// A quiet button: caption only, for links such as "Back".
    static engine::Button* CreateLinkButton(engine::GameObject* parent, const std::string& name,
                                            const std::string& key, const std::string& fallback,
                                            engine::Vec2 size, float fromTop);
    /// A text field whose placeholder is the translation of `key`.
    static engine::InputField* CreateField(engine::GameObject* parent, const std::string& name,
                                           const std::string& key, const std::string& fallback,
                                           engine::InputField::ContentType type, float fromTop);
    /// A full-screen shade that takes every press, holding a rounded panel `panelSize` large
    /// centred `panelFromTop` below the top; returns the panel. The shade (the panel's
    /// parent) starts inactive.
    static engine::GameObject* CreateModal(engine::GameObject* canvas, const std::string& name,
                                           engine::Vec2 panelSize, float panelFromTop);
    /// What a confirmation says: translation keys, each with the text shown without one.
    struct ConfirmationTexts {
        std::string titleKey;  ///< "" for none: the question is then the heading
        std::string titleFallback;
        std::string questionKey;
        std::string questionFallback;
        std::string confirmKey;
        std::string confirmFallback;
        std::string cancelKey = "cancel";
        std::string cancelFallback = "Cancel";
    };
    /// A modal question (CreateModal) with a confirm and a cancel button side by side, under a
    /// title when one is given; the shade carries the PopupConfirmation (its question is the
    /// "Question" label) and starts hidden. Cancel hides it; add what confirming does with
    /// SetOnConfirm.
    static PopupConfirmation* CreateConfirmation(engine::GameObject* canvas,
                                                 const std::string& name,
                                                 const ConfirmationTexts& texts);
    /// The question before the game quits, asked by the back key on the menu screens
    /// (hidden; AskToQuit shows it).
    static PopupConfirmation* CreateQuitQuestion(engine::GameObject* canvas);
    /// Shows the quit question; confirming ends the application.
    static void AskToQuit(PopupConfirmation& popup);
    /// A full-screen shade with a turning ring and "Loading..." that takes every press;
    /// starts inactive.
    static engine::GameObject* CreateLoader(engine::GameObject* canvas);
};
