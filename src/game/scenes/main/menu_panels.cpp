/*
 * Builds the panels that open over the main menu and wires their controls to the components behind
 * them. CreateModal supplies the common frame: a shade, a panel on it, a title and a back link
 * that hides the shade. The builders add their content to the panel, and most put their component
 * on the shade, so that activating the component's object opens the whole thing. Panels that open
 * one another are linked by pointers passed in, so the account panel and the credits must be built
 * before the settings. The helpers at the top give buttons, labels and sliders a common look.
 */
#include "game/scenes/main/menu_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/menus/account_link.h"
#include "game/menus/credits_manager.h"
#include "game/menus/leaderboard.h"
#include "game/menus/main_screen_manager.h"
#include "game/menus/settings_manager.h"
#include "game/menus/user_box.h"
#include "game/presentation/game_audio.h"
#include "game/presentation/localization.h"
#include "game/presentation/popup_confirmation.h"
#include "game/presentation/slider_text_value.h"
#include "game/presentation/translatable.h"
#include "game/presentation/ui_button.h"
#include "game/presentation/ui_loader.h"
#include "game/scenes/start/screen_kit.h"

using engine::DefaultControls;
using engine::UiTheme;

namespace {

constexpr const char* PRIVACY_URL = "https://quorvell.example.org/privacy";
constexpr const char* WEBSITE_URL = "https://quorvell.example.org";

// Sets both the sideways offset from the centre and the distance from the top, for the ScreenKit
// helpers that take only the latter.
void Place(engine::GameObject* element, float x, float fromTop) {
    ScreenKit::PlaceFromTop(element, x, fromTop);
}

// A button that shows `action` on click.
engine::Button* Button(engine::GameObject* parent, const char* name, const char* key,
                       const char* fallback, engine::Vec2 size, float x, float fromTop) {
    engine::Button* button = ScreenKit::CreateButton(parent, name, key, fallback, size, fromTop);
    Place(&button->GetGameObject(), x, fromTop);
    // The caption keeps its own font size as the upper limit and may shrink to 26, so that longer
    // translations still fit the button.
    if (auto* caption = button->GetGameObject().Find("Text")) {
        if (auto* text = caption->GetComponent<engine::Text>()) {
            text->SetBestFit(true);
            text->SetBestFitSizes(26.0f, text->FontSize());
        }
    }
    return button;
}

// A button with a disabled look: a dim veil over it while it cannot be used.
UIButton* DisablingButton(engine::GameObject* parent, const char* name, const char* key,
                          const char* fallback, engine::Vec2 size, float fromTop) {
    engine::Button* button = Button(parent, name, key, fallback, size, 0.0f, fromTop);
    engine::Image* veil =
        DefaultControls::CreateImage(&button->GetGameObject(), "Disabled", size,
                                     {0.04f, 0.06f, 0.12f, 0.6f}, UiTheme::BUTTON_RADIUS);
    // Stretched over the button, the veil follows its size whatever size it was created with.
    veil->GetRectTransform()->Stretch();
    // The veil is only a look: it takes no taps itself, so whether the button reacts is decided
    // elsewhere.
    veil->SetRaycastTarget(false);
    auto* look = button->GetGameObject().AddComponent<UIButton>();
    // UIButton gets the veil as an object, so the disabled look is switched by activating or
    // deactivating it.
    look->disabled = &veil->GetGameObject();
    return look;
}

// A label whose scene text is its key, translated by the panel's Localization component.
engine::Text* KeyLabel(engine::GameObject* parent, const char* name, const char* key, float fromTop,
                       Localization* localization) {
    engine::Text* label =
        ScreenKit::CreateText(parent, name, key, UiTheme::FONT_SIZE, {820.0f, 70.0f}, fromTop);
    label->SetAlignment(engine::TextAlignment::MiddleLeft);
    label->SetColor(UiTheme::TEXT_MUTED);
    // The label shows its raw key until the component translates it, so it must be in this list; a
    // label that is left out would keep showing the key.
    localization->texts.push_back(label);
    return label;
}

// A level slider in dB with its value beside it.
engine::Slider* VolumeSlider(engine::GameObject* parent, const char* name, float fromTop) {
    engine::Slider* slider = DefaultControls::CreateSlider(parent, name, {660.0f, 64.0f});
    Place(&slider->GetGameObject(), -80.0f, fromTop);
    // The range is -40 to 0 dB in whole steps, so the right end is full level and the slider
    // cannot amplify.
    slider->SetMinValue(-40.0f);
    slider->SetMaxValue(0.0f);
    slider->SetWholeNumbers(true);
    engine::Text* value = ScreenKit::CreateText(parent, std::string(name) + " Value", "0",
                                                UiTheme::FONT_SIZE, {160.0f, 70.0f}, fromTop);
    // The slider is 660 wide and centred at -80, so it ends at 250; the value is 160 wide and
    // centred at 350, so it starts at 270, leaving a gap of 20.
    Place(&value->GetGameObject(), 350.0f, fromTop);
    value->SetBold(true);
    // SliderTextValue is given the text beside the slider, which connects the two without a
    // listener here.
    slider->GetGameObject().AddComponent<SliderTextValue>()->textValue = value;
    return slider;
}

}  // namespace

