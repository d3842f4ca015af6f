/*
 * Checks how keys become shown texts: looked up in the table of the stored locale, then completed
 * with the player's, the level's and the game's data. Localization does this for a list of labels
 * and remembers their keys, Translatable does it for the one label on its own object, and Find
 * returns the text to the caller. All of them draw on static state, namely the locale, the held
 * texts, the signed-in player and the level, which SetUp fills before any label exists. Components
 * translate as soon as they become active, so a test prepares that state first.
 */
#include "game/presentation/localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/auth/scripted_auth_service.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_manager.h"
#include "game/presentation/translatable.h"
#include "game/support/mission_holders.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace {

using testing_support::ScriptedAuthService;

/// A scene with a canvas, texts in English and Italian, the player's settings in a temporary
/// folder and a scripted authentication service; warnings are collected.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Added before anything else is set up, so that the warnings of a whole test are
        // collected; several tests compare the complete list.
        logListener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Warning) {
                    warnings.push_back(line);
                }
            });
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        PlayerPrefsManager::SetLocale("en");
        // Clears what an earlier test may have left in the static holders. It comes before the
        // texts are held, since a reset afterwards could drop them again.
        testing_support::ResetMissionHolders();
        Quorvell::Data::LocalizationData texts;
        texts.t["en"] = {{"title", "Flight school"},
                         {"greet", "Hi, {username}!"},
                         {"author", "A mission by {author}"},
                         {"next", "Next"}};
        texts.t["it"] = {{"title", "Scuola di volo"},
                         {"greet", "Ciao, {username}!"},
                         {"author", "Una missione di {author}"},
                         {"next", "Avanti"}};
        DataManager::HoldLocalization(texts);
        // Only the address is registered; the service itself stays a member of this fixture, so
        // TearDown has to withdraw it.
        services::AuthService::SetDefaultInstance(&auth);
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        canvas = engine::DefaultControls::CreateCanvas(*world.Scenes().ActiveScene(), "Canvas");
    }
    void TearDown() override {
        // The scenes go first, while the service, the settings and the listener are still there
        // for components that are being destroyed.
        world.Scenes().UnloadAll();
        services::AuthService::SetDefaultInstance(nullptr);
        testing_support::ResetMissionHolders();
        PlayerPrefsManager::SetStore(nullptr);
        engine::Debug::OnMessage().RemoveListener(logListener);
        engine::Debug::SetEcho(true);
    }

    /// Signs a player in: the service's account and the held record.
    void SignIn(const std::string& name, int missionsCompleted, const std::string& email) {
        services::AuthUser account = ScriptedAuthService::User("pilot-1", "emailAndPassword");
        account.email = email;
        auth.SetUser(account);
        AuthManager::CurrentUser.name = name;
        AuthManager::CurrentUser.missionsCompleted = missionsCompleted;
        AuthManager::CurrentUserId = "pilot-1";
    }
    engine::Text* Label(const std::string& text) {
        return engine::DefaultControls::CreateText(canvas, "Label", text, 40.0f, {400.0f, 60.0f});
    }
    /// A label with a Translatable that takes its shown text as the key.
    Translatable* TranslatedLabel(const std::string& key, engine::Text** label = nullptr) {
        engine::Text* text = Label(key);
        // Handed out before the component is added, which already replaces the key in the text.
        if (label != nullptr) {
            *label = text;
        }
        return text->GetGameObject().AddComponent<Translatable>();
    }
    /// A Localization on an inactive object, so the test wires its labels before its creation.
    Localization* LocalizationOf(const std::vector<engine::Text*>& labels) {
        engine::GameObject* holder =
            world.Scenes().ActiveScene()->CreateGameObject("Localization", nullptr, false);
        auto* localization = holder->AddComponent<Localization>();
        for (engine::Text* label : labels) {
            localization->texts.emplace_back(label);
        }
        // Runs the first translation, so the labels show their texts by the time this function
        // returns.
        holder->SetActive(true);
        return localization;
    }
    // Works on a copy, because ConvertSpecialCharacters changes its argument in place.
    static std::string Converted(std::string text) {
        Localization::ConvertSpecialCharacters(text);
        return text;
    }

    testing_support::TempFolder folder;
    // Declared before the world and therefore destroyed after it, like the folder.
    ScriptedAuthService auth;
    engine::World world;
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> warnings;
    engine::ListenerId logListener = 0;
};

