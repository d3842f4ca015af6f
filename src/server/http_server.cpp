/*
 * Serves HTTP, plain or over TLS, with two sets of threads: network threads run the asynchronous
 * connection work, and pool workers run the handler, which may block. The listener admits a
 * connection and starts a session for it; the session reads a request, offers it to the shortcut
 * and otherwise queues it in the state all connections share, and the worker's answer is posted
 * back to the session's strand to be written. A session is kept alive only by its pending
 * operations and its queued request, so a step that starts nothing further ends the connection.
 */
#include "server/http_server.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/api_error.h"

namespace server {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// The largest request head (request line and headers), in bytes: 431 beyond it.
constexpr std::uint32_t HEADER_LIMIT = 16 * 1024;
// How long a closing connection may still send what it had in flight, so that the answer is
// not lost to a reset.
constexpr std::chrono::seconds LINGER{2};

// A request waiting for a worker, and where its answer goes (to its connection's strand).
struct Pending {
    ApiRequest request;
    // Holds a shared pointer to its session, so a queued request keeps its connection open until
    // it is answered or dropped.
    std::function<void(ApiResponse)> reply;
};

// What every connection shares with the server.
struct Shared {
    // Counts below one are raised to one: with no worker nothing would be answered, and with no
    // connection per address nobody would be admitted.
    Shared(const HttpServer::Settings& settings, HttpServer::Handler handler,
           HttpServer::Batching batching, HttpServer::Shortcut shortcut, ServerMetrics& metrics,
           net::thread_pool& workers)
        : handler(std::move(handler)),
          batching(std::move(batching)),
          shortcut(std::move(shortcut)),
          metrics(metrics),
          workers(workers),
          bodyLimit(settings.bodyLimit),
          idle(settings.idleSeconds),
          request(settings.requestSeconds),
          connectionsPerAddress(std::max(1, settings.connectionsPerAddress)),
          workerCount(std::max(1, settings.workerThreads)) {}

    HttpServer::Handler handler;
    HttpServer::Batching batching;
    HttpServer::Shortcut shortcut;
    ServerMetrics& metrics;
    net::thread_pool& workers;
    std::size_t bodyLimit;
    std::chrono::seconds idle;
    std::chrono::seconds request;
    int connectionsPerAddress;
    // Guards openByAddress alone; the queue has its own mutex, so admitting a connection does not
    // wait for workers taking requests.
    std::mutex mutex;
    std::unordered_map<std::string, int> openByAddress;
    int workerCount;
    // Guards `queue` and `working` together: a worker that finds the queue empty counts itself out
    // in the same critical section, so a request queued just after that sees a free place and
    // wakes a worker instead of being stranded.
    std::mutex queueMutex;
    std::deque<Pending> queue;
    int working = 0;  // workers answering waiting requests

    // Queues `pending` for the workers; a worker answers it (alone or in a batch).
    void Enqueue(Pending pending) {
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            queue.push_back(std::move(pending));
            // A worker at work takes this request when it is done with its own; another one
            // is woken only while some are idle.
            if (working >= workerCount) {
                return;
            }
            // Counted here and not when the worker starts, so that requests arriving together
            // cannot post more than workerCount loops. With 4 workers and 3 working, the first new
            // request posts the fourth loop and the next one just waits in the queue.
            ++working;
        }
        net::post(workers, [this] { AnswerWaiting(); });
    }

    // Answers waiting requests until none is left (one at a time, or a batch of those that
    // join), then goes back to the pool.
    void AnswerWaiting() {
        for (;;) {
            std::vector<Pending> taken = TakeNext();
            if (taken.empty()) {
                return;
            }
            try {
                AnswerTaken(taken);
            } catch (...) {
                // An answer that could not even be handed to its connection: that connection
                // times out, the worker goes on with the others.
                metrics.FailureCaught();
            }
        }
    }