// Creates the frame shared by the panels and returns its parts: `shade`, the object to activate or
// hide, `panel`, the parent for content, and `back`, to which a caller may add further listeners.
// Content is placed by its distance from the panel's top, so it has to stay between the title at
// 90 and the back link near the bottom.
MenuPanels::Modal MenuPanels::CreateModal(engine::GameObject* canvas, const std::string& name,
                                          const std::string& titleKey,
                                          const std::string& titleFallback, engine::Vec2 size,
                                          float fromTop) {
    Modal modal;
    modal.panel = ScreenKit::CreateModal(canvas, name, size, fromTop);
    // The shade is the panel's parent. A panel without a parent stands in for its own shade, so
    // `shade` is not null in either case.
    modal.shade = modal.panel->GetTransform().Parent() != nullptr
                      ? &modal.panel->GetTransform().Parent()->GetGameObject()
                      : modal.panel;
    // The title leaves 40 units free on each side: a panel 980 wide gives it 900.
    engine::Text* title =
        ScreenKit::CreateLabel(modal.panel, "Title", titleKey, titleFallback, UiTheme::TITLE_SIZE,
                               {size.x - 80.0f, 110.0f}, 90.0f);
    title->SetBold(true);
    title->SetBestFit(true);
    title->SetBestFitSizes(40.0f, UiTheme::TITLE_SIZE);
    // The link's place follows from the panel's height: 1720 puts it at 1640 from the top.
    modal.back = ScreenKit::CreateLinkButton(modal.panel, "Back", "back", "Back", {400.0f, 110.0f},
                                             size.y - 80.0f);
    // The lambda takes only this pointer, because `modal` is a local that ends with the call.
    engine::GameObject* shade = modal.shade;
    modal.back->OnClick.AddListener([shade] { shade->SetActive(false); });
    return modal;
}

PopupConfirmation* MenuPanels::BuildConfirmation(engine::GameObject* canvas) {
    ScreenKit::ConfirmationTexts texts;
    texts.titleKey = "confirm_title";
    texts.titleFallback = "Are you sure?";
    texts.questionKey = "confirm_reset_training";
    texts.confirmKey = "yes";
    texts.confirmFallback = "Yes";
    texts.cancelKey = "no";
    texts.cancelFallback = "No";
    PopupConfirmation* popup = ScreenKit::CreateConfirmation(canvas, "Confirmation", texts);
    // Woken once while hidden, so that its texts are translated before it is first shown.
    popup->GetGameObject().SetActive(true);
    // Hidden again at once. The popup is returned to the caller, who passes it to the settings.
    popup->GetGameObject().SetActive(false);
    return popup;
}

