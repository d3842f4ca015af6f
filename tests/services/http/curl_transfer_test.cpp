/*
 * Performs real libcurl transfers against a loopback responder and checks the body cap, the
 * refused schemes, the header values and the wording of failures. A helper sets up a handle, runs
 * one GET and copies everything the tests look at into a plain struct, because the handle and the
 * transfer end with the call. The last test sends a request through the JSON transport instead, to
 * compare its message for the same cap.
 */
#include "services/http/curl_transfer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/http/loopback_responder.h"
#include "services/remote/json_transport.h"

namespace {

using services::CurlTransfer;
using testing_support::LoopbackResponder;

// One GET through a fresh handle set up by CurlTransfer; the transfer's outcome and its error.
struct Outcome {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    bool tooBig = false;
    std::string statusLine;
    std::string retryAfter;
    std::string failure;  ///< "" when the transfer succeeded
};

// The order matters: the library is initialised before a handle is created, and CurlTransfer sets
// the handle up before it is performed. `transfer` is declared after `handle`, so it is destroyed
// while the handle still exists.
Outcome Get(const std::string& url, CurlTransfer::Limits limits) {
    CurlTransfer::InitialiseLibrary();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CurlTransfer transfer(handle.get(), url, limits);
    Outcome outcome;
    outcome.code = curl_easy_perform(handle.get());
    outcome.status = transfer.Status();
    outcome.body = transfer.Body();
    outcome.tooBig = transfer.TooBig();
    outcome.statusLine = transfer.StatusLine();
    outcome.retryAfter = transfer.RetryAfter();
    // The failure text is asked for on an error code alone, so an HTTP error status leaves it
    // empty.
    if (outcome.code != CURLE_OK) {
        outcome.failure = transfer.Failure(outcome.code, "the test server");
    }
    return outcome;
}

LoopbackResponder::Answer BodyOf(size_t bytes) {
    LoopbackResponder::Answer answer;
    answer.body = std::string(bytes, 'x');
    answer.contentType = "text/plain";
    return answer;
}

TEST(CurlTransferTest, CheckTheBodyCapTakesAnAnswerUpToItAndRefusesOneByteMore) {
    struct Case {
        size_t bodyBytes;
        bool refused;
    };
    // With a cap of 1000, a body of exactly 1000 bytes passes and 1001 is the first size refused.
    const Case cases[] = {{0, false}, {1000, false}, {1001, true}, {200'000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyBytes);
        LoopbackResponder server([&](const auto&) { return BodyOf(c.bodyBytes); });
        CurlTransfer::Limits limits;
        limits.maxBodyBytes = 1000;
        const Outcome outcome = Get(server.BaseUrl() + "/big", limits);
        EXPECT_EQ(outcome.tooBig, c.refused);
        if (c.refused) {
            // libcurl reports this code when the write callback takes less than it was offered,
            // which is how a transfer is stopped midway. What was kept until then may not exceed
            // the cap.
            EXPECT_EQ(outcome.code, CURLE_WRITE_ERROR);
            EXPECT_LE(outcome.body.size(), 1000u);
            EXPECT_EQ(outcome.failure, "The test server sent an answer larger than 1000 bytes.");
        } else {
            EXPECT_EQ(outcome.code, CURLE_OK) << outcome.failure;
            EXPECT_EQ(outcome.body.size(), c.bodyBytes);
            EXPECT_EQ(outcome.status, 200);
        }
    }
}

TEST(CurlTransferTest, CheckAPeerNotReachedIsNamedWithLibcurlsReason) {
    // Nothing listens on this port, so the connection is refused without waiting for a timeout.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(LoopbackResponder::UnusedPort()) + "/";
    const Outcome outcome = Get(url, CurlTransfer::Limits{});
    EXPECT_EQ(outcome.code, CURLE_COULDNT_CONNECT);
    // rfind with position 0 tests for a prefix. The detail in the parentheses is left open because
    // it depends on libcurl and the port; the final full stop is checked apart.
    EXPECT_EQ(
        outcome.failure.rfind("Cannot reach the test server: Couldn't connect to server (", 0), 0u)
        << outcome.failure;
    EXPECT_EQ(outcome.failure.back(), '.');
}

TEST(CurlTransferTest, CheckASchemeOutsideTheLimitsIsRefusedBeforeAnyTransfer) {
    // The default limits do not admit file URLs; the empty body shows that nothing was read from
    // the path.
    const Outcome outcome = Get("file:///etc/hostname", CurlTransfer::Limits{});
    EXPECT_EQ(outcome.code, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_TRUE(outcome.body.empty());
    EXPECT_EQ(outcome.failure.rfind("Cannot reach the test server: Unsupported protocol", 0), 0u)
        << outcome.failure;
}

TEST(CurlTransferTest, CanReadTheStatusLineAndRetryAfterOfTheAnswer) {
    LoopbackResponder server([](const auto&) {
        LoopbackResponder::Answer answer;
        answer.status = 429;
        answer.reason = "Too Many Requests";
        // Lower case and padded on purpose: the header has to be found whatever its capitals, and
        // its value trimmed to "30".
        answer.headers = {{"retry-after", " 30 "}};
        return answer;
    });
    const Outcome outcome = Get(server.BaseUrl() + "/v1/auth/email", CurlTransfer::Limits{});
    // A 429 is a completed transfer for libcurl; the refusal shows in the status, not in the code.
    EXPECT_EQ(outcome.code, CURLE_OK);
    EXPECT_EQ(outcome.status, 429);
    EXPECT_EQ(outcome.statusLine, "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(CurlTransfer::ReasonOf(outcome.statusLine), "Too Many Requests");
    EXPECT_EQ(outcome.retryAfter, "30");
}

// The game server's transport words the cap the same way, naming the server.
TEST(CurlTransferTest, CheckTheGameServerTransportReportsTheCapInTheSameWords) {
    LoopbackResponder server([](const auto&) { return BodyOf(5000); });
    services::JsonTransport::Options options;
    options.maxBodyBytes = 4096;
    services::JsonTransport transport(server.BaseUrl(), options);
    const services::RemoteResponse response = transport.Perform("GET", "/v1/config", {}, "");
    // The server did answer, but an answer cut off at the cap (5000 bytes against 4096) counts as
    // a connection error.
    EXPECT_EQ(response.kind, services::RemoteResponse::Kind::ConnectionError);
    EXPECT_EQ(response.error,
              "The game server at " + server.BaseUrl() + " sent an answer larger than 4096 bytes.");
}

}  // namespace
