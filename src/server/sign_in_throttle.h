#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/account_store.h"

namespace server {

/// Slows, then locks out, repeated failed email sign-ins, per account and per address: after
/// the second failure in the window each further try must wait twice as long as the one
/// before (1 s, 2 s, 4 s, ...); 5 failures of one account, or 10 from one address, within 10
/// minutes lock it until the oldest of them is 10 minutes old. A success clears the account's
/// failures. The failures live in the store, so every server instance on it agrees.
///
/// Adding an email to a guest account is throttled the same way (Kind::Link): its refusals
/// (an address already in use tells that the address has an account) are counted per guest
/// account and per client address, the address's count shared with failed sign-ins.
class SignInThrottle {
public:
    /// What is throttled: email sign-ins (counted by address) or email additions (by the id
    /// of the guest account).
    enum class Kind { SignIn, Link };

    /// The window failures are counted in: 10 minutes.
    static constexpr std::int64_t WINDOW_MILLISECONDS = 10 * 60 * 1000;
    /// The most failures of one account within the window: 5.
    static constexpr std::int64_t MAX_ACCOUNT_FAILURES = 5;
    /// The most failures from one address within the window: 10.
    static constexpr std::int64_t MAX_ADDRESS_FAILURES = 10;

    /// A throttle over the failures kept in `accounts`.
    explicit SignInThrottle(AccountStore& accounts, Kind kind = Kind::SignIn)
        : accounts(accounts), kind(kind) {}

    /// Seconds to wait before `account` (an email, or a guest's id for Kind::Link) may try
    /// again from `address`, or nothing when it may try now.
    std::optional<std::int64_t> RetryAfter(const std::string& account, const std::string& address);
    /// Counts a failed try of `account` from `address`.
    void RecordFailure(const std::string& account, const std::string& address);
    /// Clears the failures of `account` after a try that succeeded.
    void RecordSuccess(const std::string& account);

private:
    std::string AccountKey(const std::string& account) const;

    AccountStore& accounts;
    Kind kind;
};

}  // namespace server