SettingsManager* MenuPanels::BuildSettings(engine::GameObject* canvas, PopupConfirmation* popup,
                                           MainScreenManager* main, engine::GameObject* credits,
                                           AccountLink* account) {
    Modal modal =
        CreateModal(canvas, "Settings", "settings_title", "Settings", {980.0f, 1720.0f}, 980.0f);
    engine::GameObject* panel = modal.panel;
    // This component translates the labels made by KeyLabel, so it must exist before the first of
    // them is created.
    auto* localization = panel->AddComponent<Localization>();
    // On the shade, not the panel: the main scene opens the settings by activating this
    // component's own object.
    auto* settings = modal.shade->AddComponent<SettingsManager>();
    settings->localization = localization;
    settings->popupConfirmation = popup;
    settings->mainScreenManager = main;
    // Without an audio system the mixer fields are left as they are, and the rest of the panel is
    // still built.
    if (auto* audio = canvas->GetScene().GetWorld().GetSystem<engine::AudioSystem>()) {
        settings->BgmMixer = &GameAudio::BgmMixer(*audio);
        settings->SeMixer = &GameAudio::SeMixer(*audio);
    }

    KeyLabel(panel, "Music Label", "settings_music", 200.0f, localization);
    // The slider goes straight into its settings field. There is no listener here, so
    // SettingsManager is what reads and fills it.
    settings->bgmVolumeSlider = VolumeSlider(panel, "Music", 270.0f);
    KeyLabel(panel, "Sound Label", "settings_sound", 360.0f, localization);
    settings->seVolumeSlider = VolumeSlider(panel, "Sound", 430.0f);
    KeyLabel(panel, "Language Label", "settings_language", 530.0f, localization);
    Button(panel, "Language", "settings_language_current", "English", {820.0f, 120.0f}, 0.0f,
           620.0f)
        ->OnClick.AddListener([settings] { settings->SwitchLanguage(); });

    UIButton* training = DisablingButton(panel, "Reset Training", "settings_reset_training",
                                         "Restart the training", {820.0f, 120.0f}, 770.0f);
    // DisablingButton returns the UIButton, which carries the look; the click belongs to the
    // engine button on the same object.
    training->GetComponent<engine::Button>()->OnClick.AddListener(
        [settings] { settings->ResetTrainingProgress(); });
    // The settings keep the UIButton so that they can switch the disabled look.
    settings->btnTraining = training;
    UIButton* tutorial = DisablingButton(panel, "Reset Tutorial", "settings_reset_tutorial",
                                         "Restart the editor tutorial", {820.0f, 120.0f}, 910.0f);
    tutorial->GetComponent<engine::Button>()->OnClick.AddListener(
        [settings] { settings->ResetEditorTutorialProgress(); });
    // Kept for the same purpose as the training button.
    settings->btnEditorTutorial = tutorial;

    // Who is signed in ("{useremail}": the address, or a guest's name), translated each time
    // the panel opens.
    engine::Text* signedIn = ScreenKit::CreateLabel(panel, "Signed In", "settings_account", "",
                                                    UiTheme::FONT_SIZE, {820.0f, 70.0f}, 1030.0f);
    signedIn->SetColor(UiTheme::TEXT_MUTED);

    engine::Button* creditsButton =
        Button(panel, "Credits", "settings_credits", "Credits", {400.0f, 110.0f}, -210.0f, 1130.0f);
    // The credits open over the settings, which stay active underneath.
    creditsButton->OnClick.AddListener([credits] { credits->SetActive(true); });
    engine::Button* accountButton = Button(panel, "Account", "settings_account_link",
                                           "Keep my progress", {400.0f, 110.0f}, 210.0f, 1130.0f);
    // With no account panel the button gets no listener and is not listed as a guest entry, so it
    // stays hidden.
    if (account != nullptr) {
        engine::GameObject* accountShade = &account->GetGameObject();
        accountButton->OnClick.AddListener([accountShade] { accountShade->SetActive(true); });
        // Handing the button to AccountLink leaves its visibility to that component; the main
        // scene calls ShowGuestEntries each time it opens the settings.
        account->guestEntries.emplace_back(&accountButton->GetGameObject());
    }
    // Hidden by default, so that the offer does not appear to a player before it is known to
    // apply.
    accountButton->GetGameObject().SetActive(false);

    engine::Button* privacy = ScreenKit::CreateLinkButton(
        panel, "Privacy", "settings_privacy", "Privacy policy", {400.0f, 90.0f}, 1240.0f);
    // Privacy and website share one row, 210 to either side of the centre, in line with the two
    // buttons above.
    Place(&privacy->GetGameObject(), -210.0f, 1240.0f);
    privacy->OnClick.AddListener([settings] { settings->OpenUrl(PRIVACY_URL); });
    engine::Button* website = ScreenKit::CreateLinkButton(panel, "Website", "settings_website",
                                                          "Website", {400.0f, 90.0f}, 1240.0f);
    Place(&website->GetGameObject(), 210.0f, 1240.0f);
    website->OnClick.AddListener([settings] { settings->OpenUrl(WEBSITE_URL); });

    // The developer controls: the mode, and a level loaded by its number.
    engine::GameObject* dev = DefaultControls::CreateElement(panel, "Dev Mode", {900.0f, 260.0f});
    Place(dev, 0.0f, 1420.0f);
    engine::Toggle* mode =
        DefaultControls::CreateToggle(dev, "Toggle", "Developer mode", {820.0f, 90.0f});
    // The offsets inside this box run from its centre: the toggle goes 80 up, and the field and
    // the button share a row 50 down.
    mode->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 80.0f});
    if (auto* caption = mode->GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        auto* translatable = caption->GetGameObject().AddComponent<Translatable>();
        // The fallback is set before the label, so it is already in place when SetLabel runs.
        translatable->fallback = "Developer mode";
        translatable->SetLabel("settings_dev_mode");
    }
    // The listener gets the toggle's new state and passes it on, so the mode itself is held by the
    // settings and not here.
    mode->OnValueChanged.AddListener([settings](bool on) { settings->SetDevMode(on); });
    engine::InputField* number =
        DefaultControls::CreateInputField(dev, "Level Number", "Level number", {500.0f, 110.0f});
    number->SetContentType(engine::InputField::ContentType::IntegerNumber);
    // The field is 500 wide and centred at -160, so it reaches from -410 to 90; the load button,
    // 280 wide at 260, runs from 120 to 400, which leaves 30 between them.
    number->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-160.0f, -50.0f});
    if (auto* hint = number->GetGameObject().Find("Placeholder")) {
        auto* translatable = hint->AddComponent<Translatable>();
        translatable->fallback = "Level number";
        translatable->SetLabel("settings_dev_level");
    }
    engine::Button* load = DefaultControls::CreateButton(dev, "Load", "Load", {280.0f, 110.0f});
    load->GetComponent<engine::RectTransform>()->SetAnchoredPosition({260.0f, -50.0f});
    if (auto* caption = load->GetGameObject().Find("Text")) {
        auto* translatable = caption->AddComponent<Translatable>();
        translatable->fallback = "Load";
        translatable->SetLabel("settings_dev_load");
    }
    // The levels manager is looked up at the click, not now: the main screen may get it later, and
    // without one the click does nothing. The number is passed on as the text typed, which can be
    // empty.
    load->OnClick.AddListener([number, main] {
        if (main != nullptr && main->levelsManager.Get() != nullptr) {
            main->levelsManager.Get()->LoadLevelByIndex(number->GetText());
        }
    });
    // The settings get the whole box, not the single controls.
    settings->wrapperDevMode = dev;

    // Closing the panel keeps the levels chosen.
    modal.back->OnClick.AddListener([settings] { settings->SaveSettings(); });
    return settings;
}