TEST_F(LocalizationTest, CheckPlaceholdersAreFilledFromThePlayerTheLevelAndTheGame) {
    struct Case {
        const char* name;
        const char* playerName;  // nullptr: nobody is signed in
        const char* email;
        const char* author;  // nullptr: no level is held
        const char* text;
        std::string expected;
    };
    // The loop signs in with 4 completed missions, so {missionCurrent} is 4 + 1 = 5. Mind the
    // difference between an empty value and no source at all: a signed-in player without a name
    // turns {username} into nothing, whereas with nobody signed in the placeholder stays as
    // written.
    const std::vector<Case> cases = {
        {"every name", "Ada", "", nullptr, "{username}, {username}!", "Ada, Ada!"},
        {"next mission", "Ada", "", nullptr, "Mission {missionCurrent}", "Mission 5"},
        {"email", "Ada", "ada@example.org", nullptr, "As {useremail}", "As ada@example.org"},
        {"no email: the name", "Ada", "", nullptr, "As {useremail}", "As Ada"},
        {"no name: removed", "", "", nullptr, "Hi, {username}!", "Hi, !"},
        {"nobody signed in", nullptr, "", nullptr, "Hi, {username} {missionCurrent}",
         "Hi, {username} {missionCurrent}"},
        {"no level", "Ada", "", nullptr, "By {author}", "By {author}"},
        {"a level", "Ada", "", "Bo", "By {author}", "By Bo"},
        {"version", nullptr, "", nullptr, "v{appVersion}", std::string("v") + QUORVELL_VERSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts signed out, with an empty record and no level. Otherwise the name or
        // author of the case before would fill the placeholders of the next.
        auth.SetUser(std::nullopt);
        AuthManager::CurrentUser = {};
        AuthManager::CurrentUserId.clear();
        GameManager::LevelData = {};
        if (c.playerName != nullptr) {
            SignIn(c.playerName, 4, c.email);
        }
        if (c.author != nullptr) {
            GameManager::LevelData.authorName = c.author;
        }
        EXPECT_EQ(Converted(c.text), c.expected);
    }
}

TEST_F(LocalizationTest, CheckPlayerPlaceholdersNeedBothTheSignInAndTheRecord) {
    auth.SetUser(ScriptedAuthService::User("pilot-1", "anonymous"));
    // CurrentUserId is left alone here, so a name in the record does not count by itself while the
    // service has an account.
    AuthManager::CurrentUser.name = "Ada";  // the record is not held yet
    EXPECT_EQ(Converted("Hi, {username}!"), "Hi, {username}!");

    auth.SetUser(std::nullopt);  // a record of a player who signed out
    // The reverse of the first step: the held record now has its id, but the service knows no
    // account.
    AuthManager::CurrentUserId = "pilot-1";
    EXPECT_EQ(Converted("Hi, {username}!"), "Hi, {username}!");

    // With no service to ask, the placeholder must stay as it is even though the record is still
    // held.
    services::AuthService::SetDefaultInstance(nullptr);  // no service at all
    EXPECT_EQ(Converted("Hi, {username}!"), "Hi, {username}!");
}

TEST_F(LocalizationTest, CheckTheFirstRunTranslatesTheLabelsAndRemembersTheirKeys) {
    // Signs in before the labels are wired, because the greeting is completed during the first run
    // and not later.
    SignIn("Ada", 0, "");
    engine::Text* title = Label("title");
    engine::Text* greet = Label("greet");
    Localization* localization = LocalizationOf({title, greet});

    EXPECT_EQ(localization->currentLocale, "en");
    EXPECT_EQ(title->GetText(), "Flight school");
    // Two steps: the key "greet" gives "Hi, {username}!", and the placeholder is then filled with
    // the name.
    EXPECT_EQ(greet->GetText(), "Hi, Ada!");
    // The keys are kept in the order of the labels, as the labels themselves no longer show them.
    EXPECT_EQ(localization->textKeys, (std::vector<std::string>{"title", "greet"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, CanChangeLanguageBackAndForthFromTheRememberedKeys) {
    engine::Text* title = Label("title");
    engine::Text* next = Label("next");
    Localization* localization = LocalizationOf({title, next});

    localization->ChangeLanguage();
    // The new language is written to the settings as well as to the component, so it lasts beyond
    // this scene.
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
    EXPECT_EQ(localization->currentLocale, "it");
    EXPECT_EQ(title->GetText(), "Scuola di volo");
    EXPECT_EQ(next->GetText(), "Avanti");

    // Back to the first language, which only works from the keys: "Avanti" is no key.
    localization->ChangeLanguage();
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
    EXPECT_EQ(title->GetText(), "Flight school");
    EXPECT_EQ(next->GetText(), "Next");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalizationTest, CheckAMissingKeyStaysVisibleAndIsLogged) {
    engine::Text* title = Label("title");
    engine::Text* unknown = Label("no_such_key");
    LocalizationOf({title, unknown});

    EXPECT_EQ(title->GetText(), "Flight school");
    EXPECT_EQ(unknown->GetText(), "no_such_key");
    // Comparing the whole list also shows that the key that was found caused no warning and that
    // the missing one was reported once.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"[en] Translation not found for key: no_such_key"}));
}

TEST_F(LocalizationTest, CheckALocaleWithoutATableChangesNoLabel) {
    // Stored before the component exists, so its first run already meets a locale that has no
    // table.
    PlayerPrefsManager::SetLocale("de");
    engine::Text* title = Label("title");
    Localization* localization = LocalizationOf({title});

    EXPECT_EQ(title->GetText(), "title");
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"Localization data does not contain current locale: de"}));

    // A locale outside the language list stays stored; the run stops at the same warning.
    localization->ChangeLanguage();
    EXPECT_EQ(PlayerPrefsManager::Locale(), "de");
    EXPECT_EQ(title->GetText(), "title");
    // One warning for the run on activation and one for the run that ChangeLanguage started.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(LocalizationTest, CheckATranslatableFollowsItsKeyAndIsSilentAboutMissingOnes) {
    engine::Text* text = nullptr;
    Translatable* translatable = TranslatedLabel("title", &text);
    EXPECT_EQ(translatable->Label(), "title");  // its shown text was its key
    EXPECT_EQ(text->GetText(), "Flight school");

    std::vector<std::string> calls;
    translatable->OnTranslated = [&] { calls.push_back("translated"); };
    // Two separate events whose names differ only in the case of the first letter. Together with
    // the callback above, the recorded names also fix the order in which the three are called.
    translatable->OnLabelChange.AddListener([&] { calls.push_back("OnLabelChange"); });
    translatable->onLabelChange.AddListener([&] { calls.push_back("onLabelChange"); });

    translatable->SetLabel("next");
    EXPECT_EQ(text->GetText(), "Next");
    EXPECT_EQ(calls, (std::vector<std::string>{"translated", "OnLabelChange", "onLabelChange"}));

    calls.clear();
    translatable->SetLabel("no_such_key");
    EXPECT_EQ(text->GetText(), "no_such_key");
    // The label did change, so both events fire, but OnTranslated is left out because no text was
    // found.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnLabelChange", "onLabelChange"}));
    // A Translatable shows a missing key without logging it, unlike Localization, which warns
    // about it.
    EXPECT_TRUE(warnings.empty());

    // The label is still "no_such_key". Once a fallback is set, it is shown in place of the key.
    translatable->fallback = "Nothing yet";
    translatable->Translate();
    EXPECT_EQ(text->GetText(), "Nothing yet");
}

TEST_F(LocalizationTest, CheckADisabledTranslatableCatchesUpWhenEnabled) {
    engine::Text* text = nullptr;
    Translatable* translatable = TranslatedLabel("title", &text);
    text->GetGameObject().SetActive(false);

    translatable->SetLabel("next");
    // An inactive label keeps its old text and only notes the new key; the translation follows on
    // activation below.
    EXPECT_EQ(text->GetText(), "Flight school");
    text->GetGameObject().SetActive(true);
    EXPECT_EQ(text->GetText(), "Next");
}

TEST_F(LocalizationTest, CheckALanguageSwitchRetranslatesTheLabelsOnShow) {
    engine::Text* shown = nullptr;
    engine::Text* hidden = nullptr;
    TranslatedLabel("title", &shown);
    TranslatedLabel("next", &hidden);
    hidden->GetGameObject().SetActive(false);
    // Gets no labels of its own, so any text that changes below was changed by its own
    // Translatable.
    Localization* localization = LocalizationOf({});

    localization->ChangeLanguage();
    EXPECT_EQ(shown->GetText(), "Scuola di volo");
    // Still in the first language, since a hidden label does not take part in the switch.
    EXPECT_EQ(hidden->GetText(), "Next");
    hidden->GetGameObject().SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Avanti");

    // A destroyed label is no longer followed.
    engine::GameObject::Destroy(&shown->GetGameObject());
    // Lets the destruction take effect before the language changes again, so that the switch meets
    // a label that is really gone.
    world.Frame(1.0f / 60.0f);
    localization->ChangeLanguage();
    // The second switch leads back to English, and the remaining label, now active, follows at
    // once.
    EXPECT_EQ(hidden->GetText(), "Next");
}

TEST_F(LocalizationTest, CheckATranslatableWithoutATextOrATableOfItsLocale) {
    // This object has no Text. Setting a label on it must do no harm and must not report a
    // translation, although the key exists.
    engine::GameObject* bare = world.Scenes().ActiveScene()->CreateGameObject("Bare");
    Translatable* translatable = bare->AddComponent<Translatable>();
    bool translated = false;
    translatable->OnTranslated = [&] { translated = true; };
    translatable->SetLabel("title");
    EXPECT_FALSE(translated);

    // No language stored yet (a mission started straight away): the first language's texts.
    PlayerPrefsManager::SetLocale("");
    engine::Text* text = nullptr;
    TranslatedLabel("title", &text);
    EXPECT_EQ(text->GetText(), "Flight school");
}

TEST_F(LocalizationTest, CheckFindFillsTheTextOfAKeyInTheStoredLocale) {
    GameManager::LevelData.authorName = "Bo";
    PlayerPrefsManager::SetLocale("it");
    // The placeholder is filled within Find, so a caller gets a finished text. {author} needs only
    // a held level, and nobody is signed in here.
    EXPECT_EQ(Localization::Find("author"), "Una missione di Bo");
    // A missing key gives no value at all, not the key itself, so the caller can tell the two
    // apart and choose what to show.
    EXPECT_EQ(Localization::Find("no_such_key"), std::nullopt);
}

}  // namespace
