/*
 * Turns each document operation into a job for one worker and hands its result to the completion
 * action. The constructor posts the job that opens the database, so every later job finds the
 * opening already tried. Reads, counts and publishing give the runner their own result type, while
 * the writes of a single document share Change. Jobs own copies of their arguments, because they
 * run after the call that asked for them. A job fails by throwing, and a failed opening surfaces
 * through Storage().
 */
#include "services/docdb/embedded_document_store.h"

#include <memory>
#include <utility>

#include "services/common/storage_error.h"
#include "services/docdb/level_numbering.h"

namespace services {

EmbeddedDocumentStore::EmbeddedDocumentStore(std::filesystem::path file, Dispatcher dispatcher,
                                             SqliteDatabase::Options options)
    : runner(std::move(dispatcher)) {
    // Posted from the constructor body, when all members exist: the job reaches `storage` through
    // `this`.
    runner.Post([this, file = std::move(file), options] {
        storage.Open([&] { return std::make_unique<SqliteDocumentStorage>(file, options); });
    });
}

EmbeddedDocumentStore::~EmbeddedDocumentStore() = default;

// Called only inside jobs, which keeps the database connection on the worker.
SqliteDocumentStorage& EmbeddedDocumentStore::Storage() {
    return storage.Get();
}

void EmbeddedDocumentStore::WhenOpen(Completion onDone) {
    runner.Run<ServiceResult>(
        [this] {
            // The reference is not used; the call is there because it fails when the database did
            // not open.
            Storage();
            return ServiceResult::Success();
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::ImportBundledLevels(std::filesystem::path contentLevelsDir,
                                                CompletionOf<BundledLevelsImport> onDone) {
    runner.Run<ServiceResultOf<BundledLevelsImport>>(
        [this, contentLevelsDir = std::move(contentLevelsDir)] {
            // The qualified name picks the free function; unqualified, the name would find this
            // method and not compile with these arguments.
            return ServiceResultOf<BundledLevelsImport>::Success(
                services::ImportBundledLevels(Storage(), contentLevelsDir));
        },
        std::move(onDone));
}

// Common path of the set, update, increment and delete operations: `change` gets the open storage
// on the worker, and returning without a throw counts as success.
void EmbeddedDocumentStore::Change(std::function<void(SqliteDocumentStorage&)> change,
                                   Completion onDone) {
    runner.Run<ServiceResult>(
        [this, change = std::move(change)] {
            change(Storage());
            return ServiceResult::Success();
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::GetDocument(const DocumentReference& reference,
                                        CompletionOf<DocumentSnapshot> onDone) {
    runner.Run<ServiceResultOf<DocumentSnapshot>>(
        [this, reference] {
            auto data = Storage().Get(reference.CollectionId(), reference.Id());
            const bool exists = data.has_value();
            // A missing document passes a null JSON value here, since an empty optional must not
            // be dereferenced; the snapshot's constructor turns it into an empty object.
            return ServiceResultOf<DocumentSnapshot>::Success(
                DocumentSnapshot(reference, exists, exists ? std::move(*data) : nlohmann::json()));
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::SetDocument(const DocumentReference& reference, nlohmann::json data,
                                        Completion onDone) {
    Change(
        [reference, data = std::move(data)](SqliteDocumentStorage& documents) {
            documents.Set(reference.CollectionId(), reference.Id(), data);
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::UpdateDocument(const DocumentReference& reference, std::string field,
                                           nlohmann::json value, Completion onDone) {
    Change(
        [reference, field = std::move(field),
         value = std::move(value)](SqliteDocumentStorage& documents) {
            documents.Update(reference.CollectionId(), reference.Id(), field, value);
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::IncrementField(const DocumentReference& reference, std::string field,
                                           std::int64_t by, Completion onDone) {
    Change(
        [reference, field = std::move(field), by](SqliteDocumentStorage& documents) {
            documents.Increment(reference.CollectionId(), reference.Id(), field, by);
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::DeleteDocument(const DocumentReference& reference, Completion onDone) {
    Change(
        [reference](SqliteDocumentStorage& documents) {
            documents.Delete(reference.CollectionId(), reference.Id());
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::RunQuery(const Query& query, CompletionOf<QuerySnapshot> onDone) {
    runner.Run<ServiceResultOf<QuerySnapshot>>(
        [this, query] {
            std::vector<DocumentSnapshot> documents;
            for (auto& found : Storage().Query(query.Request())) {
                // Each result gets a reference bound to this store, so the caller can go on to
                // change or reread the document it found.
                documents.emplace_back(
                    DocumentReference(*this, query.Request().collection, found.id), true,
                    std::move(found.data));
            }
            return ServiceResultOf<QuerySnapshot>::Success(QuerySnapshot(std::move(documents)));
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::RunCount(const Query& query, CompletionOf<std::int64_t> onDone) {
    // The plain request is enough here, as no document references are built from a count.
    runner.Run<ServiceResultOf<std::int64_t>>(
        [this, request = query.Request()] {
            return ServiceResultOf<std::int64_t>::Success(Storage().Count(request));
        },
        std::move(onDone));
}

void EmbeddedDocumentStore::SetProofVerifier(std::shared_ptr<LevelProofVerifier> verifier) {
    // Going through the queue means `proofs` needs no lock, and that publications asked for before
    // this call still run with the earlier verifier.
    runner.Post([this, verifier = std::move(verifier)] { proofs = verifier; });
}

void EmbeddedDocumentStore::PublishLevel(nlohmann::json level, CompletionOf<std::int64_t> onDone) {
    runner.Run<ServiceResultOf<std::int64_t>>(
        [this, level = std::move(level)]() mutable {
            if (!level.is_object()) {
                StorageError::ThrowInvalid("A published level is a JSON object.");
            }
            // The proof is replayed before the transaction starts, so a long replay does not hold
            // the write lock. The verifier therefore sees the level with the `id` the caller gave
            // it, not its final number.
            if (proofs) {
                if (const auto refusal = proofs->Refusal(level)) {
                    StorageError::ThrowInvalid("The level is not published: " + *refusal);
                }
            }
            SqliteDocumentStorage& documents = Storage();
            std::int64_t number = 0;
            // One transaction holds the database's write lock: no other publisher, in this
            // game or another sharing the file, picks a number meanwhile.
            documents.Transaction([&] {
                // The lock callback does nothing because the transaction already excludes other
                // writers. With levels "1" to "3" and no marker the number is 4; with a marker "2"
                // whose level is gone it is 2. Removing the marker belongs to this transaction, so
                // a failed write brings it back.
                number = NextLevelNumber(documents, [](const std::string&) {});
                level["id"] = number;
                documents.Set("levels", std::to_string(number), level);
            });
            return ServiceResultOf<std::int64_t>::Success(number);
        },
        std::move(onDone));
}

}  // namespace services