engine::GameObject* MenuPanels::BuildCredits(engine::GameObject* canvas) {
    Modal modal =
        CreateModal(canvas, "Credits", "credits_title", "Credits", {980.0f, 1600.0f}, 980.0f);
    // The lines get a parent of their own, so that the layout group stacks them without touching
    // the title and the back link.
    engine::GameObject* list =
        DefaultControls::CreateElement(modal.panel, "Lines", {900.0f, 1300.0f});
    Place(list, 0.0f, 820.0f);
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(14.0f);
    // The component sits on the shade, so it wakes with the panel and not with the main screen.
    auto* credits = modal.shade->AddComponent<CreditsManager>();
    credits->wrapper = &list->GetTransform();
    // The function describes a single line and is run to build the root of a copy, so it must not
    // depend on locals of this method; it captures nothing.
    credits->textCreditsTemplate = engine::Template("Credit Line", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 150.0f});
        engine::Text* title =
            DefaultControls::CreateText(&root, "Title", "", 34.0f, {900.0f, 56.0f});
        // Heading above, value below: both are offset from the centre of a row 150 high.
        title->GetRectTransform()->SetAnchoredPosition({0.0f, 38.0f});
        title->SetColor(UiTheme::TEXT_MUTED);
        // Only the heading is translatable; the value is plain text, shown as given.
        title->GetGameObject().AddComponent<Translatable>();
        engine::Text* value =
            DefaultControls::CreateText(&root, "Value", "", 42.0f, {900.0f, 80.0f});
        value->GetRectTransform()->SetAnchoredPosition({0.0f, -28.0f});
        value->SetBold(true);
        value->SetBestFit(true);
        // A long value shrinks to as little as 24 to stay within the row.
        value->SetBestFitSizes(24.0f, 42.0f);
    });
    return modal.shade;
}

