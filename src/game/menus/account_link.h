#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/presentation/translatable.h"

/// The panel where a guest keeps their progress: it adds the email and the password typed to
/// the guest's own account, which from then on signs in with them. The account id stays, so
/// the record, the levels and the medals stay; the record's sign-in method becomes
/// "emailAndPassword". The outcome is shown in the player's language.
class AccountLink : public engine::Component {
public:
    /// The translation keys of the outcomes.
    static constexpr const char* LINKED = "account_linked";
    static constexpr const char* EMAIL_IN_USE = "account_email_in_use";
    static constexpr const char* FAILED = "account_failed";

    /// Scene setting: the address.
    engine::Handle<engine::InputField> emailField;
    /// Scene setting: the password.
    engine::Handle<engine::InputField> passwordField;
    /// Scene setting: the button that calls Link; not interactable while a request runs.
    engine::Handle<engine::Button> buttonSave;
    /// Scene setting: the outcome's label.
    engine::Handle<Translatable> textStatus;
    /// Scene wiring: called once the account and the record are both changed; may be empty.
    std::function<void()> onLinked;
    /// Scene setting: what opens this panel, shown only while a guest is signed in.
    std::vector<engine::Handle<engine::GameObject>> guestEntries;

    /// True when the signed-in account is a guest's (anonymous) one.
    static bool IsGuest();
    /// Adds the typed email and password to the signed-in guest account, then stores the
    /// record's new sign-in method. A record left at "anonymous" by an earlier try whose save
    /// failed is stored again without asking the service.
    void Link();
    /// Shows the guest entries exactly while a guest is signed in.
    void ShowGuestEntries();
    /// True while a request runs.
    bool IsBusy() const { return busy; }

    /// Clears the outcome and the password each time the panel opens.
    void OnEnable() override;

private:
    void SaveRecord();
    void Finish(const std::string& key, const std::string& fallback);

    bool busy = false;
};
