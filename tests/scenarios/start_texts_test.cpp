// The start screens speak the player's language: every text on them comes from the player's
// table (hints of empty fields included), and the refusals of a registration or a sign-in are
// told in it too, inside the form, not in the service's own English.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/scenes/start/screen_kit.h"
#include "services/auth/auth_error.h"
#include "start_scene_fixture.h"
#include "text_fit.h"

namespace {

constexpr const char* LOGIN = "Start Canvas/Login Panel";
constexpr const char* BUTTONS = "Start Canvas/Login Panel/Sign-in Buttons/";
constexpr const char* EMAIL = "Start Canvas/Email Panel/Panel/";
constexpr const char* FORM = "Start Canvas/Registration Panel/Panel/";
constexpr const char* PROBLEM = "Start Canvas/Sign-in Problem";

struct Language {
    const char* name;  // the system language
    const char* code;  // its table in localization.json
};

// Each entry runs the parameterised tests once more. Its code must name a table in
// localization.json, as the expected texts are read from there.
const Language LANGUAGES[] = {{"English", "en"}, {"Italian", "it"}};

// GoogleTest finds this overload by its name and the argument's namespace, and prints the
// language's name in failures instead of the struct's raw bytes.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

// Reads the bundled file directly, so the expected texts do not pass through the game's own
// lookup.
nlohmann::json Table(const std::string& code) {
    std::ifstream in(std::string(QUORVELL_CONTENT_DIR) + "/localization.json");
    return nlohmann::json::parse(in)["t"][code];
}

// True when `text` is one of the table's texts, any placeholder standing for any value.
bool FromTable(const nlohmann::json& table, const std::string& text) {
    // Matches a placeholder whose braces are already escaped, such as \{name\}, not the plain
    // {name}.
    static const std::regex PLACEHOLDER(R"(\\\{[a-zA-Z]+\\\})");
    static const std::regex SPECIAL(R"([.^$|()\[\]{}*+?\\])");
    for (const auto& [key, value] : table.items()) {
        // Escaping comes first because PLACEHOLDER looks for the backslashes it adds: "Hi {name}!"
        // becomes "Hi \{name\}!" and then "Hi .*!", which accepts "Hi Ada!".
        const std::string pattern = std::regex_replace(
            std::regex_replace(value.get<std::string>(), SPECIAL, "\\$&"), PLACEHOLDER, ".*");
        // The whole text has to match, so a table entry that is just a part of it does not count.
        if (std::regex_match(text, std::regex(pattern))) {
            return true;
        }
    }
    return false;
}

// Plays the start scene once per language and holds that language's table for the checks. LaunchIn
// must come first, since CheckShown and Text read the table it loads.
class StartTexts : public testing_support::StartSceneFixture,
                   public ::testing::WithParamInterface<Language> {
protected:
    void LaunchIn(const Language& language) {
        // Has to follow SetUp, which sets English, and precede Launch, so that the game starts in
        // this language.
        SystemLanguage::SetOverride(language.name);
        table = Table(language.code);
        Launch();
        ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    }
    // Shows the element at `path` over the login panel and checks every text shown.
    void CheckShown(const std::string& path) {
        // The panel is switched on directly, so screens such as the quit question need no path of
        // taps. It stays on afterwards, which does not disturb the next call: texts are collected
        // from the given panel's children alone.
        engine::GameObject* panel = Find(path);
        ASSERT_NE(panel, nullptr) << path;
        panel->SetActive(true);
        RunUntil([] { return false; }, 2);
        int texts = 0;
        for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>()) {
            if (!text->GetText().empty()) {
                ++texts;
                EXPECT_TRUE(FromTable(table, text->GetText()))
                    << "\"" << text->GetText() << "\" at " << text->GetGameObject().GetName()
                    << " on " << path << " is not " << GetParam().name;
                EXPECT_EQ(scenario::Overflow(*text), "") << text->GetGameObject().GetName();
            }
        }
        // Without this count, a panel that shows no text at all would pass, because the loop would
        // have nothing to check.
        EXPECT_GT(texts, 0) << path;
    }
    // The key must exist: looking up a missing one in a const JSON object is undefined.
    std::string Text(const char* key) const { return table[key].get<std::string>(); }
    // The registration form, with `email` and `password` typed and a complete form otherwise.
    void FillForm(const std::string& email, const std::string& password) {
        // Expects the login panel to be in front. The password is typed into both fields, so a
        // mismatch cannot be the cause of a refusal.
        Tap(std::string(BUTTONS) + "Email");
        Tap(std::string(EMAIL) + "Register");
        RunUntil([] { return false; }, 2);
        Type(std::string(FORM) + "Email", email);
        Type(std::string(FORM) + "Password", password);
        Type(std::string(FORM) + "Verify Password", password);
        Type(std::string(FORM) + "Name", "Ada Pilot");
    }
    nlohmann::json table;
};

