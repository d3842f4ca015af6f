#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The device's system language as a language name ("English", "Italian", "German", ...,
/// "Unknown"), the key type of `Const::Lang`. On a desktop it comes from the POSIX
/// locale variables, in their order of precedence: LC_ALL, LC_MESSAGES, LANG.
class SystemLanguage {
public:
    /// Reads an environment variable; returns nullptr when it is not set.
    using EnvironmentReader = std::function<const char*(const char* name)>;

    /// The language name of this process's locale variables, or the override when one is set.
    static std::string Detect();
    /// The language name of the variables that `environment` reports (for tests).
    static std::string Detect(const EnvironmentReader& environment);
    /// The language name of one locale value ("it_IT.UTF-8" gives "Italian", "en" "English";
    /// "C", "POSIX", an empty or an unknown code give "Unknown").
    static std::string FromLocaleName(std::string_view locale);

    /// Makes Detect() return `language` (tests, or a command-line choice); "" removes it.
    static void SetOverride(std::string language);

    /// The name given for a locale that names no language.
    static constexpr const char* kUnknown = "Unknown";
};
