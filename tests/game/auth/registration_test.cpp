/*
 * Checks the registration form from the typed text to the signed-in user. The form component turns
 * its four fields into one state, and the button can be pressed only while that state is Ok. A
 * press sends a create request; its success leads to a separate email sign-in through the manager,
 * and its failure leaves a warning and a form that can be sent again. The tests play the service's
 * part by completing the requests one after the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/input_field.h"
#include "game/auth/registration_button.h"
#include "game/auth/registration_ui_flow.h"
#include "sign_in_fixture.h"

namespace {

using State = RegistrationUIFlow::State;
using testing_support::ScriptedAuthService;
using Result = ScriptedAuthService::Result;

// Adds the form and its button to the scene of the sign-in fixture, sharing that scene's manager
// and loader.
class RegistrationTest : public testing_support::SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        // The scene has to be loaded first, since the form is built into it and the button needs
        // the manager it creates.
        Load();
        engine::Scene& scene = *world.Scenes().ActiveScene();
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(scene, "Canvas");
        engine::GameObject* form = engine::DefaultControls::CreateElement(canvas, "Form");
        flow = form->AddComponent<RegistrationUIFlow>();
        flow->emailField = engine::DefaultControls::CreateInputField(form, "Email", "");
        flow->passwordField = engine::DefaultControls::CreateInputField(form, "Password", "");
        flow->verifyPasswordField = engine::DefaultControls::CreateInputField(form, "Verify", "");
        flow->nameField = engine::DefaultControls::CreateInputField(form, "Name", "");
        // The listener is added before the first frame, so states announced while the form starts
        // are recorded too.
        flow->OnStateChanged.AddListener([this](State state) { states.push_back(state); });
        button = engine::DefaultControls::CreateButton(form, "Register", "Register");
        registration = button->GetGameObject().AddComponent<RegistrationButton>();
        registration->authManager = manager;
        registration->registrationFlow = flow;
        registration->loader = loader;
        // All references are set by now; the components would otherwise start without their
        // fields, flow and loader.
        RunFrames(1);  // the form and the button start
    }
    // Sets the fields one by one, so the form passes through states in between; only the state
    // after the last field counts for the callers.
    void Fill(const std::string& email, const std::string& password, const std::string& verify,
              const std::string& name) {
        flow->emailField->SetText(email);
        flow->passwordField->SetText(password);
        flow->verifyPasswordField->SetText(verify);
        flow->nameField->SetText(name);
    }

    RegistrationUIFlow* flow = nullptr;
    engine::Button* button = nullptr;
    RegistrationButton* registration = nullptr;
    std::vector<State> states;
};

TEST_F(RegistrationTest, CheckTheFormStateFollowsTheFields) {
    EXPECT_EQ(flow->CurrentState, State::EnterEmail);
    EXPECT_FALSE(button->Interactable());
    struct Case {
        const char* email;
        const char* password;
        const char* verify;
        const char* name;
        State state;
    };
    // The first unmet condition decides the state, in the order email, password, matching
    // passwords, name. With pw1, pw2 and an empty name the mismatch is therefore reported, not the
    // name. Passwords are compared with their case, and a name needs three units with spaces
    // counted: " a" has two and is too short, "  a" has three and passes.
    for (const Case& c : {
             Case{"", "", "", "", State::EnterEmail},
             Case{"", "pw", "pw", "Ada", State::EnterEmail},
             Case{"ada@example.com", "", "", "Ada", State::EnterPassword},
             Case{"ada@example.com", "pw1", "pw2", "Ada", State::PasswordsDontMatch},
             Case{"ada@example.com", "pw", "PW", "Ada", State::PasswordsDontMatch},
             Case{"ada@example.com", "pw1", "pw2", "", State::PasswordsDontMatch},
             Case{"ada@example.com", "pw", "pw", "Ad", State::NameTooShort},
             Case{"ada@example.com", "pw", "pw", " a", State::NameTooShort},
             Case{"ada@example.com", "pw", "pw", "Ada", State::Ok},
             Case{"ada@example.com", "pw", "pw", "  a", State::Ok},
             // U+1F680 takes two UTF-16 units: with one more letter the name is long enough.
             Case{"ada@example.com", "pw", "pw", "\xF0\x9F\x9A\x80", State::NameTooShort},
             Case{"ada@example.com", "pw", "pw", "x\xF0\x9F\x9A\x80", State::Ok},
         }) {
        Fill(c.email, c.password, c.verify, c.name);
        EXPECT_EQ(flow->CurrentState, c.state)
            << c.email << "|" << c.password << "|" << c.verify << "|" << c.name;
        EXPECT_EQ(button->Interactable(), c.state == State::Ok) << c.name;
    }
}

TEST_F(RegistrationTest, CheckEveryChangeAnnouncesTheStateEvenWhenItStaysTheSame) {
    // Drops what was recorded while the form started, so only the two edits below are compared.
    // The email is still empty, which is why both of them announce EnterEmail.
    states.clear();
    flow->nameField->SetText("A");
    flow->nameField->SetText("Ab");
    EXPECT_EQ(states, (std::vector<State>{State::EnterEmail, State::EnterEmail}));
}

TEST_F(RegistrationTest, CheckADoublePressStartsOneRegistrationThenSignsInWithTheName) {
    Fill("ada@example.com", "secret-pw", "secret-pw", "Ada Pilot");
    ASSERT_TRUE(button->Interactable());
    // The click event is raised directly, without the pointer, so the second press reaches the
    // handler although the button is already disabled. One request in the list shows that the
    // handler was not run twice to the end.
    button->OnClick.Invoke();
    button->OnClick.Invoke();
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(loader->ActiveSelf());
    ASSERT_EQ(auth.requests.size(), 1u);
    EXPECT_EQ(auth.requests.front().kind, "create");
    EXPECT_EQ(auth.requests.front().email, "ada@example.com");

    auth.Complete(Result::Success(ScriptedAuthService::User("e1", "emailAndPassword")));
    // Completing a request takes it off the list at once, so the list is empty until the sign-in
    // is sent. Checking the kind makes sure that the one entry is that sign-in.
    ASSERT_TRUE(
        RunUntil([&] { return auth.requests.size() == 1 && auth.requests[0].kind == "email"; }));
    EXPECT_EQ(auth.requests.front().password, "secret-pw");
    EXPECT_TRUE(loader->ActiveSelf());  // it stays up while the sign-in runs
    EXPECT_TRUE(button->Interactable());

    // The user in this answer has no display name, so the name expected below can only have come
    // from the form.
    auth.Complete(Result::Success(ScriptedAuthService::User("e1", "emailAndPassword")));
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }));
    EXPECT_EQ(AuthManager::CurrentUser.name, "Ada Pilot");
    EXPECT_EQ(AuthManager::CurrentUser.signInMethod, "emailAndPassword");
}

TEST_F(RegistrationTest, CheckAFailedRegistrationIsAWarningAndTheFormCanBeSentAgain) {
    Fill("taken@example.com", "secret-pw", "secret-pw", "Ada");
    // Calls the handler itself, the same step a press would lead to.
    registration->HandleRegistrationButtonClicked();
    auth.Complete(Result::Failure(services::ServiceError(
        "auth", 6, "The email address is already in use by another account.")));
    ASSERT_TRUE(RunUntil([&] { return !loader->ActiveSelf(); }));
    // A refused registration goes to the warnings with the service's message added to a fixed
    // beginning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(),
              "Failed to register task with The email address is already in use by another "
              "account.");
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(auth.requests.empty());
    EXPECT_EQ(loaded, 0);
    // A second attempt must reach the service again, which would fail if the first had left the
    // form marked as busy.
    registration->HandleRegistrationButtonClicked();
    EXPECT_EQ(auth.requests.size(), 1u);
}

}  // namespace
