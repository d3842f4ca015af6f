// quorvell-server: the Quorvell backend. See --help and docs/server-api.md.

#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "server/backend_server.h"
#include "server/http_server.h"
#include "server/server_options.h"
#include "services/docdb/replay_process_verifier.h"

// Each stage depends on the one before it. The signals are blocked before the backend starts its
// threads, and the verifier is made before the backend because it is passed to the constructor.
// Status 2 means options or a runner that cannot be used, 1 an exception while the backend is
// built, started or stopped, and 0 help or a normal stop.
int main(int argc, char** argv) {
    server::ServerOptions options;
    try {
        options = server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "quorvell-server: " << error.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << server::ServerOptions::HelpText();
        return 0;
    }
    // A failure here is only a warning and startup goes on.
    if (!server::HttpServer::RaiseDescriptorLimit()) {
        std::cerr << "quorvell-server: cannot raise the descriptor limit; serving with the "
                     "soft limit\n";
    }
    // The threads started below inherit this mask, so only the wait below takes the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A signal that arrives while the backend is still starting stays pending, and the sigwait
    // below then returns at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGINT, SIG_DFL);  // a shell starts background jobs with SIGINT ignored
    std::signal(SIGTERM, SIG_DFL);
    // Published levels are proven winnable by the game's own runner, in a process of its own:
    // the server's core knows only the verifier's interface.
    std::shared_ptr<services::LevelProofVerifier> proofs;
    // "none" leaves the verifier null, an empty value picks the runner beside this executable, and
    // other text is used as the path itself.
    if (options.proofRunner != "none") {
        std::error_code ignored;
        const std::filesystem::path runner =
            options.proofRunner.empty()
                ? services::ReplayProcessVerifier::RunnerBeside(
                      std::filesystem::read_symlink("/proc/self/exe", ignored))
                : std::filesystem::path(options.proofRunner);
        if (!std::filesystem::exists(runner)) {
            std::cerr << "quorvell-server: the level replay runner " << runner.string()
                      << " is missing; give --proof-runner PATH (or none to take levels "
                         "unproven)\n";
            return 2;
        }
        services::ReplayLimits limits;
        // 2ULL << 30 is 2,147,483,648 bytes, or 2 GiB. The ULL suffix matters, because the same
        // shift on a 32-bit int would overflow.
        limits.memoryBytes = 2ULL << 30;
        proofs =
            std::make_shared<services::ReplayProcessVerifier>(runner, options.configDir, limits);
    }
    try {
        server::BackendServer backend(options, {}, proofs);
        const std::uint16_t port = backend.Start();
        const auto& imported = backend.Imported();
        if (!imported.skipped && imported.published + imported.training > 0) {
            std::cout << "quorvell-server: imported " << imported.published
                      << " bundled levels and " << imported.training
                      << " training levels into the empty store\n";
        }
        // The port comes from Start, not from the options. std::endl flushes the line before the
        // wait, so a program reading a pipe sees it straight away.
        std::cout << "quorvell-server: serving " << options.store.Describe() << " on "
                  << (options.tlsCertificate.empty() ? "http://" : "https://") << options.address
                  << ":" << port << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
        std::cout << "quorvell-server: stopping" << std::endl;
        backend.Stop();
    } catch (const std::exception& error) {
        std::cerr << "quorvell-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