engine::GameObject* MenuPanels::BuildLeaderboard(engine::GameObject* canvas) {
    Modal modal = CreateModal(canvas, "Leaderboard", "leaderboard_title", "Leaderboard",
                              {1000.0f, 1720.0f}, 980.0f);
    engine::ScrollRect* scroll =
        DefaultControls::CreateScrollView(modal.panel, "Rows", {940.0f, 1360.0f});
    Place(&scroll->GetGameObject(), 0.0f, 860.0f);
    // This component goes on the panel, one level below the shade. The shade is still what opens
    // the board, since activating it wakes its children as well.
    auto* board = modal.panel->AddComponent<Leaderboard>();
    // Rows belong under the scroll view's content, not the view itself, or they would not move
    // with scrolling.
    board->usersWrapper = &scroll->Content()->GetGameObject().GetTransform();
    // Builds one row. The parts are created first and then handed to UserBox, which fills them for
    // a given player.
    board->userBoxTemplate = engine::Template("User Box", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 120.0f});
        auto* bg = root.AddComponent<engine::Image>();
        bg->SetColor(UiTheme::TRACK);
        bg->SetCornerRadius(24.0f);
        // The fill is fully transparent and the outline is 6 wide, so that the border can be
        // coloured without covering the row's background.
        engine::Image* border = DefaultControls::CreateImage(&root, "Border", {900.0f, 120.0f},
                                                             {1.0f, 1.0f, 1.0f, 0.0f}, 24.0f);
        border->GetRectTransform()->Stretch();
        border->SetOutlineWidth(6.0f);
        border->SetRaycastTarget(false);
        // Makes one text cell, centred at `x` and `width` wide. Its font can shrink from `size` to
        // 22, and it takes no taps. Capturing `root` by reference is fine, because the lambda is
        // used only while the row is being built.
        const auto cell = [&root](const char* name, float x, float width, float size) {
            engine::Text* text =
                DefaultControls::CreateText(&root, name, "", size, {width, 100.0f});
            text->GetRectTransform()->SetAnchoredPosition({x, 0.0f});
            text->SetBestFit(true);
            text->SetBestFitSizes(22.0f, size);
            text->SetRaycastTarget(false);
            return text;
        };
        auto* box = root.AddComponent<UserBox>();
        box->bg = bg;
        box->border = border;
        // These two colours are only stored in UserBox; the row itself starts with the plain track
        // colour and an invisible border.
        box->borderColor = ScreenKit::GOLD;
        box->bgColor = {0.20f, 0.27f, 0.52f, 1.0f};
        // The row is 900 wide, so it reaches 450 to either side. This cell runs from -440 to -340
        // and the medals, at the other end, from 300 to 440, which leaves 10 units at both edges.
        box->textPosition = cell("Position", -390.0f, 100.0f, 46.0f);
        box->textPosition.Get()->SetBold(true);
        engine::Text* name = cell("Name", -130.0f, 400.0f, 42.0f);
        // Names are aligned left, so that they start at the same x, -330, in each row.
        name->SetAlignment(engine::TextAlignment::MiddleLeft);
        box->textName = name;
        engine::Text* mission = cell("Mission", 170.0f, 220.0f, 32.0f);
        mission->SetColor(UiTheme::TEXT_MUTED);
        // The mission cell gets its text through a translation key, with the fallback set first;
        // the other cells are plain texts.
        auto* caption = mission->GetGameObject().AddComponent<Translatable>();
        caption->fallback = "Mission";
        caption->SetLabel("leaderboard_mission");
        box->textMission = mission;
        engine::Text* medals = cell("Medals", 370.0f, 140.0f, 46.0f);
        medals->SetColor(ScreenKit::GOLD);
        medals->SetBold(true);
        box->textMedals = medals;
    });
    // The busy indicator over the list until the query comes back.
    engine::Image* loader = DefaultControls::CreateImage(modal.panel, "Loader", {200.0f, 200.0f},
                                                         UiTheme::TRACK, 100.0f);
    Place(&loader->GetGameObject(), 0.0f, 600.0f);
    // A corner radius of half the size makes a circle, and the outline width turns it into a ring.
    loader->SetOutlineWidth(18.0f);
    loader->SetRaycastTarget(false);
    engine::Image* dot = DefaultControls::CreateImage(&loader->GetGameObject(), "Dot",
                                                      {44.0f, 44.0f}, UiTheme::ACCENT, 22.0f);
    // The dot sits 90 above the centre, near the ring's radius of 100. As a child of the ring it
    // moves along when the ring is turned.
    dot->GetRectTransform()->SetAnchoredPosition({0.0f, 90.0f});
    loader->GetGameObject().AddComponent<UILoader>()->loadingCircle = loader->GetRectTransform();
    // The board gets the object, so the indicator can be removed from view as soon as the list is
    // there.
    board->loader = &loader->GetGameObject();
    engine::Text* empty = ScreenKit::CreateLabel(modal.panel, "Empty", "leaderboard_empty",
                                                 "Nobody is on the board yet.", UiTheme::FONT_SIZE,
                                                 {860.0f, 120.0f}, 400.0f);
    empty->SetColor(UiTheme::TEXT_MUTED);
    // Starts hidden, so that an empty board is not announced while the query is still running.
    empty->GetGameObject().SetActive(false);
    board->emptyNote = &empty->GetGameObject();
    return modal.shade;
}

