/*
 * Checks the input of sign-up and sign-in, throwing for the first rule broken, with the address
 * checked before the password. A new account must pass the address syntax and a minimum password
 * length, while a sign-in only needs both values to be present. Nothing is kept between calls.
 */
#include "services/auth/account_rules.h"

#include <cctype>
#include <cstring>

#include "services/auth/auth_exception.h"

namespace services {

namespace {

constexpr size_t MAX_EMAIL_BYTES = 254;

// Characters, not bytes: every UTF-8 byte that does not continue a sequence starts one.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (const char c : text) {
        // Continuation bytes look like 10xxxxxx. "é" is 0xC3 0xA9: the first masks to 0xC0 and
        // counts, the second to 0x80 and does not, so five of them are 10 bytes but only 5
        // characters, too few for a password.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

bool IsDomainLabel(const std::string& label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
        return false;
    }
    for (const char c : label) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up let non-ASCII domain names through as typed. The unsigned copy
        // matters because isalnum is undefined for negative values.
        if (!(std::isalnum(u) || c == '-' || u >= 0x80)) {
            return false;
        }
    }
    return true;
}

// name@host.domain: one '@', a local part of visible characters without specials, and a
// domain of at least two labels.
bool IsEmailAddress(const std::string& email) {
    // The index of '@' is also the byte length of the local part, hence the tests against 0 and
    // 64.
    const size_t at = email.find('@');
    if (email.size() > MAX_EMAIL_BYTES || at == std::string::npos || at == 0 || at > 64 ||
        email.find('@', at + 1) != std::string::npos) {
        return false;
    }
    const std::string local = email.substr(0, at);
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : local) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || std::strchr("(),:;<>[\\]\"", c) != nullptr) {
            return false;
        }
    }
    const std::string domain = email.substr(at + 1);
    size_t labels = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = domain.find('.', start);
        // For the last label `dot` is npos, and the huge length makes substr run to the end.
        // "b.co" yields "b" and "co", so 2 labels pass; "b" alone yields 1 and is refused, and
        // "b." fails on its empty last label.
        if (!IsDomainLabel(domain.substr(start, dot - start))) {
            return false;
        }
        ++labels;
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    return labels >= 2;
}

}  // namespace

void AccountRules::CheckNewAccount(const std::string& email, const std::string& password) {
    if (email.empty()) {
        throw AuthException(AuthErrorCode::MissingEmail);
    }
    if (!IsEmailAddress(email)) {
        throw AuthException(AuthErrorCode::InvalidEmail);
    }
    if (password.empty()) {
        throw AuthException(AuthErrorCode::MissingPassword);
    }
    // Comes after the empty check, so that a blank password is reported as missing rather than
    // weak.
    if (CharacterCount(password) < MIN_PASSWORD_CHARACTERS) {
        throw AuthException(AuthErrorCode::WeakPassword);
    }
}

void AccountRules::CheckSignIn(const std::string& email, const std::string& password) {
    if (email.empty()) {
        throw AuthException(AuthErrorCode::MissingEmail);
    }
    if (password.empty()) {
        throw AuthException(AuthErrorCode::MissingPassword);
    }
}

}  // namespace services
