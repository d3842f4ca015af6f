#include "server/sqlite_document_backend.h"

#include <utility>

#include "server/access_rules.h"

namespace server {

SqliteDocumentBackend::SqliteDocumentBackend(std::filesystem::path file, ReadCache* cache)
    : storage(std::move(file)), cache(cache) {}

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
    Changed(collection, id);
}

void SqliteDocumentBackend::Update(const std::string& collection, const std::string& id,
                                   const std::string& field, const nlohmann::json& value) {
    storage.Update(collection, id, field, value);
    Changed(collection, id);
}

nlohmann::json SqliteDocumentBackend::Increment(const std::string& collection,
                                                const std::string& id, const std::string& field,
                                                std::int64_t by) {
    nlohmann::json value = storage.Increment(collection, id, field, by);
    Changed(collection, id);
    return value;
}

void SqliteDocumentBackend::Delete(const std::string& collection, const std::string& id) {
    storage.Delete(collection, id);
    Changed(collection, id);
}

std::vector<DocumentBackend::StoredDocument> SqliteDocumentBackend::Query(
    const services::QueryRequest& request) {
    return storage.Query(request);
}

std::int64_t SqliteDocumentBackend::Count(const services::QueryRequest& request) {
    return storage.Count(request);
}

void SqliteDocumentBackend::Transaction(const std::function<void()>& body) {
    if (inTransaction) {
        storage.Transaction(body);
        return;
    }
    inTransaction = true;
    try {
        storage.Transaction(body);
    } catch (...) {
        inTransaction = false;
        ForgetChanged();
        throw;
    }
    inTransaction = false;
    ForgetChanged();
}

void SqliteDocumentBackend::Changed(const std::string& collection, const std::string& id) {
    if (cache == nullptr || collection != AccessRules::LEVELS) {
        return;
    }
    if (inTransaction) {
        changedLevels.push_back(id);
    } else {
        cache->ForgetLevel(id);
    }
}

void SqliteDocumentBackend::ForgetChanged() {
    for (const std::string& id : changedLevels) {
        cache->ForgetLevel(id);
    }
    changedLevels.clear();
}

services::BundledLevelsImport SqliteDocumentBackend::ImportBundledLevels(
    const std::filesystem::path& contentLevelsDir) {
    auto imported = services::ImportBundledLevels(storage, contentLevelsDir);
    if (cache != nullptr) {
        cache->ForgetLevels();
    }
    return imported;
}

void SqliteDocumentBackend::Ping() {
    storage.Database().Statement("SELECT 1").Run();
}

}  // namespace server
