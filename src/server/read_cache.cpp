/*
 * Answers lookups of tokens and levels from maps guarded by one mutex; the public methods lock it,
 * and the private Drop methods rely on it being held. A caller takes a generation, reads the
 * store, then passes that generation to a Keep method, which discards the entry if a Forget method
 * has raised the count meanwhile. Tokens are also indexed by account, so both maps must change
 * together.
 */
#include "server/read_cache.h"

namespace server {

std::uint64_t ReadCache::TokenGeneration() const {
    std::lock_guard<std::mutex> lock(mutex);
    return tokenGeneration;
}

std::optional<std::string> ReadCache::UserOfToken(const std::string& hash, std::int64_t now) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = tokens.find(hash);
    if (found == tokens.end()) {
        return std::nullopt;
    }
    // The expiry is exclusive: a token with `expires` 1000 still answers at 999 and is dropped at
    // 1000.
    if (found->second.expires <= now) {
        DropToken(found);
        return std::nullopt;
    }
    return found->second.userId;
}

void ReadCache::KeepToken(const std::string& hash, const std::string& userId, std::int64_t expires,
                          std::uint64_t generation) {
    std::lock_guard<std::mutex> lock(mutex);
    // If the caller took generation 5 and a Forget call has since made it 6, what it read may be
    // out of date, so nothing is kept.
    if (generation != tokenGeneration) {
        return;
    }
    if (const auto found = tokens.find(hash); found != tokens.end()) {
        DropToken(found);
    }
    // At the limit one arbitrary entry goes, whichever the map lists first, not the oldest.
    if (tokens.size() >= MAX_TOKENS) {
        DropToken(tokens.begin());
    }
    tokens.emplace(hash, Token{userId, expires});
    tokensOfUser[userId].insert(hash);
}

void ReadCache::ForgetToken(const std::string& hash) {
    std::lock_guard<std::mutex> lock(mutex);
    // Raised even when the hash is not kept, because another thread may have read it from the
    // store and be about to keep it.
    ++tokenGeneration;
    if (const auto found = tokens.find(hash); found != tokens.end()) {
        DropToken(found);
    }
}

void ReadCache::ForgetUser(const std::string& userId) {
    std::lock_guard<std::mutex> lock(mutex);
    ++tokenGeneration;
    const auto found = tokensOfUser.find(userId);
    if (found == tokensOfUser.end()) {
        return;
    }
    // Erases from `tokens` directly, since DropToken would change the set this loop is walking.
    for (const std::string& hash : found->second) {
        tokens.erase(hash);
    }
    tokensOfUser.erase(found);
}

void ReadCache::DropToken(std::unordered_map<std::string, Token>::iterator token) {
    const auto owner = tokensOfUser.find(token->second.userId);
    if (owner != tokensOfUser.end()) {
        // Must precede the erase from `tokens`, which destroys the key and the user id read here.
        owner->second.erase(token->first);
        if (owner->second.empty()) {
            tokensOfUser.erase(owner);
        }
    }
    tokens.erase(token);
}

std::uint64_t ReadCache::LevelGeneration() const {
    std::lock_guard<std::mutex> lock(mutex);
    return levelGeneration;
}

std::optional<std::optional<std::string>> ReadCache::Level(const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = levels.find(id);
    if (found == levels.end()) {
        return std::nullopt;
    }
    return found->second;
}

void ReadCache::KeepLevel(const std::string& id, const std::optional<std::string>& text,
                          std::uint64_t generation) {
    const std::size_t bytes = text ? text->size() : 0;
    std::lock_guard<std::mutex> lock(mutex);
    // A text above a sixteenth of the budget (4 MiB) is not kept, so one large level cannot push
    // out most of the others.
    if (generation != levelGeneration || bytes > MAX_LEVEL_BYTES / 16) {
        return;
    }
    if (const auto found = levels.find(id); found != levels.end()) {
        DropLevel(found);
    }
    // Absent levels add no bytes, so only the entry count bounds them. The loop may drop several
    // entries to fit one text.
    while (!levels.empty() &&
           (levels.size() >= MAX_LEVELS || levelBytes + bytes > MAX_LEVEL_BYTES)) {
        DropLevel(levels.begin());
    }
    levels.emplace(id, text);
    levelBytes += bytes;
}

void ReadCache::ForgetLevel(const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex);
    ++levelGeneration;
    if (const auto found = levels.find(id); found != levels.end()) {
        DropLevel(found);
    }
}

void ReadCache::ForgetLevels() {
    std::lock_guard<std::mutex> lock(mutex);
    ++levelGeneration;
    levels.clear();
    levelBytes = 0;
}

void ReadCache::DropLevel(
    std::unordered_map<std::string, std::optional<std::string>>::iterator level) {
    // Must run before the erase, as the size comes from the entry itself.
    levelBytes -= level->second ? level->second->size() : 0;
    levels.erase(level);
}

}  // namespace server
