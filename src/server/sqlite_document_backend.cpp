#include "server/sqlite_document_backend.h"

#include <utility>

namespace server {

SqliteDocumentBackend::SqliteDocumentBackend(std::filesystem::path file)
    : storage(std::move(file)) {}

std::optional<nlohmann::json> SqliteDocumentBackend::Get(const std::string& collection,
                                                         const std::string& id) {
    return storage.Get(collection, id);
}

std::optional<std::string> SqliteDocumentBackend::GetText(const std::string& collection,
                                                          const std::string& id) {
    return storage.GetText(collection, id);
}

void SqliteDocumentBackend::Set(const std::string& collection, const std::string& id,
                                const nlohmann::json& data) {
    storage.Set(collection, id, data);
}

void SqliteDocumentBackend::Update(const std::string& collection, const std::string& id,
                                   const std::string& field, const nlohmann::json& value) {
    storage.Update(collection, id, field, value);
}

nlohmann::json SqliteDocumentBackend::Increment(const std::string& collection,
                                                const std::string& id, const std::string& field,
                                                std::int64_t by) {
    return storage.Increment(collection, id, field, by);
}

void SqliteDocumentBackend::Delete(const std::string& collection, const std::string& id) {
    storage.Delete(collection, id);
}

std::vector<DocumentBackend::StoredDocument> SqliteDocumentBackend::Query(
    const services::QueryRequest& request) {
    return storage.Query(request);
}

std::int64_t SqliteDocumentBackend::Count(const services::QueryRequest& request) {
    return storage.Count(request);
}

void SqliteDocumentBackend::Transaction(const std::function<void()>& body) {
    storage.Transaction(body);
}

services::BundledLevelsImport SqliteDocumentBackend::ImportBundledLevels(
    const std::filesystem::path& contentLevelsDir) {
    return services::ImportBundledLevels(storage, contentLevelsDir);
}

void SqliteDocumentBackend::Ping() {
    storage.Database().Statement("SELECT 1").Run();
}

}  // namespace server
