/*
 * Fills an empty store from two folders of JSON files, one for published levels and one for
 * training levels. The emptiness check, the file reading and all writes run inside one
 * transaction, so any exception on the way undoes the levels written before it. LevelFiles fixes
 * the order, ReadLevel parses and checks each file, and BadFile raises the error that names the
 * file at fault.
 */
#include "services/docdb/import_bundled_levels.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace services {

namespace {

constexpr const char* LEVELS = "levels";
constexpr const char* TRAINING_LEVELS = "trainingLevels";

[[noreturn]] void BadFile(const std::filesystem::path& file, const std::string& reason) {
    StorageError::ThrowInvalid("The bundled level \"" + file.string() + "\" cannot be imported: " +
                               reason + ". Fix or remove the file; no level was imported.");
}

// The `*.json` files of `folder` in file-name order; none when the folder does not exist.
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code overload reports a missing folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, and published levels are numbered by position.
    // Names compare as text, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return files;
}

nlohmann::json ReadLevel(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        BadFile(file, "it cannot be read");
    }
    std::stringstream text;
    // An empty file leaves `text` empty, which the parser then rejects as invalid JSON.
    text << in.rdbuf();
    nlohmann::json level;
    try {
        level = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        // parse_error for the syntax, out_of_range for a number beyond a double (1e400)
        BadFile(file, std::string("it is not valid JSON (") + error.what() + ")");
    }
    if (!level.is_object()) {
        BadFile(file, "it is not a JSON object");
    }
    return level;
}

bool HasDocuments(SqliteDocumentStorage& storage, const char* collection) {
    QueryRequest any;
    any.collection = collection;
    // One document is enough to answer, so the count can stop there.
    any.limit = 1;
    return storage.Count(any) > 0;
}

}  // namespace

BundledLevelsImport ImportBundledLevels(SqliteDocumentStorage& storage,
                                        const std::filesystem::path& contentLevelsDir) {
    BundledLevelsImport report;
    storage.Transaction([&] {
        if (HasDocuments(storage, LEVELS) || HasDocuments(storage, TRAINING_LEVELS)) {
            report.skipped = true;
            // Leaves only the lambda; the function still returns the report with `skipped` set.
            return;
        }
        for (const auto& file : LevelFiles(contentLevelsDir / "published")) {
            nlohmann::json level = ReadLevel(file);
            // Numbers follow the files imported so far: the first gets 1 and document "1", the
            // third 3. An `id` already in the file is overwritten.
            const int number = report.published + 1;
            level["id"] = number;
            level["isTraining"] = false;
            storage.Set(LEVELS, std::to_string(number), level);
            report.published = number;
        }
        std::set<std::string> titles;
        for (const auto& file : LevelFiles(contentLevelsDir / "training")) {
            nlohmann::json level = ReadLevel(file);
            const auto title = level.find("title");
            if (title == level.end() || !title->is_string() || title->get<std::string>().empty()) {
                BadFile(file, "a training level needs its training number as \"title\"");
            }
            // Titles are document ids here, so a second file with the same title would replace the
            // first without notice.
            if (!titles.insert(title->get<std::string>()).second) {
                BadFile(file, "another training level has the title \"" +
                                  title->get<std::string>() + "\"");
            }
            level["isTraining"] = true;
            storage.Set(TRAINING_LEVELS, title->get<std::string>(), level);
            ++report.training;
        }
    });
    return report;
}

}  // namespace services
