#pragma once

#include <filesystem>
#include <memory>

#include "services/common/async_runner.h"
#include "services/common/dispatcher.h"
#include "services/common/sqlite_database.h"
#include "services/common/worker_storage.h"
#include "services/docdb/document_store.h"
#include "services/docdb/import_bundled_levels.h"
#include "services/docdb/level_proof_verifier.h"
#include "services/docdb/sqlite_document_storage.h"

namespace services {

/// The document store that runs inside the game: a SqliteDocumentStorage on a worker thread of
/// its own, so the game's thread never waits for the disk. Operations run one after another
/// in the order asked; their results come back through the dispatcher. The database is opened
/// on the worker when the store is made: when that fails (a damaged file, a folder that cannot
/// be written), WhenOpen and every operation fail with the same message, naming the file, which
/// is kept as it is.
///
/// Destroying the store finishes the operations already asked (their writes are kept) without
/// running their completion actions.
class EmbeddedDocumentStore : public DocumentStore {
public:
    /// A store on the database `file` (SqliteDatabase::DEFAULT_FILE_NAME in the data folder)
    /// delivering through `dispatcher`.
    explicit EmbeddedDocumentStore(std::filesystem::path file, Dispatcher dispatcher = {},
                                   SqliteDatabase::Options options = {});
    ~EmbeddedDocumentStore() override;

    /// Tells whether the database opened; it fails with the reason otherwise.
    void WhenOpen(Completion onDone);
    /// Imports the bundled levels of `contentLevelsDir` into an empty store (see
    /// ImportBundledLevels); a store that already holds levels is left alone.
    void ImportBundledLevels(std::filesystem::path contentLevelsDir,
                             CompletionOf<BundledLevelsImport> onDone);

    /// Reads one document on the worker.
    void GetDocument(const DocumentReference& reference,
                     CompletionOf<DocumentSnapshot> onDone) override;
    /// Writes one document whole on the worker, in one transaction.
    void SetDocument(const DocumentReference& reference, nlohmann::json data,
                     Completion onDone) override;
    /// Sets one field on the worker, in one transaction.
    void UpdateDocument(const DocumentReference& reference, std::string field, nlohmann::json value,
                        Completion onDone) override;
    /// Adds to a counter on the worker, in one transaction that holds the write lock.
    void IncrementField(const DocumentReference& reference, std::string field, std::int64_t by,
                        Completion onDone) override;
    /// Removes one document on the worker.
    void DeleteDocument(const DocumentReference& reference, Completion onDone) override;
    /// Runs a query on the worker.
    void RunQuery(const Query& query, CompletionOf<QuerySnapshot> onDone) override;
    /// Counts what a query finds, on the worker.
    void RunCount(const Query& query, CompletionOf<std::int64_t> onDone) override;
    /// Publishes on the worker: the proof is replayed first (with a verifier), then the number
    /// is picked and the level written in one transaction. A proof that does not land fails
    /// with StorageErrorCode::InvalidArgument and the verifier's reason.
    void PublishLevel(nlohmann::json level, CompletionOf<std::int64_t> onDone) override;
    /// Replays the recorded landing of every level published from now on (null: no check).
    /// Set before the first publication; the verifier is used on the worker.
    void SetProofVerifier(std::shared_ptr<LevelProofVerifier> verifier);

private:
    SqliteDocumentStorage& Storage();
    void Change(std::function<void(SqliteDocumentStorage&)> change, Completion onDone);

    WorkerStorage<SqliteDocumentStorage> storage;  // opened and used on the worker
    std::shared_ptr<LevelProofVerifier> proofs;    // read on the worker
    AsyncRunner runner;                            // last: joined before the storage goes
};

}  // namespace services