    // The oldest waiting request and, when it joins batches, every waiting request that joins
    // too; nothing (and this worker counted idle) when none waits.
    std::vector<Pending> TakeNext() {
        std::vector<Pending> taken;
        std::lock_guard<std::mutex> lock(queueMutex);
        if (queue.empty()) {
            --working;
            return taken;
        }
        taken.push_back(std::move(queue.front()));
        queue.pop_front();
        if (batching.Joins && Joins(taken.front().request)) {
            // Requests that do not join are stepped over and keep their order: if A and C join and
            // B and D do not, the queue A B C D gives the batch A C and leaves B D. batching.Joins
            // is called with queueMutex held, so it must be quick and must not reach Enqueue.
            for (auto it = queue.begin();
                 it != queue.end() && taken.size() < HttpServer::BATCH_LIMIT;) {
                if (Joins(it->request)) {
                    taken.push_back(std::move(*it));
                    it = queue.erase(it);
                } else {
                    ++it;
                }
            }
        }
        return taken;
    }

    // Sends a single request through the handler and several through the batch, whose answers are
    // matched to their requests by position.
    void AnswerTaken(std::vector<Pending>& taken) {
        if (taken.size() == 1) {
            taken.front().reply(Answer(taken.front().request));
            return;
        }
        std::vector<ApiRequest> requests;
        requests.reserve(taken.size());
        // Only the requests are moved out; each reply function stays in `taken` at the index of
        // its request.
        for (Pending& pending : taken) {
            requests.push_back(std::move(pending.request));
        }
        std::vector<ApiResponse> answers;
        try {
            answers = batching.Answer(requests);
        } catch (...) {
            metrics.FailureCaught();
        }
        // A batch that threw left no answers, and one that gave 2 answers for 3 requests leaves
        // the third without. Those requests get the internal failure, so that their clients are
        // not left waiting.
        for (std::size_t i = 0; i < taken.size(); ++i) {
            taken[i].reply(i < answers.size() ? std::move(answers[i])
                                              : ApiError::InternalFailure());
        }
    }

    // The shortcut's answer to `request`, or nothing (the workers answer it).
    std::optional<ApiResponse> AnswerAtOnce(const ApiRequest& request) {
        // Runs on a network thread, before the request is queued, so a slow shortcut holds up
        // other connections too.
        if (!shortcut) {
            return std::nullopt;
        }
        try {
            return shortcut(request);
        } catch (...) {
            // A shortcut that throws is treated like one without an answer: the request takes the
            // usual way through the queue.
            return std::nullopt;
        }
    }

    bool Joins(const ApiRequest& request) {
        try {
            return batching.Joins(request);
        } catch (...) {
            // A request whose check fails is answered alone.
            return false;
        }
    }

    // Turns whatever the handler throws into a counted failure and an answer, so the client still
    // hears back and the worker's loop goes on.
    ApiResponse Answer(const ApiRequest& request) {
        try {
            return handler(request);
        } catch (...) {
            metrics.FailureCaught();
            return ApiError::InternalFailure();
        }
    }

    // Counts a connection of `peer` in; false (and nothing counted) when it holds the most.
    bool Admit(const std::string& peer) {
        std::lock_guard<std::mutex> lock(mutex);
        int& open = openByAddress[peer];
        if (open >= connectionsPerAddress) {
            if (open == 0) {
                openByAddress.erase(peer);
            }
            return false;
        }
        ++open;
        return true;
    }
    // The counterpart of Admit, called by the session's destructor. The entry is erased at zero,
    // so that the map does not grow with every address that ever connected.
    void Leave(const std::string& peer) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = openByAddress.find(peer);
        if (found != openByAddress.end() && --found->second <= 0) {
            openByAddress.erase(found);
        }
    }
};

// The answer to a request the parser refused with `ec`, or nothing for a connection that is
// simply gone (closed, reset, timed out), which gets no answer.
std::optional<ApiResponse> RefusalOf(const beast::error_code& ec, std::size_t bodyLimit) {
    if (ec == http::error::body_limit) {
        return ApiError(413, ApiError::DOMAIN, 413,
                        "The request body is larger than " + std::to_string(bodyLimit) + " bytes.")
            .ToResponse();
    }
    if (ec == http::error::header_limit) {
        return ApiError(431, ApiError::DOMAIN, 431,
                        "The request line and headers are larger than " +
                            std::to_string(HEADER_LIMIT) + " bytes.")
            .ToResponse();
    }
    // bad_target serves only to name the category of the HTTP parser's errors. Two errors of that
    // category mean that the client closed, before a request or in the middle of one, and get no
    // answer; timeouts and socket errors belong to other categories.
    if (ec.category() == beast::error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message) {
        return ApiError::BadRequest("The request is not well-formed HTTP/1.1 (" + ec.message() +
                                    "); send one Content-Length or chunked encoding.")
            .ToResponse();
    }
    return std::nullopt;
}

