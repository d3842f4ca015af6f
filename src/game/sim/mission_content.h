#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/level_data.h"
#include "game/data/user_data.h"
#include "game/sim/mission_setup.h"

/// Reads the files a headless mission is played from. Each throws std::runtime_error naming
/// the file and what is wrong with it.
class MissionContent {
public:
    /// The bundled content folder of the game.
    static std::filesystem::path BundledDir();
    /// data.json and localization.json of `dir` into `setup` (and `dir` as the sprites'
    /// folder).
    static void LoadConfiguration(const std::filesystem::path& dir, MissionSetup& setup);
    /// data.json and localization.json downloaded from `baseUrl` (as in
    /// "http://host:port/config") into `setup`; the sprites stay the bundled ones.
    static void DownloadConfiguration(const std::string& baseUrl, MissionSetup& setup);
    /// A level document in its stored form.
    static Quorvell::Data::LevelData LoadLevel(const std::filesystem::path& file);
    /// The training levels of the content folder `dir` (levels/training/*.json), each titled
    /// with its training number; throws naming a file that is not one.
    static std::vector<Quorvell::Data::LevelData> LoadTrainingLevels(
        const std::filesystem::path& dir);
    /// The fields of a player's record to seed: a JSON object whose keys are all fields of the
    /// record and whose values read as them.
    static nlohmann::json LoadUserSeed(const std::filesystem::path& file);
    /// `user` with the fields of `seed` written over it; throws std::runtime_error naming a
    /// field that is not one of the record's or does not read as it.
    static Quorvell::Data::UserData SeedUser(const Quorvell::Data::UserData& user,
                                             const nlohmann::json& seed);
    /// A setup from the bundled content with `level` to play.
    static MissionSetup Bundled(Quorvell::Data::LevelData level);
};