AccountLink* MenuPanels::BuildAccountLink(engine::GameObject* canvas) {
    Modal modal = CreateModal(canvas, "Account", "account_title", "Keep your progress",
                              {940.0f, 1240.0f}, 960.0f);
    engine::GameObject* panel = modal.panel;
    engine::Text* text = ScreenKit::CreateLabel(
        panel, "Text", "account_text", "Add an email and a password to this guest account.",
        UiTheme::FONT_SIZE, {840.0f, 240.0f}, 280.0f);
    text->SetBestFit(true);
    text->SetBestFitSizes(28.0f, UiTheme::FONT_SIZE);
    // On the shade, so that the settings and the sign-out question can open this panel through the
    // component's own object.
    auto* link = modal.shade->AddComponent<AccountLink>();
    link->emailField =
        ScreenKit::CreateField(panel, "Email", "register_email", "Email",
                               engine::InputField::ContentType::EmailAddress, 500.0f);
    link->passwordField = ScreenKit::CreateField(panel, "Password", "register_password", "Password",
                                                 engine::InputField::ContentType::Password, 650.0f);
    engine::Button* save =
        Button(panel, "Save", "account_link_button", "Save", {820.0f, 130.0f}, 0.0f, 810.0f);
    // The button only starts the work: Link reads the two fields from the component, so both are
    // assigned before a click can happen.
    save->OnClick.AddListener([link] { link->Link(); });
    // AccountLink also holds the button itself, apart from the click listener.
    link->buttonSave = save;
    engine::Text* status =
        ScreenKit::CreateText(panel, "Status", "", 38.0f, {840.0f, 150.0f}, 970.0f);
    status->SetColor(ScreenKit::GOLD);
    status->SetBestFit(true);
    status->SetBestFitSizes(24.0f, 38.0f);
    auto* translatable = status->GetGameObject().AddComponent<Translatable>();
    // The success text is prepared as a translation key, and the line stays hidden until it is
    // needed.
    translatable->label = AccountLink::LINKED;
    link->textStatus = translatable;
    status->GetGameObject().SetActive(false);
    // The signed-in line of the settings names the new address at once.
    link->onLinked = [] { Translatable::TranslateEnabled(); };
    return link;
}