// Cuts the query from the path: "/a/b?x=1" gives "/a/b". Without a question mark find returns
// npos, and substr then keeps the whole target. A missing Authorization header becomes an empty
// string.
ApiRequest ToApiRequest(const http::request<http::string_body>& request, const std::string& peer) {
    ApiRequest api;
    api.method = std::string(request.method_string());
    const std::string_view target = request.target();
    api.path = std::string(target.substr(0, target.find('?')));
    api.authorization = std::string(request[http::field::authorization]);
    api.body = request.body();
    api.peerAddress = peer;
    return api;
}

http::response<http::string_body> ToHttp(ApiResponse answer, unsigned version, bool keepAlive) {
    http::response<http::string_body> response{static_cast<http::status>(answer.status), version};
    response.set(http::field::server, "quorvell-server");
    response.set(http::field::content_type, answer.contentType);
    // set replaces a field of the same name, so a header of the answer overrides the two set
    // above.
    for (const auto& [name, value] : answer.headers) {
        response.set(name, value);
    }
    response.keep_alive(keepAlive);
    response.body() = std::move(answer.body);
    // Must come after the body is in place: it derives Content-Length from it, which tells the
    // client where the answer ends on a connection that stays open.
    response.prepare_payload();
    return response;
}

// One client connection: read a request, hand it to a worker, write the answer, repeat while
// the client keeps the connection alive.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    // `peer` has been admitted (Shared::Admit); the session lets it go when it ends.
    Session(Stream stream, std::shared_ptr<Shared> shared, std::string peer)
        : stream(std::move(stream)), shared(std::move(shared)), peer(std::move(peer)) {
        this->shared->metrics.ConnectionOpened();
    }
    // Runs when the last handler or queued reply lets go of the session, whatever ended the
    // connection; destroying the stream then closes the socket.
    ~Session() {
        shared->metrics.ConnectionClosed();
        shared->Leave(peer);
    }

    // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
    // the session. A handshake that fails or outlasts the idle time starts nothing more, which
    // ends the session.
    void Begin() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            beast::get_lowest_layer(stream).expires_after(shared->idle);
            stream.async_handshake(ssl::stream_base::server,
                                   [self = this->shared_from_this()](beast::error_code ec) {
                                       if (!ec) {
                                           self->Read();
                                       }
                                   });
        } else {
            Read();
        }
    }

