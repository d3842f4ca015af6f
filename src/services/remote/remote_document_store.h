#pragma once

#include <memory>

#include "services/docdb/document_store.h"
#include "services/remote/client_life.h"
#include "services/remote/remote_connection.h"

namespace services {

/// The document database of the game server: the same operations and results as the embedded
/// store, over a RemoteConnection, with the signed-in player's access token (the server checks
/// what each player may read and write). The operations run one after another in the order
/// asked. The server's storage refusals come back with their "storage" codes and messages
/// (NotFound for an update of a missing document, as in the embedded store), its own refusals
/// in the "server" domain (403 for what the player may not do), and a server that cannot be
/// reached in the "network" domain.
class RemoteDocumentStore : public DocumentStore {
public:
    /// A store over `connection`, which it shares with the remote authentication service.
    explicit RemoteDocumentStore(std::shared_ptr<RemoteConnection> connection);

    /// GET /v1/documents/{collection}/{id}.
    void GetDocument(const DocumentReference& reference,
                     CompletionOf<DocumentSnapshot> onDone) override;
    /// PUT /v1/documents/{collection}/{id}.
    void SetDocument(const DocumentReference& reference, nlohmann::json data,
                     Completion onDone) override;
    /// PATCH /v1/documents/{collection}/{id}.
    void UpdateDocument(const DocumentReference& reference, std::string field, nlohmann::json value,
                        Completion onDone) override;
    /// POST /v1/documents/{collection}/{id}/increment.
    void IncrementField(const DocumentReference& reference, std::string field, std::int64_t by,
                        Completion onDone) override;
    /// DELETE /v1/documents/{collection}/{id}.
    void DeleteDocument(const DocumentReference& reference, Completion onDone) override;
    /// POST /v1/query.
    void RunQuery(const Query& query, CompletionOf<QuerySnapshot> onDone) override;
    /// POST /v1/count.
    void RunCount(const Query& query, CompletionOf<std::int64_t> onDone) override;
    /// POST /v1/levels/publish (the server replays the level's proof and may refuse with 422).
    void PublishLevel(nlohmann::json level, CompletionOf<std::int64_t> onDone) override;

private:
    void Change(const DocumentReference& reference, RemoteRequest request, Completion onDone);

    std::shared_ptr<RemoteConnection> connection;
    ClientLife life;
};

}  // namespace services
