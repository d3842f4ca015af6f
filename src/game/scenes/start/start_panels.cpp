/*
 * Builds the start scene's panels in code and connects their buttons to the sign-in controller and
 * the start screen. One helper per panel creates the widgets, adds the listeners and records what
 * others need in the shared StartPanels; Build calls the helpers in drawing order. It then joins
 * the parts that need widgets from several helpers, such as the login button with its fields and
 * the loader. The listeners hold plain pointers to the controller and the screen, so both must
 * live as long as the buttons can be pressed.
 */
#include "game/scenes/start/start_panels.h"

#include <string>

#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/auth/auth_manager.h"
#include "game/auth/login_button.h"
#include "game/auth/registration_button.h"
#include "game/auth/registration_ui_flow.h"
#include "game/core/data_manager.h"
#include "game/scenes/start/screen_kit.h"
#include "game/scenes/start/start_scene.h"
#include "game/scenes/start/start_screen.h"

using engine::InputField;
using engine::UiTheme;
using engine::Vec2;

namespace {

// Width and height in canvas units. Three wide buttons with two gaps of 30 fill the sign-in column
// exactly: 3 * 130 + 2 * 30 = 450.
constexpr Vec2 WIDE_BUTTON{780.0f, 130.0f};
constexpr Vec2 LINK_BUTTON{780.0f, 90.0f};
constexpr Vec2 LINE{800.0f, 70.0f};

// The title is 100 high and centred 90 below the panel's top, so it covers 40 to 140; content
// placed under it should start at 140 or lower.
engine::Text* PanelTitle(engine::GameObject* panel, const char* key, const char* fallback) {
    engine::Text* title =
        ScreenKit::CreateLabel(panel, "Title", key, fallback, 60.0f, {820.0f, 100.0f}, 90.0f);
    title->SetBold(true);
    return title;
}

// Unlike the other panels this one has no shade: it sits directly on the canvas, 860 high and
// centred at 1230, so it spans 800 to 1660 from the top. It starts hidden, and its buttons are
// hidden one by one as well, so showing the panel alone offers no choice yet.
void BuildLogin(StartPanels& panels, engine::GameObject* canvas, AuthManager& auth,
                StartScreen& screen, const StartSceneSettings& settings) {
    engine::GameObject* panel =
        &engine::DefaultControls::CreatePanel(canvas, "Login Panel", {920.0f, 860.0f})
             ->GetGameObject();
    ScreenKit::PlaceFromTop(panel, 0.0f, 1230.0f);
    PanelTitle(panel, "login_title", "Welcome, pilot");
    ScreenKit::CreateLabel(panel, "Text", "login_text", "Choose how you want to sign in.",
                           UiTheme::FONT_SIZE, LINE, 175.0f)
        ->SetColor(UiTheme::TEXT_MUTED);

    // Holds just the sign-in buttons, so they can be handled as a group apart from the panel's
    // texts and the guest note.
    engine::GameObject* wrapper =
        engine::DefaultControls::CreateElement(panel, "Sign-in Buttons", {780.0f, 450.0f});
    ScreenKit::PlaceFromTop(wrapper, 0.0f, 480.0f);
    auto* layout = wrapper->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(30.0f);
    layout->SetChildAlignment(engine::TextAlignment::UpperCenter);

    // One row per button: object name, translation key and the text used without a translation.
    struct Choice {
        const char* name;
        const char* key;
        const char* fallback;
    };
    const Choice choices[] = {{"Anonymous", "login_anonymous", "Play as guest"},
                              {"Games Platform", "login_playgames", "Games platform"},
                              {"Email", "login_email", "Email and password"}};
    // Filled in the order of the choices: 0 guest, 1 games platform, 2 email. The listeners below
    // pick their button by this index, so reordering the choices means reordering them too.
    engine::Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The offset of 0 is a placeholder, as the wrapper's layout group arranges the buttons in
        // the column.
        buttons[i] = ScreenKit::CreateButton(wrapper, choices[i].name, choices[i].key,
                                             choices[i].fallback, WIDE_BUTTON, 0.0f);
        buttons[i]->GetGameObject().SetActive(false);  // the configuration picks the shown ones
    }
    // Pointers are copied for the listeners, because capturing the reference parameters by
    // reference would leave them dangling once this function returns.
    AuthManager* manager = &auth;
    StartScreen* start = &screen;
    buttons[0]->OnClick.AddListener([manager, start] {
        start->ClearSignInProblem();
        manager->SignInAnonymously();
    });
    // The function object is copied since the settings are a reference that may be gone by the
    // time of the press.
    auto code = settings.platformAuthCode;
    buttons[1]->OnClick.AddListener([manager, start, code] {
        start->ClearSignInProblem();
        manager->TryToAuthenticateWithGamesPlatform();
        // The code is fetched at the press, not at build time. An empty function would throw when
        // called, so an empty string is passed instead.
        manager->SignInWithGamesPlatform(code ? code() : std::string());
    });
    buttons[2]->OnClick.AddListener([manager, start] {
        start->ClearSignInProblem();
        manager->EnableEmailAndPasswordPanel();
    });