private:
    // Waits for the next request: up to the idle time for it to begin, then the request time
    // for all of it.
    void Read() {
        // A Beast parser serves a single message, so each request gets a new one, with the limits
        // set again.
        parser.emplace();
        parser->header_limit(HEADER_LIMIT);
        parser->body_limit(shared->bodyLimit);
        if (buffer.size() > 0) {
            ReadHeader();  // the client sent the next request already
            return;
        }
        beast::get_lowest_layer(stream).expires_after(shared->idle);
        stream.async_read_some(
            buffer.prepare(4096),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t received) {
                if (ec) {
                    return;  // closed, reset or idle too long: the connection is dropped
                }
                self->buffer.commit(received);
                self->ReadHeader();
            });
    }

    void ReadHeader() {
        // This one deadline covers the headers and the body together, since OnHeader does not
        // renew it; a client sending a byte now and then cannot extend it.
        beast::get_lowest_layer(stream).expires_after(shared->request);
        http::async_read_header(
            stream, buffer, *parser,
            beast::bind_front_handler(&Session::OnHeader, this->shared_from_this()));
    }

    void OnHeader(beast::error_code ec, std::size_t) {
        if (ec) {
            Refuse(ec);
            return;
        }
        // A Transfer-Encoding that does not end in chunked leaves the body's end unknown.
        if (parser->get().count(http::field::transfer_encoding) > 0 && !parser->chunked()) {
            // 11 is Beast's form of HTTP/1.1. The connection is not kept alive, because nobody can
            // tell where a next request would begin.
            Write(
                ApiError::BadRequest("A request's Transfer-Encoding must end with chunked; or send "
                                     "Content-Length alone.")
                    .ToResponse(),
                11, false);
            return;
        }
        http::async_read(stream, buffer, *parser,
                         beast::bind_front_handler(&Session::OnRead, this->shared_from_this()));
    }

    void Refuse(const beast::error_code& ec) {
        if (auto answer = RefusalOf(ec, shared->bodyLimit)) {
            Write(std::move(*answer), 11, false);
        }
    }

    void OnRead(beast::error_code ec, std::size_t) {
        if (ec) {
            Refuse(ec);
            return;
        }
        // release() moves the message out of the parser. The version and the keep-alive wish are
        // noted here because the ApiRequest given to the worker does not carry them.
        http::request<http::string_body> request = parser->release();
        const bool keepAlive = request.keep_alive();
        const unsigned version = request.version();
        ApiRequest api = ToApiRequest(request, peer);
        if (auto answer = shared->AnswerAtOnce(api)) {
            Write(std::move(*answer), version, keepAlive);
            return;
        }
        // No read or write runs while a worker has the request, so the request deadline is lifted:
        // time spent in the queue is not the client's delay. Write sets a new deadline.
        beast::get_lowest_layer(stream).expires_never();
        shared->Enqueue({std::move(api),
                         [self = this->shared_from_this(), keepAlive, version](ApiResponse answer) {
                             // The reply is called on a worker thread, but the stream may be used
                             // only on its strand, so the write is posted there. `self` keeps the
                             // session alive across both steps.
                             net::post(
                                 self->stream.get_executor(),
                                 [self, answer = std::move(answer), keepAlive, version]() mutable {
                                     self->Write(std::move(answer), version, keepAlive);
                                 });
                         }});
    }

    void Write(ApiResponse answer, unsigned version, bool keepAlive) {
        // Kept in a member because async_write refers to it until OnWrite runs; a local would be
        // gone by then. The next request is read only after that, so one answer at a time is
        // enough.
        response = ToHttp(std::move(answer), version, keepAlive);
        beast::get_lowest_layer(stream).expires_after(shared->idle);
        http::async_write(stream, response,
                          beast::bind_front_handler(&Session::OnWrite, this->shared_from_this()));
    }

    void OnWrite(beast::error_code ec, std::size_t) {
        if (ec) {
            return;
        }
        // Refusals, written with keepAlive false, end here just like answers to clients that asked
        // to close.
        if (!response.keep_alive()) {
            Close();
            return;
        }
        Read();
    }

    void Close() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            // TLS ends with a closing message from each side; the five seconds bound the wait for
            // the client's. The empty handler is there to hold the session until then.
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(5));
            stream.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
        } else {
            beast::error_code ignored;
            // Closes only the sending side: the client sees the end of the answer, while what it
            // still sends can be read by Drain.
            stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            Linger();
        }
    }

    // Reads and drops what the client still sends, for a moment, so that closing does not
    // reset the connection before the client has read the answer.
    void Linger() {
        // Set once here and not in Drain, so that a client that keeps sending cannot stretch the
        // wait beyond LINGER.
        stream.expires_after(LINGER);
        Drain();
    }

    // Overwrites the same small buffer with each read. The loop ends, and the session with it,
    // when the client closes or the deadline passes.
    void Drain() {
        stream.async_read_some(net::buffer(discard), [self = this->shared_from_this()](
                                                         beast::error_code ec, std::size_t) {
            if (!ec) {
                self->Drain();
            }
        });
    }

    Stream stream;
    std::shared_ptr<Shared> shared;
    std::string peer;
    // Kept from one request to the next, since a read may already take in the start of the
    // following request.
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
    std::array<char, 4096> discard{};
};

