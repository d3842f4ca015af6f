/*
 * Builds the modal cards through which a test flight's level is published and connects their
 * buttons to one LevelPublisher. The publisher sits on its own object beside the cards, so hiding
 * a card does not deactivate it. Button and field events reach it through a handle, while its
 * pointers to the cards, the title field and the result texts are filled in at the end of the
 * build. The cards start hidden, and apart from the buttons that merely close one, showing and
 * switching them is left to the publisher.
 */
#include "game/scenes/mission/publish_panels.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/data_manager.h"
#include "game/editor/publish/level_publisher.h"
#include "game/editor/publish/proof_recorder.h"
#include "game/mission/spaceship.h"
#include "game/presentation/localization.h"
#include "game/scenes/start/screen_kit.h"

namespace {

constexpr engine::Vec2 CARD{900.0f, 700.0f};
constexpr engine::Vec2 MESSAGE{800.0f, 300.0f};
constexpr engine::Vec2 BUTTON{620.0f, 130.0f};
constexpr float CARD_FROM_TOP = 900.0f;

// Pressing `button` hides `shade`.
void Hides(engine::Button* button, engine::GameObject* shade) {
    // The listener keeps a handle instead of the raw pointer and asks it again at each press, so a
    // press does nothing once the handle yields null.
    engine::Handle<engine::GameObject> hide = shade;
    button->OnClick.AddListener([hide] {
        if (engine::GameObject* s = hide.Get()) {
            s->SetActive(false);
        }
    });
}

// A card with a message and an OK button that closes it; returns the shade.
engine::GameObject* Note(engine::GameObject* canvas, const std::string& name,
                         const std::string& key, const std::string& fallback,
                         engine::Text** message) {
    engine::GameObject* panel = ScreenKit::CreateModal(canvas, name, CARD, CARD_FROM_TOP);
    // CreateModal returns the inner panel. Its parent is the full-screen shade, and that is the
    // object to show or hide, since hiding the panel alone would leave the screen darkened.
    engine::GameObject* shade = panel->Parent();
    // The publisher writes what happened here, so the text is no translated label.
    engine::Text* text = ScreenKit::CreateText(
        panel, "Text", Localization::Find(key).value_or(fallback), 46.0f, MESSAGE, 230.0f);
    // A caller whose message stays fixed passes null, as the denied card does.
    if (message != nullptr) {
        *message = text;
    }
    Hides(ScreenKit::CreateButton(panel, "OK Button", "ok", "OK", BUTTON, 560.0f), shade);
    return shade;
}

}  // namespace

LevelPublisher* PublishPanels::Build(engine::GameObject* canvas, Spaceship* ship,
                                     ProofRecorder* recorder) {
    engine::GameObject* holder = engine::DefaultControls::CreateElement(canvas, "Publishing");
    auto* publisher = holder->AddComponent<LevelPublisher>();
    publisher->spaceship = ship;
    publisher->recorder = recorder;
    engine::Handle<LevelPublisher> target = publisher;

    // The offer, after a landing.
    engine::GameObject* first =
        ScreenKit::CreateModal(canvas, "Publish Panel", CARD, CARD_FROM_TOP);
    // Offsets run from the card's top to each element's centre. On this card of height 700 the
    // message covers 60 to 360, Publish 385 to 515 and Later 535 to 665, so a taller element needs
    // the ones below it moved.
    ScreenKit::CreateLabel(first, "Text", "publish_offer",
                           "You landed! Publish this level so that other players can fly it?",
                           46.0f, MESSAGE, 210.0f);
    engine::Button* offer =
        ScreenKit::CreateButton(first, "Publish Button", "publish", "Publish", BUTTON, 450.0f);
    // The press does not hide the offer here; the publisher holds the shades of both cards and
    // decides what shows next.
    offer->OnClick.AddListener([target] {
        if (target) {
            target->CheckInputNameStep();
        }
    });
    engine::Button* later =
        ScreenKit::CreateLinkButton(first, "Later Button", "later", "Later", BUTTON, 600.0f);
    Hides(later, first->Parent());

    // The title, with the training toggle for administrators.
    engine::GameObject* input =
        ScreenKit::CreateModal(canvas, "Title Panel", {900.0f, 900.0f}, CARD_FROM_TOP);
    // The hint is put together once, during the build, so a later change of the limit or the
    // language does not reach it. With a limit of 3 the fallback reads "Name your level. Fewest
    // characters: 3".
    const std::string hint =
        Localization::Find("publish_title_hint").value_or("Name your level. Fewest characters:") +
        " " + std::to_string(DataManager::GameData.editor.missionNameMinChars);
    ScreenKit::CreateText(input, "Hint", hint, 42.0f, {800.0f, 160.0f}, 130.0f);
    engine::InputField* name =
        ScreenKit::CreateField(input, "Title Field", "publish_title", "Title",
                               engine::InputField::ContentType::Standard, 300.0f);
    engine::Toggle* training = engine::DefaultControls::CreateToggle(
        input, "Training Toggle",
        Localization::Find("publish_training").value_or("Training level"));
    ScreenKit::PlaceFromTop(&training->GetGameObject(), 0.0f, 460.0f);
    engine::Button* publish =
        ScreenKit::CreateButton(input, "Publish Button", "publish", "Publish", BUTTON, 620.0f);
    engine::Button* cancel =
        ScreenKit::CreateLinkButton(input, "Cancel Button", "cancel", "Cancel", BUTTON, 780.0f);
    Hides(cancel, input->Parent());
    name->OnValueChanged.AddListener([target](const std::string& value) {
        if (target) {
            target->CheckInputLength(value);
        }
    });
    // The toggle's new value is ignored. The current title is simply checked again, through the
    // same call that typing uses.
    training->OnValueChanged.AddListener([target](bool) {
        if (target && target->inputName) {
            target->CheckInputLength(target->inputName->GetText());
        }
    });
    publish->OnClick.AddListener([target] {
        if (target) {
            target->Publish();
        }
    });

    engine::Text* success = nullptr;
    engine::Text* failed = nullptr;
    // The publisher is given the shades, not the panels, so that activating one brings up the
    // darkening and the card together.
    publisher->panelFirst = first->Parent();
    publisher->panelInput = input->Parent();
    publisher->panelSuccess =
        Note(canvas, "Published Panel", "publish_success", "Your level is published.", &success);
    publisher->panelFailed = Note(canvas, "Publish Failed Panel", "publish_failed",
                                  "The level could not be published.", &failed);
    publisher->panelDenied =
        Note(canvas, "Publish Denied Panel", "publish_denied",
             "Place at least one object besides the planet to publish a level.", nullptr);
    publisher->textSuccess = success;
    publisher->textFailed = failed;
    publisher->inputName = name;
    publisher->publishButton = publish;
    publisher->toggleTraining = training;
    return publisher;
}
