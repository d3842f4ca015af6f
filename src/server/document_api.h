#pragma once

#include <optional>
#include <string>

#include "server/api_request.h"
#include "server/api_response.h"
#include "server/document_backend.h"
#include "services/docdb/level_proof_verifier.h"

namespace server {

/// The document endpoints for one signed-in player: every operation of the game's embedded
/// store, each checked by the AccessRules inside one transaction with its write, so a refused
/// request changes nothing:
/// - GET /v1/documents/{collection}/{id} → {"exists", "data"}
/// - PUT /v1/documents/{collection}/{id} with the document → {}
/// - PATCH /v1/documents/{collection}/{id} with {"field", "value"} → {}
/// - POST /v1/documents/{collection}/{id}/increment with {"field", "by"} → {"value"}
/// - DELETE /v1/documents/{collection}/{id} → {}
/// - POST /v1/query with a query → {"documents": [{"id", "data"}]}
/// - POST /v1/count with a query → {"count"}
/// - POST /v1/levels/publish with a level → {"id"}: the next free level number, taken in one
///   step no other publisher can interleave
/// With a proof verifier, a level written to "levels" (published, or PUT whole) is replayed
/// first; one whose recorded flight does not land is refused with 422 and nothing is written.
/// Storage failures answer with the "storage" domain and its codes.
class DocumentApi {
public:
    /// The endpoints for player `userId` over `documents`; `proofs` (may be null: no check)
    /// replays a level's recorded landing before it is written.
    DocumentApi(std::string userId, DocumentBackend& documents,
                services::LevelProofVerifier* proofs = nullptr);

    /// Where a document is: its collection and id.
    struct Address {
        std::string collection;  ///< the collection
        std::string id;          ///< the document id
    };

    /// True when `path` is one of these endpoints.
    static bool Handles(const std::string& path);
    /// The document `path` addresses (`increment` tells .../increment), or nothing for the
    /// endpoints that address none; throws ApiError::BadRequest for a malformed name.
    static std::optional<Address> AddressOf(const std::string& path, bool& increment);
    /// Answers the GET of one document with `text` (the document's JSON text, nothing when
    /// missing), read beforehand, instead of reading it again.
    void UseRead(std::optional<std::string> text) { read = std::move(text); }
    /// The answer to the GET of document `id` whose stored JSON text is `text` (nothing: there
    /// is none).
    static ApiResponse ReadAnswer(const std::string& id, const std::optional<std::string>& text);
    /// Answers `request` (throws ApiError for a refusal).
    ApiResponse Handle(const ApiRequest& request);

private:
    ApiResponse Document(const ApiRequest& request, const std::string& collection,
                         const std::string& id, bool increment);
    void Set(const std::string& collection, const std::string& id, const nlohmann::json& data);
    ApiResponse Query(const ApiRequest& request, bool count);
    ApiResponse Publish(const ApiRequest& request);
    std::int64_t NextLevelNumber();
    void CheckProof(const nlohmann::json& level) const;
    void Remove(const std::string& collection, const std::string& id);

    std::string userId;
    DocumentBackend& documents;
    services::LevelProofVerifier* proofs;
    std::optional<std::optional<std::string>> read;  // set by UseRead
};

}  // namespace server
