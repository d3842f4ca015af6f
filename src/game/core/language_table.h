#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// An ordered map from a device's system language name ("English", "Italian", as
/// SystemLanguage gives them) to a locale code ("en", "it"); the type of `Const::Lang`
///. Its order is the order in which the language switch cycles.
class LanguageTable {
public:
    using Entry = std::pair<std::string, std::string>;  ///< system language, locale code

    LanguageTable(std::initializer_list<Entry> entries);

    /// The locale code of `systemLanguage`; throws std::out_of_range with a message naming the
    /// language when the table has no entry for it.
    const std::string& At(const std::string& systemLanguage) const;
    /// The locale code of `systemLanguage`, or nothing.
    std::optional<std::string> Find(const std::string& systemLanguage) const;
    /// True when an entry has `systemLanguage`.
    bool Contains(const std::string& systemLanguage) const;
    /// True when an entry has the locale code `code`.
    bool ContainsCode(const std::string& code) const;
    /// The code after the entry whose code is `code`, the first one after the last; nothing
    /// when no entry has `code` (the cycle of `Localization.ChangeLanguage`).
    std::optional<std::string> NextCode(const std::string& code) const;
    /// The locale codes in table order.
    std::vector<std::string> Codes() const;

    size_t size() const { return entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};
