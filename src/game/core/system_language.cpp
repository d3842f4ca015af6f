/*
 * Turns a POSIX locale value into a language name. Detect returns the override if there is one;
 * otherwise it takes the first non-empty locale variable and passes it to FromLocaleName, which
 * cuts out the language code and looks it up in a fixed table. The environment is read through a
 * function, so the same path can run on made-up variables.
 */
#include "game/core/system_language.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

struct Language {
    const char* code;  // ISO 639-1
    const char* name;  // as a device reports its system language
};

// Codes are lower case and appear once each, while a name may repeat: "he" and "iw" both give
// Hebrew.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::mutex overrideMutex;
std::string overrideLanguage;

}  // namespace

std::string SystemLanguage::FromLocaleName(std::string_view locale) {
    // "ll_CC.charset@modifier": the language code is the leading letters.
    std::string code;
    // Stops at the first character that is not a letter: "de_DE.UTF-8" leaves "de".
    for (char c : locale) {
        // The cast matters because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "C" is too short and "POSIX" too long, so both end here. A three-letter code passes but
    // matches nothing in the table, whose codes all have two letters.
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") {
        return kUnknown;
    }
    for (const auto& language : kLanguages) {
        if (code == language.code) {
            return language.name;
        }
    }
    return kUnknown;
}

std::string SystemLanguage::Detect() {
    {
        // The inner block releases the lock before the environment is read.
        std::lock_guard lock(overrideMutex);
        if (!overrideLanguage.empty()) {
            return overrideLanguage;
        }
    }
    return Detect([](const char* name) -> const char* { return std::getenv(name); });
}

std::string SystemLanguage::Detect(const EnvironmentReader& environment) {
    // The first non-empty value decides even when it names no language: LC_ALL "C" with LANG
    // "it_IT" gives "Unknown", not "Italian". An empty value counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value != nullptr && value[0] != '\0') {
            return FromLocaleName(value);
        }
    }
    return kUnknown;
}

void SystemLanguage::SetOverride(std::string language) {
    std::lock_guard lock(overrideMutex);
    overrideLanguage = std::move(language);
}