TEST_P(StartTexts, EveryTextOnTheStartScreensIsInThePlayersLanguage) {
    LaunchIn(GetParam());
    for (const char* panel :
         {"Start Canvas/Login Panel", "Start Canvas/Email Panel", "Start Canvas/Registration Panel",
          "Start Canvas/Quit Question", "Start Canvas/Loader"}) {
        CheckShown(panel);
    }
    // The empty fields' hints among them.
    EXPECT_EQ(TextOf(std::string(EMAIL) + "Password/Text Area/Placeholder"),
              Text("login_password_field"));
    EXPECT_EQ(TextOf(std::string(FORM) + "Verify Password/Text Area/Placeholder"),
              Text("register_verify_password"));
}

struct Refusal {
    const char* name;
    const char* email;
    const char* password;
    const char* key;  // what the form says
};

// A suite of its own with the same helpers. It does not inherit the instantiation of StartTexts
// and needs its own at the end of the file.
class RegistrationRefusals : public StartTexts {};

TEST_P(RegistrationRefusals, EachRefusalIsToldInsideTheFormUntilAFieldIsEdited) {
    // Each row has a single fault, so the expected key has one possible cause: the short password
    // goes with a free address, and the taken address with a password that is long enough.
    const Refusal refusals[] = {
        {"bad email", "not-an-email", "Orbit-7-secret", "auth_invalid_email"},
        {"short password", "ada@example.com", "abc", "auth_weak_password"},
        {"taken address", "taken@example.com", "Orbit-7-secret", "auth_email_in_use"},
    };
    LaunchIn(GetParam());
    bool made = false;
    // The address is taken through the service itself, not the form, and the new user is signed
    // out before the form is used.
    auth->CreateUserWithEmailAndPassword("taken@example.com", "Someone-else-1",
                                         [&](const auto&) { made = true; });
    ASSERT_TRUE(RunUntil([&] { return made; }));
    auth->SignOut({});
    const std::string hint = std::string(FORM) + "Hint";
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        FillForm(refusal.email, refusal.password);
        Tap(std::string(FORM) + "Registration Button");
        // The refusal arrives some time after the tap, so the hint is polled, up to a limit of
        // 600, instead of being read once.
        ASSERT_TRUE(RunUntil([&] { return TextOf(hint) == Text(refusal.key); }, 600))
            << TextOf(hint);
        EXPECT_FALSE(Shown("Start Canvas/Loader"));
        EXPECT_EQ(Find(hint)->GetComponent<engine::Text>()->GetColor(), ScreenKit::ERROR_TEXT);
        EXPECT_EQ(ActiveScene(), "Start");
        // Editing a field puts the form's own hint back.
        Type(std::string(FORM) + "Name", "Ada Pilots");
        // The name changed from "Ada Pilot" to "Ada Pilots" while the refused address or password
        // is still typed in. The form's own hint asks for complete fields and does not repeat the
        // service's verdict.
        EXPECT_EQ(TextOf(hint), Text("register_state_ok"));
        EXPECT_EQ(Find(hint)->GetComponent<engine::Text>()->GetColor(), ScreenKit::GOLD);
        // Two steps back, from the form and from the email panel, reach the login panel where the
        // next FillForm starts.
        Tap(std::string(FORM) + "Back");
        Tap(std::string(EMAIL) + "Back");
    }
}

TEST_P(RegistrationRefusals, AFailedSignInIsToldInThePlayersLanguage) {
    LaunchIn(GetParam());
    Tap(std::string(BUTTONS) + "Email");
    RunUntil([] { return false; }, 2);
    Type(std::string(EMAIL) + "Email", "nobody@example.com");
    Type(std::string(EMAIL) + "Password", "not-the-password");
    Tap(std::string(EMAIL) + "Login Button");
    ASSERT_TRUE(RunUntil([&] { return Shown(PROBLEM); }));
    EXPECT_EQ(TextOf(PROBLEM), Text("auth_invalid_credential"));
    // In English the table's text may equal the service's own message, so the difference is
    // required for other languages only. The std::string makes this compare characters, not
    // pointers.
    if (std::string(GetParam().code) != "en") {
        EXPECT_NE(TextOf(PROBLEM),
                  services::AuthError::MessageOf(services::AuthErrorCode::InvalidCredential));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StartTexts, ::testing::ValuesIn(LANGUAGES));
INSTANTIATE_TEST_SUITE_P(Languages, RegistrationRefusals, ::testing::ValuesIn(LANGUAGES));

}  // namespace
