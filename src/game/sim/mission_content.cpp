/*
 * Turns configuration, level, training and player-record JSON into the data a mission is set up
 * from, off the disk or over HTTP. The text is read whole by ReadText or Download and then parsed,
 * and a failed parse becomes a std::runtime_error carrying the path or address. Both configuration
 * loaders fill the caller's MissionSetup, while Bundled builds a new one around a level. SeedUser
 * merges a player seed over a record, and LoadUserSeed runs the same merge early to check a file.
 */
#include "game/sim/mission_content.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "game/core/app_data_parser.h"
#include "game/data/data_error.h"
#include "services/common/bundled_files.h"
#include "services/http/http_client.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + " cannot be read (is the path right?)");
    }
    std::ostringstream body;
    body << in.rdbuf();
    return body.str();
}

// The body at `url`; throws naming the address and what went wrong.
std::string Download(services::HttpClient& client, const std::string& url) {
    // Empty until the callback has run, so it doubles as the loop's condition. The callback writes
    // to this local by reference, which holds because the function does not go on before the
    // answer is there.
    std::optional<services::HttpResult> answer;
    client.Get(url, [&](const services::HttpResult& result) { answer = result; });
    while (!answer) {
        // The wait drains the main thread's queue itself, as this call blocks the thread that
        // would otherwise do it. The 1 ms sleep comes only when nothing was queued, so a busy
        // queue is worked off without pauses.
        if (engine::MainThreadQueue::Main().Drain() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!answer->Succeeded()) {
        throw std::runtime_error(url + " could not be downloaded: " + answer->error +
                                 (answer->IsConnectionError() ? " (is the server running?)" : ""));
    }
    return answer->body;
}

}  // namespace

std::filesystem::path MissionContent::BundledDir() {
    return services::BundledFiles::ContentDir();
}

void MissionContent::LoadConfiguration(const std::filesystem::path& dir, MissionSetup& setup) {
    const std::filesystem::path dataFile = dir / "data.json";
    // Both files are parsed before `setup` is touched, so a failure in either leaves the caller's
    // setup as it was.
    auto game = AppDataParser::ParseGameData(ReadText(dataFile));
    if (!game.Ok()) {
        throw std::runtime_error(dataFile.string() + ": " + game.error);
    }
    const std::filesystem::path textsFile = dir / "localization.json";
    auto texts = AppDataParser::ParseLocalization(ReadText(textsFile));
    if (!texts.Ok()) {
        throw std::runtime_error(textsFile.string() + ": " + texts.error);
    }
    setup.gameData = std::move(*game.value);
    setup.localization = std::move(*texts.value);
    setup.contentDir = dir;
}

void MissionContent::DownloadConfiguration(const std::string& baseUrl, MissionSetup& setup) {
    services::HttpClient client;
    // The translations come first, as at the game's start.
    const std::string textsUrl = baseUrl + "/localization.json";
    auto texts = AppDataParser::ParseLocalization(Download(client, textsUrl));
    if (!texts.Ok()) {
        throw std::runtime_error(textsUrl + ": " + texts.error);
    }
    const std::string dataUrl = baseUrl + "/data.json";
    auto game = AppDataParser::ParseGameData(Download(client, dataUrl));
    if (!game.Ok()) {
        throw std::runtime_error(dataUrl + ": " + game.error);
    }
    setup.gameData = std::move(*game.value);
    setup.localization = std::move(*texts.value);
    // Only the two JSON files come from the server, so the content folder is the bundled one.
    setup.contentDir = BundledDir();
}

Quorvell::Data::LevelData MissionContent::LoadLevel(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    try {
        return Quorvell::Data::LevelData::FromJsonText(text);
    } catch (const Quorvell::Data::DataError& e) {
        throw std::runtime_error(file.string() + " is not a level document: " + e.what());
    }
}

std::vector<Quorvell::Data::LevelData> MissionContent::LoadTrainingLevels(
    const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = dir / "levels" / "training";
    // With an error_code, a folder that cannot be opened gives an empty loop instead of a
    // filesystem_error. The check after the loop then tells that case from a folder that merely
    // holds no JSON.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        throw std::runtime_error("the training levels folder " + folder.string() +
                                 " cannot be read: " + error.message());
    }
    // Directory order is unspecified, so sorting makes the result repeatable. Paths compare as
    // text, not as numbers: "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    std::vector<Quorvell::Data::LevelData> levels;
    for (const std::filesystem::path& file : files) {
        Quorvell::Data::LevelData level = LoadLevel(file);
        if (level.title.empty()) {
            throw std::runtime_error(file.string() +
                                     " is a training level without its training number as "
                                     "\"title\"");
        }
        // Set here whatever the document says: being in the training folder is what makes a level
        // a training.
        level.isTraining = true;
        levels.push_back(std::move(level));
    }
    return levels;
}

nlohmann::json MissionContent::LoadUserSeed(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    nlohmann::json seed;
    try {
        seed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + " is not JSON: " + e.what());
    }
    try {
        // A trial merge over a blank record whose result is dropped. It reports an unknown or
        // unreadable field with the file's name, before the seed is applied to a real player.
        SeedUser(Quorvell::Data::UserData(), seed);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return seed;
}

Quorvell::Data::UserData MissionContent::SeedUser(const Quorvell::Data::UserData& user,
                                                  const nlohmann::json& seed) {
    if (!seed.is_object()) {
        throw std::runtime_error("a player's record is a JSON object of its fields");
    }
    // The record's own JSON form serves as the list of permitted keys, so a misspelt key is
    // refused instead of being silently ignored.
    nlohmann::json merged = user.ToJson();
    for (const auto& [key, value] : seed.items()) {
        if (!merged.contains(key)) {
            throw std::runtime_error("\"" + key + "\" is no field of a player's record");
        }
        // The value is replaced whole: a seeded list or nested object takes the place of the old
        // one and is not merged into it.
        merged[key] = value;
    }
    try {
        return Quorvell::Data::UserData::FromJson(merged);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the record's fields do not read: ") + e.what());
    }
}

MissionSetup MissionContent::Bundled(Quorvell::Data::LevelData level) {
    MissionSetup setup;
    LoadConfiguration(BundledDir(), setup);
    setup.level = std::move(level);
    return setup;
}
