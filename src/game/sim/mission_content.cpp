#include "game/sim/mission_content.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/core/app_data_parser.h"
#include "game/data/data_error.h"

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

}  // namespace

std::filesystem::path MissionContent::BundledDir() {
    return QUORVELL_CONTENT_DIR;
}

void MissionContent::LoadConfiguration(const std::filesystem::path& dir, MissionSetup& setup) {
    const std::filesystem::path dataFile = dir / "data.json";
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

Quorvell::Data::LevelData MissionContent::LoadLevel(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    try {
        return Quorvell::Data::LevelData::FromJsonText(text);
    } catch (const Quorvell::Data::DataError& e) {
        throw std::runtime_error(file.string() + " is not a level document: " + e.what());
    }
}

MissionSetup MissionContent::Bundled(Quorvell::Data::LevelData level) {
    MissionSetup setup;
    LoadConfiguration(BundledDir(), setup);
    setup.level = std::move(level);
    return setup;
}