engine::GameObject* MenuPanels::BuildGuestLogout(engine::GameObject* canvas,
                                                 MainScreenManager* main, AccountLink* account) {
    Modal modal = CreateModal(canvas, "Guest Logout", "logout_guest_title", "Sign out as guest?",
                              {940.0f, 1000.0f}, 960.0f);
    engine::Text* text =
        ScreenKit::CreateLabel(modal.panel, "Text", "logout_guest_text",
                               "A guest's progress cannot be recovered once signed out.",
                               UiTheme::FONT_SIZE, {840.0f, 260.0f}, 300.0f);
    text->SetBestFit(true);
    text->SetBestFitSizes(28.0f, UiTheme::FONT_SIZE);
    // The listener below outlives this call, so it captures the shade's pointer and not the local
    // `modal`.
    engine::GameObject* shade = modal.shade;
    engine::Button* keep = Button(modal.panel, "Keep", "logout_guest_keep",
                                  "Add an email and keep it", {820.0f, 130.0f}, 0.0f, 520.0f);
    if (account != nullptr) {
        engine::GameObject* accountShade = &account->GetGameObject();
        // Swaps the panels: the question is hidden first, then the account panel is shown, so the
        // two are not open together.
        keep->OnClick.AddListener([shade, accountShade] {
            shade->SetActive(false);
            accountShade->SetActive(true);
        });
    } else {
        // With no account panel there is nothing to offer, so the button is hidden and signing out
        // or going back remain.
        keep->GetGameObject().SetActive(false);
    }
    engine::Button* leave = Button(modal.panel, "Sign Out", "logout_guest_confirm",
                                   "Sign out and lose it", {820.0f, 130.0f}, 0.0f, 700.0f);
    // A red face sets the choice that loses progress apart from the one above it; a button without
    // an image keeps its look.
    if (auto* face = leave->GetGameObject().GetComponent<engine::Image>()) {
        face->SetColor({0.62f, 0.22f, 0.24f, 1.0f});
    }
    // The guest has already been asked here, so this calls SignOut and not the Logout of the main
    // screen's own button. `main` is used at the click and must still exist then.
    leave->OnClick.AddListener([main] { main->SignOut(); });
    return shade;
}
