/*
 * Wraps a document store and hands its operations on to that store, so that a test can change
 * single operations and keep real behaviour for the others. Payloads and callbacks are moved
 * along, and the inner store answers the caller directly. The wrapper keeps no state besides the
 * reference, so the order and timing of answers are the inner store's own.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "services/docdb/document_store.h"

/// The game's store passed through unchanged; a test overrides the operations it makes fail.
class ForwardingDocumentStore : public services::DocumentStore {
public:
    explicit ForwardingDocumentStore(services::DocumentStore& inner) : inner(inner) {}
    void GetDocument(const services::DocumentReference& r,
                     services::CompletionOf<services::DocumentSnapshot> onDone) override {
        // The callback is given up here. An override that wants to see or alter the answer has to
        // pass its own callback, holding this one, instead of using onDone after forwarding.
        inner.GetDocument(r, std::move(onDone));
    }
    void SetDocument(const services::DocumentReference& r, nlohmann::json data,
                     services::Completion onDone) override {
        inner.SetDocument(r, std::move(data), std::move(onDone));
    }
    void UpdateDocument(const services::DocumentReference& r, std::string field,
                        nlohmann::json value, services::Completion onDone) override {
        inner.UpdateDocument(r, std::move(field), std::move(value), std::move(onDone));
    }
    void IncrementField(const services::DocumentReference& r, std::string field, std::int64_t by,
                        services::Completion onDone) override {
        inner.IncrementField(r, std::move(field), by, std::move(onDone));
    }
    void DeleteDocument(const services::DocumentReference& r,
                        services::Completion onDone) override {
        inner.DeleteDocument(r, std::move(onDone));
    }
    void RunQuery(const services::Query& q,
                  services::CompletionOf<services::QuerySnapshot> onDone) override {
        inner.RunQuery(q, std::move(onDone));
    }
    void RunCount(const services::Query& q, services::CompletionOf<std::int64_t> onDone) override {
        inner.RunCount(q, std::move(onDone));
    }
    void PublishLevel(nlohmann::json level, services::CompletionOf<std::int64_t> onDone) override {
        inner.PublishLevel(std::move(level), std::move(onDone));
    }

protected:
    // Not owned: the wrapped store must outlive this object. It is protected so that an overriding
    // operation can still reach the real store.
    services::DocumentStore& inner;
};