    engine::Text* guestNote = ScreenKit::CreateLabel(
        panel, "Guest Note", "login_guest_note",
        "As a guest your progress stays on this device only.", 36.0f, {800.0f, 110.0f}, 780.0f);
    guestNote->SetColor(UiTheme::TEXT_MUTED);
    // Kept separately because the start screen hides the note while the email or registration
    // panel is open, though the login panel stays active behind them.
    panels.guestNote = &guestNote->GetGameObject();
    panel->SetActive(false);
    panels.loginPanel = panel;
    panels.signinButtons = wrapper;
}

// The login button gets just the listener that clears the old problem here; the component that
// uses the fields is added in Build, once the loader exists.
void BuildEmail(StartPanels& panels, engine::GameObject* canvas, StartScreen& screen) {
    engine::GameObject* panel =
        ScreenKit::CreateModal(canvas, "Email Panel", {920.0f, 960.0f}, 900.0f);
    PanelTitle(panel, "login_email_title", "Sign in with email");
    panels.emailInput = ScreenKit::CreateField(panel, "Email", "login_email_field", "Email",
                                               InputField::ContentType::EmailAddress, 240.0f);
    panels.passwordInput =
        ScreenKit::CreateField(panel, "Password", "login_password_field", "Password",
                               InputField::ContentType::Password, 400.0f);
    panels.loginButton = ScreenKit::CreateButton(panel, "Login Button", "login_button", "Sign in",
                                                 WIDE_BUTTON, 580.0f);
    StartScreen* start = &screen;
    panels.loginButton->OnClick.AddListener([start] { start->ClearSignInProblem(); });
    ScreenKit::CreateLinkButton(panel, "Register", "login_register_link",
                                "No account yet? Register", LINK_BUTTON, 730.0f)
        ->OnClick.AddListener([start] { start->OpenRegistration(); });
    ScreenKit::CreateLinkButton(panel, "Back", "back", "Back", LINK_BUTTON, 850.0f)
        ->OnClick.AddListener([start] { start->CloseEmailPanel(); });
    // CreateModal returns the inner panel, but its parent, the shade, is what starts inactive.
    // Storing the shade makes showing and hiding cover both; activating the inner panel alone
    // would show nothing.
    panels.emailPanel = panel->Parent();
}

// The flow component sits on the panel and is given the four fields. Its state changes drive the
// hint line, and the register button holds the same flow, so the hint and the button work from one
// state.
void BuildRegistration(StartPanels& panels, engine::GameObject* canvas, StartScreen& screen) {
    engine::GameObject* panel =
        ScreenKit::CreateModal(canvas, "Registration Panel", {920.0f, 1220.0f}, 940.0f);
    PanelTitle(panel, "register_title", "Create your account");
    auto* flow = panel->AddComponent<RegistrationUIFlow>();
    flow->emailField = ScreenKit::CreateField(panel, "Email", "register_email", "Email",
                                              InputField::ContentType::EmailAddress, 230.0f);
    flow->passwordField = ScreenKit::CreateField(panel, "Password", "register_password", "Password",
                                                 InputField::ContentType::Password, 380.0f);
    flow->verifyPasswordField =
        ScreenKit::CreateField(panel, "Verify Password", "register_verify_password",
                               "Repeat the password", InputField::ContentType::Password, 530.0f);
    flow->nameField = ScreenKit::CreateField(panel, "Name", "register_name", "Pilot name",
                                             InputField::ContentType::Standard, 680.0f);
    // Starts empty; the text and colour come later from the start screen, gold for a state hint
    // and red for a refusal.
    engine::Text* hint = ScreenKit::CreateText(panel, "Hint", "", 38.0f, {800.0f, 90.0f}, 800.0f);
    hint->SetColor(ScreenKit::GOLD);
    screen.registrationHint = hint;
    StartScreen* start = &screen;
    flow->OnStateChanged.AddListener(
        [start](RegistrationUIFlow::State state) { start->ShowRegistrationHint(state); });

    engine::Button* button = ScreenKit::CreateButton(
        panel, "Registration Button", "register_button", "Register", WIDE_BUTTON, 950.0f);
    // Still lacks the sign-in controller and the loader at this point; Build sets both after
    // creating the loader.
    auto* registration = button->GetGameObject().AddComponent<RegistrationButton>();
    registration->registrationFlow = flow;
    registration->registrationButton = button;
    // A refusal shows in the form's hint line until the player edits a field.
    registration->OnRegistrationRefused.AddListener(
        [start](const std::string& message) { start->ShowRegistrationRefusal(message); });
    button->OnClick.AddListener([start] { start->ClearSignInProblem(); });
    ScreenKit::CreateLinkButton(panel, "Back", "back", "Back", LINK_BUTTON, 1110.0f)
        ->OnClick.AddListener([start] { start->CloseRegistration(); });
    panels.registrationPanel = panel->Parent();
    panels.registrationFlow = flow;
    panels.registrationButton = registration;
}

