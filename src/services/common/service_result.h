#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "services/common/service_error.h"

namespace services {

/// How a hosted operation ended.
enum class ResultStatus {
    Succeeded,  ///< it did what was asked
    Cancelled,  ///< it was given up before it ended (by the service or the caller)
    Failed,     ///< it could not be done; the result's error says why
};

/// The end of a hosted operation that gives no value: succeeded, cancelled, or failed with an
/// error (which may carry nested causes).
class ServiceResult {
public:
    /// A success.
    static ServiceResult Success() { return ServiceResult(ResultStatus::Succeeded, {}); }
    /// A cancellation.
    static ServiceResult Cancelled() { return ServiceResult(ResultStatus::Cancelled, {}); }
    /// A failure with `error`.
    static ServiceResult Failure(ServiceError error) {
        return ServiceResult(ResultStatus::Failed, std::move(error));
    }

    /// How the operation ended.
    ResultStatus Status() const { return status; }
    /// True when it succeeded.
    bool IsSucceeded() const { return status == ResultStatus::Succeeded; }
    /// True when it was cancelled.
    bool IsCancelled() const { return status == ResultStatus::Cancelled; }
    /// True when it failed.
    bool IsFailed() const { return status == ResultStatus::Failed; }
    /// Why it failed; an empty error unless it failed.
    const ServiceError& Error() const { return error; }

protected:
    ServiceResult(ResultStatus status, ServiceError error)
        : status(status), error(std::move(error)) {}

private:
    ResultStatus status;
    ServiceError error;
};

/// The end of a hosted operation that gives a value of type T when it succeeds.
template <class T>
class ServiceResultOf : public ServiceResult {
public:
    /// A success carrying `value`.
    static ServiceResultOf Success(T value) {
        return ServiceResultOf(ResultStatus::Succeeded, {}, std::move(value));
    }
    /// A cancellation.
    static ServiceResultOf Cancelled() {
        return ServiceResultOf(ResultStatus::Cancelled, {}, std::nullopt);
    }
    /// A failure with `error`.
    static ServiceResultOf Failure(ServiceError error) {
        return ServiceResultOf(ResultStatus::Failed, std::move(error), std::nullopt);
    }

    /// The value; throws std::logic_error unless the operation succeeded.
    const T& Value() const {
        if (!value) {
            throw std::logic_error("a result that did not succeed has no value");
        }
        return *value;
    }

private:
    ServiceResultOf(ResultStatus status, ServiceError error, std::optional<T> value)
        : ServiceResult(status, std::move(error)), value(std::move(value)) {}

    std::optional<T> value;
};

/// A completion action of an operation without a value; an empty one is skipped.
using Completion = std::function<void(const ServiceResult&)>;
/// A completion action of an operation that gives a T; an empty one is skipped.
template <class T>
using CompletionOf = std::function<void(const ServiceResultOf<T>&)>;

}  // namespace services