// Accepts connections, each on a strand of its own.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(net::io_context& context, std::shared_ptr<Shared> shared, ssl::context* tls)
        : context(context),
          acceptor(net::make_strand(context)),
          shared(std::move(shared)),
          tls(tls) {}

    // Each step runs only while `ec` is clear, so the first failure is the one reported.
    std::uint16_t Listen(const std::string& address, std::uint16_t port) {
        beast::error_code ec;
        const net::ip::address ip = net::ip::make_address(address, ec);
        if (ec) {
            throw std::runtime_error("The listen address \"" + address +
                                     "\" is not an IP address; give one like 127.0.0.1.");
        }
        const tcp::endpoint endpoint(ip, port);
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) {
            // Takes effect only when set before bind; it lets a restarted server have its port
            // again while old connections are still in TIME_WAIT.
            acceptor.set_option(net::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            acceptor.bind(endpoint, ec);
        }
        if (!ec) {
            acceptor.listen(net::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            throw std::runtime_error("Cannot listen on " + address + ":" + std::to_string(port) +
                                     ": " + ec.message() +
                                     ". Choose another address or port with --listen.");
        }
        // Read back from the socket, because with port 0 the system picks a free one.
        return acceptor.local_endpoint().port();
    }

    // Each socket gets a new strand, so the handlers of one connection never run at the same time,
    // while different connections spread over the network threads. One accept is pending at a
    // time, and OnAccept starts the next.
    void Accept() {
        acceptor.async_accept(net::make_strand(context),
                              beast::bind_front_handler(&Listener::OnAccept, shared_from_this()));
    }

    // Stop runs outside the network threads, so the closing is posted to the acceptor's strand,
    // where OnAccept and the timer run too.
    void Close() {
        net::post(acceptor.get_executor(), [self = shared_from_this()] {
            beast::error_code ignored;
            self->acceptor.close(ignored);
            self->timer.cancel();
        });
    }

private:
    void OnAccept(beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (ec) {
            // Out of descriptors (or another passing failure): the waiting connection stays
            // queued, so accepting again at once would spin. Wait, longer each time in a row.
            pause = std::min(MAX_PAUSE, pause == std::chrono::milliseconds(0)
                                            ? std::chrono::milliseconds(10)
                                            : pause * 2);
            timer.expires_after(pause);
            timer.async_wait([self = shared_from_this()](beast::error_code waited) {
                if (!waited) {
                    self->Accept();
                }
            });
            return;
        }
        pause = std::chrono::milliseconds(0);
        beast::error_code ignored;
        // Taken before the socket is moved into a session. The port is left out, so that all
        // connections from one address share a count.
        const std::string peer = socket.remote_endpoint(ignored).address().to_string();
        if (!shared->Admit(peer)) {
            shared->metrics.ConnectionRefused();
            socket.close(ignored);
        } else {
            socket.set_option(tcp::no_delay(true), ignored);
            if (tls != nullptr) {
                std::make_shared<Session<TlsStream>>(TlsStream(std::move(socket), *tls), shared,
                                                     peer)
                    ->Begin();
            } else {
                std::make_shared<Session<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)),
                                                             shared, peer)
                    ->Begin();
            }
        }
        Accept();
    }

    // Failures in a row pause 10, 20, 40, 80, 160, 320 and 640 ms, then 1000 ms each, until a
    // successful accept resets the pause.
    static constexpr std::chrono::milliseconds MAX_PAUSE{1000};

    net::io_context& context;
    tcp::acceptor acceptor;
    // Must be declared after `acceptor`, whose strand it takes: members are initialised in the
    // order of declaration.
    net::steady_timer timer{acceptor.get_executor()};
    std::chrono::milliseconds pause{0};
    std::shared_ptr<Shared> shared;
    // Null for plain HTTP.
    ssl::context* tls;
};

}  // namespace

// The listener's acceptor and timer need `context`, which is declared before the listener and
// therefore destroyed after it.
struct HttpServer::Impl {
    Settings settings;
    Handler handler;
    Batching batching;
    Shortcut shortcut;
    ServerMetrics& metrics;
    net::io_context context;
    std::optional<ssl::context> tls;
    std::unique_ptr<net::thread_pool> workers;
    std::shared_ptr<Shared> shared;  // outlives the workers, which reach it
    std::shared_ptr<Listener> listener;
    std::vector<std::thread> threads;
};

// Only stores what it is given; Start opens the port and the threads. Impl is filled in the order
// of its members, the empty braces standing for `context` to `threads`, so a member added there
// needs its place here.
HttpServer::HttpServer(Settings settings, Handler handler, ServerMetrics& metrics,
                       Batching batching, Shortcut shortcut)
    : impl(new Impl{std::move(settings),
                    std::move(handler),
                    std::move(batching),
                    std::move(shortcut),
                    metrics,
                    {},
                    {},
                    {},
                    {},
                    {},
                    {}}) {}

