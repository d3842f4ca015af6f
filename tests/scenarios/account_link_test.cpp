// A guest keeps their progress: from the settings (or the sign-out question) they add an email
// and a password to their own account, which keeps its id and record and from then on signs
// in by email; the settings name the account the player is signed in as.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "main_scene_fixture.h"
#include "services/auth/auth_storage.h"
#include "services/common/sqlite_database.h"

namespace {

constexpr const char* SETTINGS = "Main Canvas/Settings/Panel";
constexpr const char* ACCOUNT = "Main Canvas/Account/Panel";

class AccountLinkTest : public testing_support::MainSceneFixture {
protected:
    std::string Settings(const std::string& path) { return std::string(SETTINGS) + "/" + path; }
    std::string Account(const std::string& path) { return std::string(ACCOUNT) + "/" + path; }
    // The stored record's sign-in method.
    std::string StoredMethod() {
        std::string method;
        bool read = false;
        store->GetDocument(store->Collection("users").Document(AuthManager::CurrentUserId),
                           [&](const services::ServiceResultOf<services::DocumentSnapshot>& r) {
                               method = r.Value().Data().value("signInMethod", "");
                               read = true;
                           });
        EXPECT_TRUE(RunUntil([&] { return read; }));
        return method;
    }
    // Types the address and password into the panel and saves, until the outcome shows.
    std::string Save(const std::string& email, const std::string& password) {
        ComponentAt<engine::InputField>(Account("Email"))->SetText(email);
        ComponentAt<engine::InputField>(Account("Password"))->SetText(password);
        Tap(Account("Save"));
        EXPECT_TRUE(RunUntil([&] { return Shown(Account("Status")); }));
        return TextOf(Account("Status"));
    }
};

TEST_F(AccountLinkTest, CheckAGuestAddsAnEmailAndKeepsTheSameAccountAndRecord) {
    Launch();
    const std::string guestId = AuthManager::CurrentUserId;
    Tap("Main Canvas/Settings Button");
    EXPECT_EQ(TextOf(Settings("Signed In")), "Signed in as Ada");  // a guest: the name
    ASSERT_TRUE(Shown(Settings("Account")));
    EXPECT_EQ(TextOf(Settings("Account/Text")), "Keep my progress");
    Tap(Settings("Account"));
    ASSERT_TRUE(Shown("Main Canvas/Account"));

    EXPECT_EQ(Save("pilot@example.com", "abc"), "The password needs at least 6 characters.");
    EXPECT_EQ(StoredMethod(), "anonymous");
    EXPECT_EQ(Save("pilot@example.com", "secret1"),
              "Done: from now on you sign in with pilot@example.com.");

    ASSERT_TRUE(auth->CurrentUser().has_value());
    EXPECT_EQ(auth->CurrentUser()->userId, guestId);
    EXPECT_EQ(auth->CurrentUser()->providerId, "emailAndPassword");
    EXPECT_EQ(AuthManager::CurrentUserId, guestId);
    EXPECT_EQ(StoredMethod(), "emailAndPassword");
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 150);
    // The settings under the panel name the address now, and no longer offer the link.
    EXPECT_EQ(TextOf(Settings("Signed In")), "Signed in as pilot@example.com");
    EXPECT_FALSE(Shown(Settings("Account")));

    // Signing out no longer asks the guest's question: the account signs in by email.
    Tap(Account("Back"));
    Tap(Settings("Back"));
    Tap("Main Canvas/Logout Button");
    EXPECT_FALSE(Shown("Main Canvas/Guest Logout"));
    ASSERT_TRUE(RunUntil([&] { return !auth->CurrentUser(); }));
    bool signedIn = false;
    std::string userId;
    auth->SignInWithEmailAndPassword(
        "pilot@example.com", "secret1",
        [&](const services::ServiceResultOf<services::AuthUser>& result) {
            ASSERT_TRUE(result.IsSucceeded());
            userId = result.Value().userId;
            signedIn = true;
        });
    ASSERT_TRUE(RunUntil([&] { return signedIn; }));
    EXPECT_EQ(userId, guestId);
}

TEST_F(AccountLinkTest, CheckAnAddressInUseIsRefusedAndTheGuestStaysAGuest) {
    // Another player's account has the address already.
    services::AuthStorage(folder.Path() / services::SqliteDatabase::DEFAULT_FILE_NAME)
        .CreateEmailAccount("taken@example.com", "secret1");
    Launch();
    // The guest's sign-out question offers the same panel.
    Tap("Main Canvas/Logout Button");
    ASSERT_TRUE(Shown("Main Canvas/Guest Logout"));
    Tap("Main Canvas/Guest Logout/Panel/Keep");
    EXPECT_FALSE(Shown("Main Canvas/Guest Logout"));
    ASSERT_TRUE(Shown("Main Canvas/Account"));
    EXPECT_EQ(Save("TAKEN@example.com", "secret1"), "That email address already has an account.");
    EXPECT_TRUE(auth->CurrentUser()->isAnonymous);
    EXPECT_EQ(StoredMethod(), "anonymous");
    // Save is usable again after the refusal.
    EXPECT_TRUE(ComponentAt<engine::Button>(Account("Save"))->IsInteractable());
}

}  // namespace
