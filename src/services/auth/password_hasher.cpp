#include "services/auth/password_hasher.h"

#include <sodium.h>

#include <stdexcept>

#include "services/auth/sodium_library.h"

namespace services {

std::string PasswordHasher::Hash(const std::string& password) {
    SodiumLibrary::Init();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("There was not enough memory to protect the password.");
    }
    // crypto_pwhash_str ends its output with a zero byte, so the array converts to a string of the
    // right length.
    return hash;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) {
    SodiumLibrary::Init();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyAgainstNothing(const std::string& password) {
    // A hash of random bytes, made once: no password can match it.
    static const std::string nothing = [] {
        SodiumLibrary::Init();
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        // If Hash throws here, the static stays unset and the next call tries again.
        return Hash(std::string(reinterpret_cast<const char*>(random), sizeof random));
    }();
    Verify(nothing, password);
}

}  // namespace services
