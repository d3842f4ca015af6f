#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "services/common/service_error.h"

namespace services {

/// What kind of trouble the storage layer met.
enum class StorageErrorCode {
    InvalidArgument = 1,  ///< the request itself is wrong (empty id, a document that is no object)
    NotFound,             ///< the document to change does not exist
    Busy,                 ///< another connection held the database longer than the busy timeout
    Full,                 ///< the disk (or the database's size limit) is full
    ReadOnly,             ///< the file or its folder cannot be written
    Corrupt,              ///< the file is damaged or is not a database; it is left untouched
    CannotOpen,           ///< the file or its folder cannot be opened or created
    Io,                   ///< the system reported a read or write error
    Internal,             ///< anything else the database reported
};

/// A failure of the synchronous storage layer (SQLite). The message names the file and says
/// what to do. Thrown by SqliteDatabase and the storages built on it.
class StorageError : public std::runtime_error {
public:
    /// The domain of the ServiceError made from a StorageError: "storage".
    static constexpr const char* DOMAIN = "storage";

    /// An error of kind `code` with `message`.
    StorageError(StorageErrorCode code, const std::string& message)
        : std::runtime_error(message), code(code) {}

    /// Throws the InvalidArgument error with `message` (a request that cannot be asked).
    [[noreturn]] static void ThrowInvalid(const std::string& message) {
        throw StorageError(StorageErrorCode::InvalidArgument, message);
    }

    /// The kind of trouble.
    StorageErrorCode Code() const { return code; }
    /// The same failure as a service error of the "storage" domain.
    ServiceError ToServiceError() const {
        return ServiceError(DOMAIN, static_cast<int>(code), what());
    }
    /// The storage code of `error` or of its first cause of the "storage" domain, if any.
    static std::optional<StorageErrorCode> CodeOf(const ServiceError& error) {
        const ServiceError* found = error.Find(DOMAIN);
        if (found == nullptr) {
            return std::nullopt;
        }
        return static_cast<StorageErrorCode>(found->Code());
    }

private:
    StorageErrorCode code;
};

}  // namespace services
