#include "server/sign_in_throttle.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

constexpr std::int64_t SLOWED_FROM = 2;  // failures before tries are slowed
constexpr std::int64_t MAX_DELAY_SECONDS = 60;

std::string AccountKey(const std::string& email) {
    std::string key = "account:" + email;
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string AddressKey(const std::string& address) {
    return "address:" + address;
}

std::int64_t SecondsUntil(std::int64_t at, std::int64_t now) {
    return std::max<std::int64_t>(1, (at - now + 999) / 1000);
}

}  // namespace

std::optional<std::int64_t> SignInThrottle::RetryAfter(const std::string& email,
                                                       const std::string& address) {
    const std::int64_t now = accounts.Now();
    const std::int64_t since = now - WINDOW_MILLISECONDS;
    const AccountStore::Failures account = accounts.FailuresSince(AccountKey(email), since);
    const AccountStore::Failures fromAddress = accounts.FailuresSince(AddressKey(address), since);
    std::int64_t until = 0;
    if (account.count >= MAX_ACCOUNT_FAILURES) {
        until = account.oldest + WINDOW_MILLISECONDS;
    }
    if (fromAddress.count >= MAX_ADDRESS_FAILURES) {
        until = std::max(until, fromAddress.oldest + WINDOW_MILLISECONDS);
    }
    if (until == 0 && account.count >= SLOWED_FROM) {
        const std::int64_t delay = std::min<std::int64_t>(
            MAX_DELAY_SECONDS, std::int64_t{1} << (account.count - SLOWED_FROM));
        until = account.newest + delay * 1000;
    }
    if (until <= now) {
        return std::nullopt;
    }
    return SecondsUntil(until, now);
}

void SignInThrottle::RecordFailure(const std::string& email, const std::string& address) {
    const std::int64_t keepFrom = accounts.Now() - WINDOW_MILLISECONDS;
    accounts.RecordFailure(AccountKey(email), keepFrom);
    accounts.RecordFailure(AddressKey(address), keepFrom);
}

void SignInThrottle::RecordSuccess(const std::string& email) {
    accounts.ClearFailures(AccountKey(email));
}

}  // namespace server
