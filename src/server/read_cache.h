#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace server {

/// What the server keeps in memory to answer a level's GET without a worker: the live access
/// tokens it has checked (by the token's hash: the account and the expiry) and the levels it
/// has read (by id: the stored text, or that there is none). Both are bounded. Exact only
/// while this server is the one process writing its store: every write of a level and every
/// end of a session forgets what it touches once it is committed, and an entry read before a
/// change committed is never kept (each kind has a generation, taken before the read and
/// compared when the entry is kept). Safe from any thread.
class ReadCache {
public:
    /// The most tokens kept.
    static constexpr std::size_t MAX_TOKENS = 65536;
    /// The most levels kept, and the most bytes of their text.
    static constexpr std::size_t MAX_LEVELS = 8192;
    static constexpr std::size_t MAX_LEVEL_BYTES = 64 * 1024 * 1024;

    /// Counts the changes of tokens; taken before a token is looked up in the store.
    std::uint64_t TokenGeneration() const;
    /// The account of the token with `hash` while it lives at `now` (milliseconds since the
    /// epoch), or nothing (not kept, or expired: then it is dropped).
    std::optional<std::string> UserOfToken(const std::string& hash, std::int64_t now);
    /// Keeps the token `hash` of account `userId`, living until `expires`, when no token
    /// changed since `generation`.
    void KeepToken(const std::string& hash, const std::string& userId, std::int64_t expires,
                   std::uint64_t generation);
    /// Drops the token `hash` (its session ended).
    void ForgetToken(const std::string& hash);
    /// Drops every token of account `userId` (one of its sessions got new tokens).
    void ForgetUser(const std::string& userId);

    /// Counts the changes of levels; taken before a level is read from the store.
    std::uint64_t LevelGeneration() const;
    /// The kept text of level `id` (an inner nothing: the level does not exist), or nothing.
    std::optional<std::optional<std::string>> Level(const std::string& id);
    /// Keeps level `id` as `text` (nothing: there is none) when no level changed since
    /// `generation`.
    void KeepLevel(const std::string& id, const std::optional<std::string>& text,
                   std::uint64_t generation);
    /// Drops level `id` (it was written or removed).
    void ForgetLevel(const std::string& id);
    /// Drops every level.
    void ForgetLevels();

private:
    struct Token {
        std::string userId;
        std::int64_t expires = 0;
    };
    void DropToken(std::unordered_map<std::string, Token>::iterator token);
    void DropLevel(std::unordered_map<std::string, std::optional<std::string>>::iterator level);

    mutable std::mutex mutex;
    std::uint64_t tokenGeneration = 0;
    std::unordered_map<std::string, Token> tokens;
    std::unordered_map<std::string, std::unordered_set<std::string>> tokensOfUser;
    std::uint64_t levelGeneration = 0;
    std::unordered_map<std::string, std::optional<std::string>> levels;
    std::size_t levelBytes = 0;
};

}  // namespace server
