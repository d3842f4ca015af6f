/*
 * Assembles the start scene and connects its parts through events. The start screen asks the data
 * manager to check the app data; success translates the visible labels and has the sign-in
 * controller look for a user, and a loaded user opens the main scene. Start-up failures go to the
 * error panel, while sign-in failures go to the problem label and leave the choices usable. All
 * three components share one object, and the data and sign-in managers write to the same status
 * line.
 */
#include "game/scenes/start/start_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/scene_change.h"
#include "game/presentation/back_navigation.h"
#include "game/presentation/localization.h"
#include "game/presentation/popup_confirmation.h"
#include "game/presentation/translatable.h"
#include "game/scenes/start/screen_kit.h"
#include "game/scenes/start/start_panels.h"
#include "game/scenes/start/start_screen.h"

using engine::UiTheme;

namespace {

// Everything here stays above the login panel, whose top edge is at 800: the tagline, the lowest
// part, is 80 high and centred at 680, so it ends at 720.
void BuildBrand(engine::GameObject* canvas) {
    engine::Image* planet =
        ScreenKit::CreatePicture(canvas, "Planet", "sprites/planet-ringed.svg", {520.0f, 520.0f});
    ScreenKit::PlaceFromTop(&planet->GetGameObject(), 230.0f, 330.0f);
    // Created after the planet, whose picture reaches down to 590, so the title, which starts at
    // 470, is drawn over it.
    engine::Text* title =
        ScreenKit::CreateLabel(canvas, "Title", "start_title", "Quorvell",
                               UiTheme::TITLE_SIZE * 1.6f, {1000.0f, 180.0f}, 560.0f);
    title->SetBold(true);
    engine::Text* tagline = ScreenKit::CreateLabel(canvas, "Tagline", "start_tagline",
                                                   "Draw the route. Land the fleet.",
                                                   UiTheme::FONT_SIZE, {1000.0f, 80.0f}, 680.0f);
    tagline->SetColor(UiTheme::TEXT_MUTED);
    engine::Image* ship =
        ScreenKit::CreatePicture(canvas, "Ship", "sprites/ship.svg", {150.0f, 150.0f});
    ScreenKit::PlaceFromTop(&ship->GetGameObject(), -300.0f, 300.0f);
    // A negative angle turns clockwise, so the ship is tilted 35 degrees to the right.
    ship->GetGameObject().GetTransform().SetLocalRotationZ(-35.0f);
}

}  // namespace

// Creates the canvas, the managers and the panels first, then registers the listeners that need
// all of them. The wiring has to be complete before the start screen's Start runs, since that call
// begins the data check whose events are handled here.
void StartScene::Build(engine::SceneBuild& build, const StartSceneSettings& settings) {
    engine::Scene& scene = build.GetScene();
    engine::GameObject* canvas = ScreenKit::CreateMenuScene(scene, "Start Canvas");
    BuildBrand(canvas);
    // One line for both managers. The start screen hides it while the login panel is open or an
    // error is shown.
    engine::Text* status =
        ScreenKit::CreateText(canvas, "Status", "", UiTheme::FONT_SIZE, {1000.0f, 80.0f}, 0.0f);
    ScreenKit::PlaceFromBottom(&status->GetGameObject(), 0.0f, 220.0f);
    status->SetColor(UiTheme::TEXT_MUTED);

    engine::GameObject* managers = scene.CreateGameObject("Managers");
    auto* data = managers->AddComponent<DataManager>(settings.configUrl);
    auto* auth = managers->AddComponent<AuthManager>();
    auto* screen = managers->AddComponent<StartScreen>();
    data->textLoading = status;
    auth->textLoading = status;
    // Must come before the panels are built, because the error panel's quit button copies this
    // handle.
    screen->dataManager = data;
    screen->statusLine = &status->GetGameObject();

    StartPanels panels = StartPanels::Build(canvas, *auth, *screen, settings);
    // The back key: a panel returns to the sign-in choices, the error panel quits, and with
    // nothing open the game asks before quitting. While the loader turns it waits.
    PopupConfirmation* quit = ScreenKit::CreateQuitQuestion(canvas);
    auto* back = canvas->AddComponent<BackNavigation>();
    // The entries are the shades, the objects whose active state changes. Email and registration
    // can be open together, since opening the form leaves the email panel showing.
    back->AddPanel(*panels.emailPanel, [screen] { screen->CloseEmailPanel(); });
    back->AddPanel(*panels.registrationPanel, [screen] { screen->CloseRegistration(); });
    back->AddPanel(*panels.loader, nullptr);
    back->AddPanel(*panels.errorPanel, [data] { data->QuitApplication(); });
    // The popup component sits on its own shade, so its game object is the one to register; going
    // back dismisses the question and the game goes on.
    back->AddPanel(quit->GetGameObject(), [quit] { quit->Disable(); });
    back->onNothingOpen = [quit] { ScreenKit::AskToQuit(*quit); };
    // The controller receives the same objects as the start screen, so either may change their
    // visibility; the screen's Update follows the actual state rather than keeping its own record.
    auth->loginPanel = panels.loginPanel;
    auth->emailPasswordPanel = panels.emailPanel;
    auth->loader = panels.loader;
    auth->signinButtonsWrapper = panels.signinButtons;
    auth->errorLabel = panels.signInProblem;

    // The labels already on show were shown before the texts arrived: translate them now.
    data->onAppDataChecked.AddListener([] { Translatable::TranslateEnabled(); });
    // The user is looked up once the app data has been checked, not while the scene is being
    // built.
    data->onAppDataChecked.AddListener([auth] { auth->TryToGetUser(); });
    data->onConnectionError.AddListener([screen] { screen->ShowConnectionError(); });
    data->onFaulted.AddListener([screen](std::string message) { screen->ShowFault(message); });
    auth->onUserLoaded.AddListener([] { SceneChange::LoadScene(Const::Scene::Main); });
    // A sign-in fault does not set the screen's error flag, so the player can try again, unlike
    // the data faults above.
    auth->onFaulted.AddListener(
        [screen](std::string message) { screen->ShowSignInProblem(message); });
    auth->onCancelled.AddListener([screen] {
        // Looked up when the cancellation happens, so it uses the texts loaded by then and falls
        // back to English without one.
        screen->ShowSignInProblem(
            Localization::Find("error_signin_cancelled").value_or("Sign-in was cancelled."));
    });
}
