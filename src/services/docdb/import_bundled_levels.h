#pragma once

#include <filesystem>

#include "services/docdb/sqlite_document_storage.h"

namespace services {

/// What ImportBundledLevels did.
struct BundledLevelsImport {
    int published = 0;     ///< levels written to "levels"
    int training = 0;      ///< levels written to "trainingLevels"
    bool skipped = false;  ///< the store already held levels, so nothing was written
};

/// Fills an empty store with the levels that ship with the game, from `contentLevelsDir`
/// (content/levels): every `published/*.json`, in file-name order, becomes "levels" document
/// "1", "2", ... with its `id` set to that number and `isTraining` false; every
/// `training/*.json` becomes the "trainingLevels" document named by its `title`, with
/// `isTraining` true. A store that already holds a document in either collection is left
/// alone, so this is safe to call at every start. A missing folder imports nothing from it.
/// All of it is one transaction: a file that is not a JSON object, or a training level without
/// a title (or with the title of another), throws StorageError naming the file, and nothing is
/// written.
BundledLevelsImport ImportBundledLevels(SqliteDocumentStorage& storage,
                                        const std::filesystem::path& contentLevelsDir);

}  // namespace services
