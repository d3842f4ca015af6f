/*
 * Gives each object a process-wide number and a shared token, cleared on destruction so handles
 * read empty.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : token(std::make_shared<ObjectToken>()), instanceId(nextInstanceId++) {
    token->target = this;
}

Object::~Object() {
    token->target = nullptr;
}

}  // namespace engine
