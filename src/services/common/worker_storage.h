#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "services/common/storage_error.h"

namespace services {

/// The storage an embedded service opens on its worker thread: the open storage, or the error
/// that kept it from opening, which every later request then fails with. Used on the worker
/// only.
template <class Storage>
class WorkerStorage {
public:
    /// Opens the storage through `open`; a StorageError it throws is kept for Get.
    void Open(const std::function<std::unique_ptr<Storage>()>& open) {
        try {
            storage = open();
        } catch (const StorageError& error) {
            openError = error;
        }
    }
    /// The open storage; throws the error that kept it from opening.
    Storage& Get() {
        if (!storage) {
            throw openError ? *openError
                            : StorageError(StorageErrorCode::Internal, "The database is not open.");
        }
        return *storage;
    }

private:
    std::unique_ptr<Storage> storage;
    std::optional<StorageError> openError;
};

}  // namespace services
