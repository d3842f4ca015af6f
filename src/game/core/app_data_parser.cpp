/*
 * Turns the localization and game configuration texts into typed data, separating errors that
 * reject a document from warnings that accompany an accepted one. Each parse reads the JSON,
 * converts it, checks it and only then sets the result's value, so a failed parse carries an error
 * and no value. For game data the order is missing sections, then bad contents, then warnings. A
 * separate check gathers the translation keys the game data uses and looks for them in each
 * locale's table.
 */
#include "game/core/app_data_parser.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "game/core/const.h"
#include "game/data/config_lookup.h"
#include "game/data/data_error.h"
#include "game/data/json_fields.h"

using Quorvell::Data::ConfigLookup;
using Quorvell::Data::DataError;
using Quorvell::Data::GameData;
using Quorvell::Data::LocalizationData;

namespace {

// Dotted paths from the root. Each is tested by itself, so a document without "main" is reported
// for "main", "main.signinMethods" and "main.rewards" alike.
constexpr const char* kRequiredSections[] = {
    "main",
    "main.signinMethods",
    "main.rewards",
    "mission",
    "mission.spaceship",
    "mission.spaceship.scale",
    "mission.spaceship.startingPosition",
    "mission.spaceship.fuel",
    "mission.bonusSettings",
    "mission.objectsSettings",
    "mission.trainingMessages",
    "editor",
    "editor.rewards",
    "editor.objects",
    "editor.tutorial",
    "credits",
};

// Walks one key per round: "mission.spaceship.fuel" looks up "mission", then "spaceship", then
// "fuel", each inside the node found before. An empty path is found at once, as the root itself.
bool HasPath(const nlohmann::json& root, std::string_view path) {
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        const size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        // A path cannot continue through an array, a number or a string, so such a node counts as
        // a missing section.
        if (!node->is_object()) {
            return false;
        }
        const auto it = node->find(key);
        // An explicit null counts as missing, but an empty object or array counts as present.
        if (it == node->end() || it->is_null()) {
            return false;
        }
        node = &*it;
        // Without a dot the whole path was the key, and the empty remainder ends the loop.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return true;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const auto& item : items) {
        out += (out.empty() ? "" : separator) + item;
    }
    return out;
}

