// The game's remote clients reading what a game server answers: every request of a sign-in,
// reads, a query, a count, writes and a sign-out is answered with this input, over a loopback
// HTTP responder. The input is
//   STATUS \n BODY
// Whatever arrives, each call ends with a result (success or an error that says what), and
// nothing throws.
#include <charconv>
#include <mutex>

#include "fuzz_support.h"
#include "services/docdb/service_pump.h"
#include "services/http/loopback_responder.h"
#include "services/remote/remote_backend.h"

namespace {

using testing_support::LoopbackResponder;
using testing_support::ServicePump;

// The mutex guards the answer, which the entry point writes and the responder's callback copies
// out. The callback ignores the exchange it is given, so each request gets whatever answer is set
// at that moment. The responder is declared last because its callback uses the other two members:
// they are built before it and destroyed after it.
struct Answers {
    std::mutex mutex;
    LoopbackResponder::Answer answer;
    LoopbackResponder responder{[this](const LoopbackResponder::Exchange&) {
        std::lock_guard lock(mutex);
        return answer;
    }};
};

// The object is allocated once and never deleted, so the responder keeps one address for the whole
// run and is not torn down among the other statics at exit.
Answers& TheAnswers() {
    static Answers* const answers = [] {
        FuzzSupport::Quiet();
        return new Answers();
    }();
    return *answers;
}

// Passes the service call to the pump and checks the result it gives back; a failure must carry
// some text. R cannot be deduced from a lambda, which is why callers spell out the result type.
template <class R>
void Await(const std::function<void(std::function<void(const R&)>)>& start) {
    const R result = ServicePump::Wait<R>(start);
    if (!result.IsSucceeded() && result.Error().FullText().empty()) {
        FuzzSupport::Broken("a remote call failed without saying why");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Answers& answers = TheAnswers();
    const std::string_view text = FuzzSupport::Text(data, size);
    // Without a line break the end is npos, so the whole input is read as the status and the body
    // stays empty.
    const size_t end = text.find('\n');
    const std::string_view statusText = text.substr(0, end);
    int status = 200;
    // When there is no number to read, or it does not fit an int, from_chars leaves the status
    // alone and the 200 set above stands. "404\n{}" gives 404 with the body "{}", while "abc"
    // gives 200.
    std::from_chars(statusText.data(), statusText.data() + statusText.size(), status);
    {
        std::lock_guard lock(answers.mutex);
        // A number outside 100 to 599 is replaced by 200, so "12" is answered as 200. The lock
        // ends with this block, before any request is made, because the callback needs the same
        // mutex to answer.
        answers.answer.status = status >= 100 && status <= 599 ? status : 200;
        answers.answer.body =
            end == std::string_view::npos ? std::string() : std::string(text.substr(end + 1));
    }
    const std::filesystem::path folder = FuzzSupport::ScratchFolder() / "remote";
    std::error_code ec;
    // Each input starts with an empty folder, so files left by the previous backend cannot change
    // this run. An error while removing is ignored, but failing to create the folder throws.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    services::JsonTransport::Options limits;
    limits.totalTimeout = std::chrono::milliseconds(5000);
    services::RemoteBackend backend(answers.responder.BaseUrl(), folder, {}, limits);
    using services::ServiceResult;
    using services::ServiceResultOf;
    // The calls run one at a time, in this order: each Await has its result before the next
    // begins. That also lets the lambdas capture the backend and the store by reference.
    Await<ServiceResult>([&](auto done) { backend.Auth().WhenReady(done); });
    Await<ServiceResultOf<services::AuthUser>>(
        [&](auto done) { backend.Auth().SignInAnonymously(done); });
    Await<ServiceResultOf<services::AuthUser>>([&](auto done) {
        backend.Auth().SignInWithEmailAndPassword("ada@example.com", "secret1", done);
    });
    services::DocumentStore& store = backend.Documents();
    const services::DocumentReference level = store.Collection("levels").Document("1");
    Await<ServiceResultOf<services::DocumentSnapshot>>([&](auto done) { level.Get(done); });
    Await<ServiceResultOf<services::QuerySnapshot>>(
        [&](auto done) { store.Collection("levels").Limit(5).Get(done); });
    Await<ServiceResultOf<std::int64_t>>(
        [&](auto done) { store.Collection("levels").Count(done); });
    Await<ServiceResult>([&](auto done) { level.Increment("winnings", 1, done); });
    Await<ServiceResult>([&](auto done) { backend.Auth().UpdateProfile("Ada", done); });
    Await<ServiceResult>([&](auto done) { backend.Auth().SignOut(done); });
    return 0;
}