// Title and message are handed to the start screen, which fills them before showing the shade.
void BuildError(StartPanels& panels, engine::GameObject* canvas, StartScreen& screen) {
    engine::GameObject* panel =
        ScreenKit::CreateModal(canvas, "Error Panel", {900.0f, 760.0f}, 960.0f);
    engine::Text* title = PanelTitle(panel, "error_generic_title", "Something went wrong");
    engine::Text* message =
        ScreenKit::CreateText(panel, "Message", "", UiTheme::FONT_SIZE, {800.0f, 320.0f}, 340.0f);
    message->SetColor(UiTheme::TEXT_MUTED);
    panels.quitButton = ScreenKit::CreateButton(panel, "Quit Button", "error_quit", "Quit",
                                                {560.0f, 130.0f}, 640.0f);
    // The handle is copied now, so the screen's data manager must already be set; otherwise the
    // quit button would hold an empty handle and do nothing.
    engine::Handle<DataManager> data = screen.dataManager;
    panels.quitButton->OnClick.AddListener([data] {
        if (DataManager* manager = data.Get()) {
            manager->QuitApplication();
        }
    });
    screen.errorPanel = panel->Parent();
    screen.errorTitle = title;
    screen.errorMessage = message;
    panels.errorPanel = panel->Parent();
}

}  // namespace

// Call it once the screen's data manager is set. Elements created later are drawn over earlier
// ones, so the order of the steps decides what covers what.
StartPanels StartPanels::Build(engine::GameObject* canvas, AuthManager& auth, StartScreen& screen,
                               const StartSceneSettings& settings) {
    StartPanels panels;
    BuildLogin(panels, canvas, auth, screen, settings);
    BuildEmail(panels, canvas, screen);
    BuildRegistration(panels, canvas, screen);

    // Created after the email and registration panels so that their shades do not cover it, and
    // before the loader, which does. It is 130 high and centred 110 above the bottom, covering 45
    // to 175, clear of the status line that begins at 180. The top offset of 0 is replaced by the
    // next call.
    panels.signInProblem =
        ScreenKit::CreateText(canvas, "Sign-in Problem", "", 40.0f, {960.0f, 130.0f}, 0.0f);
    ScreenKit::PlaceFromBottom(&panels.signInProblem->GetGameObject(), 0.0f, 110.0f);
    panels.signInProblem->SetColor(ScreenKit::ERROR_TEXT);
    panels.signInProblem->GetGameObject().SetActive(false);

    panels.loader = ScreenKit::CreateLoader(canvas);
    // Built after the loader so that a failure is visible even while the loader is showing.
    BuildError(panels, canvas, screen);

    // This wiring has to wait until here: it joins the email panel's widgets with the loader,
    // which is created after that panel.
    auto* login = panels.loginButton->GetGameObject().AddComponent<LoginButton>();
    login->authManager = &auth;
    login->loginButton = panels.loginButton;
    login->emailInput = panels.emailInput;
    login->passwordInput = panels.passwordInput;
    login->loader = panels.loader;
    panels.registrationButton->authManager = &auth;
    panels.registrationButton->loader = panels.loader;

    // The screen shows and hides these same objects; the email and registration entries are the
    // shades, not the inner panels.
    screen.signInProblem = panels.signInProblem;
    screen.emailPanel = panels.emailPanel;
    screen.registrationPanel = panels.registrationPanel;
    screen.loginPanel = panels.loginPanel;
    screen.guestNote = panels.guestNote;
    return panels;
}
