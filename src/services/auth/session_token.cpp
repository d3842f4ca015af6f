/*
 * Makes session tokens and account ids from libsodium's random bytes, and turns a token into the
 * form it is looked up by. Generate writes raw bytes as hexadecimal; Hash reverses that strictly
 * before hashing, so it also serves as the check that a text is a well-formed token.
 */
#include "services/auth/session_token.h"

#include <sodium.h>

#include "services/auth/sodium_library.h"

namespace services {

namespace {

constexpr size_t TOKEN_BYTES = 32;

std::string Hex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a closing zero byte: 32 bytes need 65 characters, and dropping
    // the last leaves 64.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

std::string SessionToken::Generate() {
    SodiumLibrary::Init();
    unsigned char bytes[TOKEN_BYTES];
    randombytes_buf(bytes, sizeof bytes);
    std::string token = Hex(bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return token;
}

std::optional<std::string> SessionToken::Hash(const std::string& token) {
    SodiumLibrary::Init();
    unsigned char bytes[TOKEN_BYTES];
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, sodium_hex2bin stops at the first character that is not a digit and
    // still reports success, so the decoded length and the end position are checked too.
    if (token.size() != TOKEN_BYTES * 2 ||
        sodium_hex2bin(bytes, sizeof bytes, token.data(), token.size(), nullptr, &length, &end) !=
            0 ||
        length != TOKEN_BYTES || end != token.data() + token.size()) {
        return std::nullopt;
    }
    unsigned char hash[crypto_generichash_BYTES];
    // The hash covers the decoded bytes, not the text, so upper and lower case digits give the
    // same result.
    crypto_generichash(hash, sizeof hash, bytes, sizeof bytes, nullptr, 0);
    sodium_memzero(bytes, sizeof bytes);
    return Hex(hash, sizeof hash);
}

std::string SessionToken::NewUserId() {
    SodiumLibrary::Init();
    static constexpr char ALPHABET[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned LETTERS = sizeof ALPHABET - 1;
    // Random bytes drawn a batch at a time (one system call, not one per letter); a byte at or
    // above the largest multiple of the alphabet's size is dropped, so every letter stays
    // equally likely.
    constexpr unsigned LIMIT = 256 - 256 % LETTERS;
    std::string id(28, ' ');
    unsigned char bytes[64];
    // Starting as if the batch were used up makes the first letter fetch one.
    size_t used = sizeof bytes;
    for (char& c : id) {
        unsigned value = LIMIT;
        while (value >= LIMIT) {
            if (used == sizeof bytes) {
                randombytes_buf(bytes, sizeof bytes);
                used = 0;
            }
            value = bytes[used++];
        }
        c = ALPHABET[value % LETTERS];
    }
    sodium_memzero(bytes, sizeof bytes);
    return id;
}

}  // namespace services
