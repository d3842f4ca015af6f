#include "server/sign_in_throttle.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

constexpr std::int64_t SLOWED_FROM = 2;  // failures before tries are slowed
constexpr std::int64_t MAX_DELAY_SECONDS = 60;

std::string AddressKey(const std::string& address) {
    return "address:" + address;
}

std::int64_t SecondsUntil(std::int64_t at, std::int64_t now) {
    return std::max<std::int64_t>(1, (at - now + 999) / 1000);
}

}  // namespace

std::string SignInThrottle::AccountKey(const std::string& account) const {
    if (kind == Kind::Link) {
        return "link:" + account;  // an account id: its case counts
    }
    std::string key = "account:" + account;
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::optional<std::int64_t> SignInThrottle::RetryAfter(const std::string& account,
                                                       const std::string& address) {
    const std::int64_t now = accounts.Now();
    const std::int64_t since = now - WINDOW_MILLISECONDS;
    const AccountStore::Failures ofAccount = accounts.FailuresSince(AccountKey(account), since);
    const AccountStore::Failures fromAddress = accounts.FailuresSince(AddressKey(address), since);
    std::int64_t until = 0;
    if (ofAccount.count >= MAX_ACCOUNT_FAILURES) {
        until = ofAccount.oldest + WINDOW_MILLISECONDS;
    }
    if (fromAddress.count >= MAX_ADDRESS_FAILURES) {
        until = std::max(until, fromAddress.oldest + WINDOW_MILLISECONDS);
    }
    if (until == 0 && ofAccount.count >= SLOWED_FROM) {
        const std::int64_t delay = std::min<std::int64_t>(
            MAX_DELAY_SECONDS, std::int64_t{1} << (ofAccount.count - SLOWED_FROM));
        until = ofAccount.newest + delay * 1000;
    }
    if (until <= now) {
        return std::nullopt;
    }
    return SecondsUntil(until, now);
}

void SignInThrottle::RecordFailure(const std::string& account, const std::string& address) {
    const std::int64_t keepFrom = accounts.Now() - WINDOW_MILLISECONDS;
    accounts.RecordFailure(AccountKey(account), keepFrom);
    accounts.RecordFailure(AddressKey(address), keepFrom);
}

void SignInThrottle::RecordSuccess(const std::string& account) {
    accounts.ClearFailures(AccountKey(account));
}

}  // namespace server
