#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "services/common/dispatcher.h"
#include "services/common/service_error.h"
#include "services/common/storage_error.h"

namespace services {

/// The worker thread of one embedded service, and the way back: work runs on the worker, one
/// piece after another in the order given, and its result is posted through the dispatcher to
/// the game's thread, where the completion action runs. A completion never runs inside the call
/// that asked for the work.
///
/// Destroying the runner lets the work already given run to its end (so a write that was asked
/// for is not lost), then joins the worker; no completion runs after the destruction, even one
/// whose result already waits in the dispatcher's queue.
class AsyncRunner {
public:
    /// A runner that delivers through `dispatcher`.
    explicit AsyncRunner(Dispatcher dispatcher);
    ~AsyncRunner();
    AsyncRunner(const AsyncRunner&) = delete;
    AsyncRunner& operator=(const AsyncRunner&) = delete;

    /// Runs `work` on the worker, then `onDone` (may be empty) with its result on the game's
    /// thread. R is a ServiceResult type: a StorageError thrown by `work` becomes its failure of
    /// the "storage" domain, any other exception a failure of the "internal" domain.
    template <class R>
    void Run(std::function<R()> work, std::function<void(const R&)> onDone) {
        Post([this, work = std::move(work), onDone = std::move(onDone)]() mutable {
            R result = Guarded(work);
            Deliver([onDone = std::move(onDone), result = std::move(result)] {
                if (onDone) {
                    onDone(result);
                }
            });
        });
    }
    /// Queues `work` for the worker without a result.
    void Post(std::function<void()> work);
    /// Posts `action` to the game's thread; it is skipped when the runner is gone by then.
    void Deliver(std::function<void()> action);
    /// True on the worker thread (for checks in the services).
    bool OnWorker() const { return std::this_thread::get_id() == worker.get_id(); }

private:
    template <class R>
    static R Guarded(std::function<R()>& work) {
        try {
            return work();
        } catch (const StorageError& error) {
            return R::Failure(error.ToServiceError());
        } catch (const std::exception& error) {
            return R::Failure(ServiceError("internal", 1, error.what()));
        }
    }
    void Loop();

    Dispatcher dispatcher;
    std::shared_ptr<std::atomic<bool>> alive;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::thread worker;
};

}  // namespace services