// Expects the leading # to have been checked by the caller and looks only at what follows it:
// "#FFF" has 3 digits and passes, "#12345" has 5 and fails. For an empty string the subtraction
// wraps to a huge count, which the length test rejects before begin() + 1 is formed.
bool ValidHtmlHex(const std::string& colour) {
    const size_t digits = colour.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) {
        return false;
    }
    return std::all_of(colour.begin() + 1, colour.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

AppDataParseResult<LocalizationData> AppDataParser::ParseLocalization(std::string_view text) {
    AppDataParseResult<LocalizationData> result;
    try {
        const auto root = Quorvell::Data::Json::ParseText(text);
        // Conversion runs before the section check, so if it throws a DataError, that message is
        // reported instead of the missing section.
        LocalizationData data = LocalizationData::FromJson(root);
        if (!HasPath(root, "t")) {
            result.error = "localization.json: missing section t";
            return result;
        }
        for (const auto& [language, code] : Const::Lang) {
            // A locale without a table is only a warning, so the remaining languages stay usable.
            if (data.t.count(code) == 0) {
                result.warnings.push_back("localization.json: no table for locale " + code + " (" +
                                          language + ")");
            }
        }
        result.value = std::move(data);
    } catch (const DataError& error) {
        // Only DataError becomes a result; an exception of another type passes on to the caller.
        result.error = std::string("localization.json: ") + error.what();
    }
    return result;
}

AppDataParseResult<GameData> AppDataParser::ParseGameData(std::string_view text) {
    AppDataParseResult<GameData> result;
    try {
        const auto root = Quorvell::Data::Json::ParseText(text);
        GameData data = GameData::FromJson(root);
        const auto missing = MissingSections(root);
        // Stopping here keeps an absent section from being reported a second time as bad contents
        // by Problems.
        if (!missing.empty()) {
            result.error = "data.json: missing section(s): " + Join(missing, ", ");
            return result;
        }
        const auto problems = Problems(data);
        if (!problems.empty()) {
            result.error = "data.json: " + Join(problems, "; ");
            return result;
        }
        // Warnings are collected only for data that passed both checks, and before the data is
        // moved into the result.
        for (const auto& warning : Warnings(data)) {
            result.warnings.push_back("data.json: " + warning);
        }
        result.value = std::move(data);
    } catch (const DataError& error) {
        result.error = std::string("data.json: ") + error.what();
    }
    return result;
}

std::vector<std::string> AppDataParser::MissingSections(const nlohmann::json& root) {
    std::vector<std::string> missing;
    for (const char* path : kRequiredSections) {
        if (!HasPath(root, path)) {
            missing.emplace_back(path);
        }
    }
    return missing;
}

// Collects every problem instead of stopping at the first, so one run shows all that has to be
// corrected. An empty list means the data is accepted.
std::vector<std::string> AppDataParser::Problems(const GameData& data) {
    std::vector<std::string> problems;
    const auto& mission = data.mission;
    for (const char* id : {"fuel", "turbo", "barrier"}) {
        if (ConfigLookup::FindBonusSettings(mission.bonusSettings, id) == nullptr) {
            problems.push_back(std::string("mission.bonusSettings has no entry \"") + id + "\"");
        }
    }
    // With 3 landings at least 4 rewards are needed. The negative test must come first: for -1 the
    // cast wraps and adding 1 gives 0, which any reward list would satisfy.
    if (mission.landings < 0 ||
        data.main.rewards.size() < static_cast<size_t>(mission.landings) + 1) {
        // Widening before the addition keeps the largest int from overflowing in the message.
        problems.push_back("main.rewards needs mission.landings + 1 = " +
                           std::to_string(static_cast<long long>(mission.landings) + 1) +
                           " entries, has " + std::to_string(data.main.rewards.size()));
    }
    if (mission.spaceship.scale.empty()) {
        problems.push_back("mission.spaceship.scale is empty");
    }
    if (mission.spaceship.startingPosition.size() < 2) {
        problems.push_back("mission.spaceship.startingPosition needs 2 entries");
    }
    if (mission.spaceship.fuel.total <= 0) {
        problems.push_back("mission.spaceship.fuel.total must be above 0");
    }
    // Without burning a refuel never reaches its target, and without ships nothing can fly.
    if (mission.spaceship.fuel.consumption <= 0) {
        problems.push_back("mission.spaceship.fuel.consumption must be above 0");
    }
    // Separate from the rewards test above: 0 landings with one reward passes that test and is
    // caught here, while a negative count is reported by both.
    if (mission.landings < 1) {
        problems.push_back("mission.landings must be at least 1");
    }
    for (const char* type : {"gate", "sentinel"}) {
        if (ConfigLookup::FindObjectsSettings(mission.objectsSettings, type) == nullptr) {
            problems.push_back(std::string("mission.objectsSettings has no entry \"") + type +
                               "\"");
        }
    }
    if (ConfigLookup::FindReward(data.editor.rewards, "publish") == nullptr) {
        problems.push_back("editor.rewards has no entry \"publish\"");
    }
    const auto& trainings = mission.trainingMessages;
    for (size_t i = 0; i < trainings.size(); ++i) {
        // The first training has its own minimum, and each later one needs a single flow. An empty
        // training list passes, as the loop then has nothing to test.
        const size_t needed = i == 0 ? kFirstTrainingFlows : 1;
        if (trainings[i].flows.size() < needed) {
            problems.push_back("mission.trainingMessages[" + std::to_string(i) + "] needs " +
                               std::to_string(needed) + " flow(s), has " +
                               std::to_string(trainings[i].flows.size()));
        }
    }
    return problems;
}

std::vector<std::string> AppDataParser::Warnings(const GameData& data) {
    std::vector<std::string> warnings;
    // A sign-in method outside 0 to 2 does not reject the data.
    for (int method : data.main.signinMethods) {
        if (method < 0 || method > 2) {
            warnings.push_back("main.signinMethods holds " + std::to_string(method) +
                               ", which is no sign-in method (ignored)");
        }
    }
    std::set<std::string> seen;
    for (const auto& bonus : data.mission.bonusSettings) {
        if (!Const::ParseBonus(bonus.id)) {
            warnings.push_back("mission.bonusSettings holds the unknown bonus id \"" + bonus.id +
                               "\"");
        }
        // insert reports false for an id already seen, so three entries with the same id give two
        // warnings. An unknown id that is also repeated gets both kinds of warning.
        if (!seen.insert(bonus.id).second) {
            warnings.push_back("mission.bonusSettings holds \"" + bonus.id +
                               "\" twice; look-ups by id use the first");
        }
    }
    // The set is reused, and clearing it keeps an object type from counting as a duplicate of a
    // bonus with the same id.
    seen.clear();
    for (const auto& settings : data.mission.objectsSettings) {
        if (!seen.insert(settings.id).second) {
            warnings.push_back("mission.objectsSettings holds \"" + settings.id +
                               "\" twice; look-ups use the first");
        }
        for (const auto* colour : {&settings.normalColor, &settings.alertColor}) {
            // Only colours written with a # are checked; an empty colour or one such as "red"
            // passes without a warning. The empty test also has to come before front(), which
            // needs at least one character.
            if (!colour->empty() && colour->front() == '#' && !ValidHtmlHex(*colour)) {
                warnings.push_back("mission.objectsSettings \"" + settings.id +
                                   "\" has the colour \"" + *colour +
                                   "\", which is not #RGB, #RGBA, #RRGGBB or #RRGGBBAA");
            }
        }
    }
    if (data.main.livesMax < 1) {
        warnings.push_back("main.livesMax is below 1");
    }
    return warnings;
}

// Gathers the keys from training messages, tutorial panels, credits and bonuses, each once and in
// order of first use. The vector keeps that order, while the set only answers whether a key was
// already added.
std::vector<std::string> AppDataParser::ReferencedKeys(const GameData& data) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    const auto add = [&](const std::string& key) {
        // Empty texts are no keys and are skipped, so optional fields can be passed in without a
        // test at each call.
        if (!key.empty() && seen.insert(key).second) {
            keys.push_back(key);
        }
    };
    for (const auto& training : data.mission.trainingMessages) {
        for (const auto& flow : training.flows) {
            for (const auto& message : flow) {
                add(message.text);
            }
        }
    }
    for (const auto& panel : data.editor.tutorial) {
        add(panel.text);
        add(panel.cta);
    }
    for (const auto& credit : data.credits) {
        add(credit.key);
    }
    for (const auto& bonus : data.mission.bonusSettings) {
        // Builds the same key as the shop cards do, so "fuel" becomes "bonus_fuel"; the prefix
        // here has to match ShopItemCard::NAME_KEY_PREFIX.
        add("bonus_" + bonus.id);
    }
    return keys;
}

// Lists the gaps as "code: key", grouped by locale, with the keys in the order ReferencedKeys
// gives them.
std::vector<std::string> AppDataParser::MissingTranslations(const GameData& data,
                                                            const LocalizationData& localization) {
    std::vector<std::string> missing;
    const auto keys = ReferencedKeys(data);
    for (const auto& code : Const::Lang.Codes()) {
        const auto table = localization.t.find(code);
        if (table == localization.t.end()) {
            // A locale without a table gets this single line instead of one line for each key.
            missing.push_back(code + ": (no table)");
            continue;
        }
        for (const auto& key : keys) {
            // Only the key's presence is tested, so an empty translation counts as there.
            if (table->second.count(key) == 0) {
                missing.push_back(code + ": " + key);
            }
        }
    }
    return missing;
}
