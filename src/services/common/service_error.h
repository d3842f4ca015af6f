#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace services {

/// Why a hosted operation failed: a message for people, a code within a domain ("auth",
/// "storage", ...) for code, and the cause it came from, which may have a cause of its own.
/// The messages never carry a password or a session token.
class ServiceError {
public:
    /// An empty error (no domain, code 0, no message); what a result that did not fail holds.
    ServiceError() = default;
    /// An error of `domain` with `code` and `message`, caused by `innerCause` (may be null).
    ServiceError(std::string domain, int code, std::string message,
                 std::shared_ptr<const ServiceError> innerCause = nullptr);

    /// The family of the code: "auth", "storage", ... ("" for an empty error).
    const std::string& Domain() const { return domain; }
    /// The code within the domain (0 for an empty error).
    int Code() const { return code; }
    /// The text of this level alone.
    const std::string& Message() const { return message; }
    /// The cause one level down, or null.
    const ServiceError* InnerCause() const { return innerCause.get(); }
    /// The cause `depth` levels down (0 is this error), or null when the chain is shorter.
    const ServiceError* Cause(int depth) const;
    /// This error or the first of its causes whose domain is `wanted`, or null.
    const ServiceError* Find(std::string_view wanted) const;
    /// Every level's message, outermost first, joined by " ---> ".
    std::string FullText() const;

private:
    std::string domain;
    int code = 0;
    std::string message;
    std::shared_ptr<const ServiceError> innerCause;
};

}  // namespace services
