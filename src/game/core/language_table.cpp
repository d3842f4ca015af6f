/*
 * Searches the pairs linearly in a vector, which keeps the given order for cycling. Matching is
 * exact and case-sensitive, and of repeated names or codes the first entry wins.
 */
#include "game/core/language_table.h"

#include <stdexcept>

LanguageTable::LanguageTable(std::initializer_list<Entry> list) : entries(list) {}

// The returned reference points into the table's own entries, so it must not outlive the table.
const std::string& LanguageTable::At(const std::string& systemLanguage) const {
    for (const auto& [language, code] : entries) {
        if (language == systemLanguage) {
            return code;
        }
    }
    throw std::out_of_range("The system language '" + systemLanguage +
                            "' is not present in Const.Lang.");
}

std::optional<std::string> LanguageTable::Find(const std::string& systemLanguage) const {
    for (const auto& [language, code] : entries) {
        if (language == systemLanguage) {
            return code;
        }
    }
    return std::nullopt;
}

bool LanguageTable::Contains(const std::string& systemLanguage) const {
    return Find(systemLanguage).has_value();
}

bool LanguageTable::ContainsCode(const std::string& wanted) const {
    for (const auto& entry : entries) {
        if (entry.second == wanted) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> LanguageTable::NextCode(const std::string& current) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].second == current) {
            // The remainder wraps the last entry to the first: with "en", "it" and current "it", i
            // is 1 and (1 + 1) % 2 gives 0, so "en". A table of one entry returns its own code.
            return entries[(i + 1) % entries.size()].second;
        }
    }
    return std::nullopt;
}

std::vector<std::string> LanguageTable::Codes() const {
    std::vector<std::string> codes;
    for (const auto& entry : entries) {
        codes.push_back(entry.second);
    }
    return codes;
}
