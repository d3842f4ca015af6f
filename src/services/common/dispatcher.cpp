/*
 * Passes actions to a post function, by default the engine's main queue.
 */
#include "services/common/dispatcher.h"

#include <utility>

#include "engine/core/main_thread_queue.h"

namespace services {

namespace {

void PostToMainQueue(std::function<void()> action) {
    engine::MainThreadQueue::Main().Post(std::move(action));
}

}  // namespace

Dispatcher::Dispatcher() : post(PostToMainQueue) {}

// An empty function is replaced here, because calling one in Post would throw
// std::bad_function_call.
Dispatcher::Dispatcher(PostFunction post) : post(post ? std::move(post) : PostToMainQueue) {}

void Dispatcher::Post(std::function<void()> action) const {
    post(std::move(action));
}

}  // namespace services
