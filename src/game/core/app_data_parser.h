#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_data.h"
#include "game/data/localization_data.h"

/// The outcome of turning one downloaded body into its record: the record, or the reason it
/// was refused (for the error log), and warnings about values the game tolerates.
template <class T>
struct AppDataParseResult {
    std::optional<T> value;             ///< set when the body was accepted
    std::string error;                  ///< why it was refused; empty when accepted
    std::vector<std::string> warnings;  ///< tolerated oddities (log them)

    bool Ok() const { return value.has_value(); }
};

/// Parses the two configuration bodies of the start-up into the configuration records,
/// for `DataManager`'s two completion actions. Engine-free; the caller stores the record in its
/// holder when `Ok()` and leaves the holder empty otherwise (the availability test then ends in
/// the connection-error event, as for a body the JSON reader rejects).
///
/// Beyond the JSON reader's faults, `ParseGameData` refuses a `data.json` that the consumers
/// could not run on: a missing section, a bonus read by id ("fuel", "turbo", "barrier")
/// without an entry, fewer rewards than landings + 1, no "publish" editor reward, no settings
/// for "gate" or "sentinel", a ship without scale or starting position, trainings without the
/// flows their rules address. Such files would otherwise fail in their first consumer; in C++ that
/// would be undefined behaviour, so they are refused at the door.
class AppDataParser {
public:
    /// `localization.json`: any well-formed file with a `t` object of string tables.
    static AppDataParseResult<Quorvell::Data::LocalizationData> ParseLocalization(
        std::string_view text);
    /// `data.json`, refused when a consumer could not run on it (see the class comment).
    static AppDataParseResult<Quorvell::Data::GameData> ParseGameData(std::string_view text);

    /// The required sections absent from a parsed `data.json` root ("mission.spaceship.fuel").
    static std::vector<std::string> MissingSections(const nlohmann::json& root);
    /// The faults of a configuration that its consumers do not handle (empty when usable).
    static std::vector<std::string> Problems(const Quorvell::Data::GameData& data);
    /// Tolerated oddities: unknown bonus ids or sign-in methods, duplicate ids, bad colours.
    static std::vector<std::string> Warnings(const Quorvell::Data::GameData& data);
    /// Every translation key the configuration names (training messages, tutorial panels,
    /// credits titles, "bonus_<id>" of each bonus card) that a locale of `Const::Lang` lacks,
    /// as "it: bonus_turbo"; also a locale of `Const::Lang` without a table.
    static std::vector<std::string> MissingTranslations(
        const Quorvell::Data::GameData& data, const Quorvell::Data::LocalizationData& localization);
    /// The translation keys the configuration names, in file order, without duplicates.
    static std::vector<std::string> ReferencedKeys(const Quorvell::Data::GameData& data);

    /// The first training's flows that its rules address.
    static constexpr size_t kFirstTrainingFlows = 4;
};
