/*
 * Holds an error and walks its chain of causes, a singly linked list that ends at a null cause.
 * The returned pointers point into that chain, so they last only while something keeps it alive.
 */
#include "services/common/service_error.h"

namespace services {

ServiceError::ServiceError(std::string domain, int code, std::string message,
                           std::shared_ptr<const ServiceError> innerCause)
    : domain(std::move(domain)),
      code(code),
      message(std::move(message)),
      innerCause(std::move(innerCause)) {}

const ServiceError* ServiceError::Cause(int depth) const {
    const ServiceError* level = this;
    for (int i = 0; i < depth && level != nullptr; ++i) {
        level = level->InnerCause();
    }
    // A negative depth skips the loop and would otherwise return this error. With one cause, depth
    // 1 gives that cause and depth 2 gives null.
    return depth < 0 ? nullptr : level;
}

const ServiceError* ServiceError::Find(std::string_view wanted) const {
    for (const ServiceError* level = this; level != nullptr; level = level->InnerCause()) {
        if (level->domain == wanted) {
            return level;
        }
    }
    return nullptr;
}

std::string ServiceError::FullText() const {
    std::string text = message;
    for (const ServiceError* level = InnerCause(); level != nullptr; level = level->InnerCause()) {
        text += " ---> " + level->message;
    }
    return text;
}

}  // namespace services