HttpServer::~HttpServer() {
    Stop();
}

// What can be refused, the TLS files and the address, is tried before the first network thread
// starts, so a throw from there leaves no connection being served.
std::uint16_t HttpServer::Start() {
    Impl& self = *impl;
    if (!self.settings.tlsCertificate.empty() || !self.settings.tlsKey.empty()) {
        if (self.settings.tlsCertificate.empty() || self.settings.tlsKey.empty()) {
            throw std::runtime_error("TLS needs both --tls-cert and --tls-key.");
        }
        self.tls.emplace(ssl::context::tls_server);
        self.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                              ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                              ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
        beast::error_code ec;
        self.tls->use_certificate_chain_file(self.settings.tlsCertificate.string(), ec);
        if (ec) {
            throw std::runtime_error(
                "The TLS certificate \"" + self.settings.tlsCertificate.string() +
                "\" cannot be used: " + ec.message() + ". Give a PEM certificate chain.");
        }
        self.tls->use_private_key_file(self.settings.tlsKey.string(), ssl::context::pem, ec);
        if (ec) {
            throw std::runtime_error("The TLS key \"" + self.settings.tlsKey.string() +
                                     "\" cannot be used: " + ec.message() +
                                     ". Give the PEM private key of the certificate.");
        }
    }
    self.workers = std::make_unique<net::thread_pool>(
        static_cast<std::size_t>(std::max(1, self.settings.workerThreads)));
    self.shared = std::make_shared<Shared>(self.settings, self.handler, self.batching,
                                           self.shortcut, self.metrics, *self.workers);
    self.listener =
        std::make_shared<Listener>(self.context, self.shared, self.tls ? &*self.tls : nullptr);
    const std::uint16_t port = self.listener->Listen(self.settings.address, self.settings.port);
    // An accept must be pending before the threads start, because io_context::run returns as soon
    // as it finds no work.
    self.listener->Accept();
    for (int i = 0; i < std::max(1, self.settings.networkThreads); ++i) {
        self.threads.emplace_back([&context = self.context, &metrics = self.metrics] {
            // A failure escaping a completion handler is logged and the thread runs on.
            for (;;) {
                try {
                    // After an exception run() may be called again without a restart; a normal
                    // return means that the context was stopped or has no work left.
                    context.run();
                    return;
                } catch (const std::exception& failure) {
                    metrics.FailureCaught();
                    std::cerr << "quorvell-server: a connection failed: " << failure.what() << "\n";
                } catch (...) {
                    metrics.FailureCaught();
                }
            }
        });
    }
    return port;
}

// Raises the soft limit on open descriptors to the hard one, which needs no privilege: 1024 soft
// and 4096 hard become 4096. Nothing left to raise counts as success.
bool HttpServer::RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return false;
    }
    if (limit.rlim_cur >= limit.rlim_max) {
        return true;
    }
    limit.rlim_cur = limit.rlim_max;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Joins the server's threads, so it must not be called from one of them. The null checks let it
// run when Start was never called or threw halfway, and the destructor may run it a second time.
void HttpServer::Stop() {
    Impl& self = *impl;
    if (self.listener) {
        self.listener->Close();
    }
    // Stopped before the workers, so that no network thread can queue a request once the pool is
    // gone.
    self.context.stop();
    for (auto& thread : self.threads) {
        thread.join();
    }
    self.threads.clear();
    if (self.workers) {
        // stop() does not interrupt a worker inside AnswerWaiting: its loop goes on until the
        // queue is empty, and join waits for it. The replies posted meanwhile are not written, as
        // `context` is stopped.
        self.workers->stop();
        self.workers->join();
    }
    if (self.shared) {
        // Requests no worker took hold their connections: they go while the connections'
        // io_context still stands.
        std::deque<Pending> unanswered;
        {
            std::lock_guard<std::mutex> lock(self.shared->queueMutex);
            // Breaks a circle of ownership: Shared holds the queue, the queued replies hold
            // sessions, and the sessions hold Shared. The requests are destroyed after the lock is
            // released.
            unanswered.swap(self.shared->queue);
        }
    }
}

}  // namespace server
