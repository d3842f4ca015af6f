/*
 * Checks a level's recorded landing by running it in a child process and turning the way that
 * process ends into either nothing or a sentence saying why the landing was refused. Refusal does
 * this in a fixed order: shape check, temporary files, argument and environment arrays, fork, a
 * timed wait, then the reading of the exit code. The level goes out through one temporary file,
 * and the answer comes back through the exit code, a report file and a captured error stream.
 * Calls share nothing but the runner path, the content folder and the limits.
 */
#include "services/docdb/replay_process_verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

extern char** environ;

namespace services {

namespace {

// These codes must match what the runner returns: 3 sends Refusal to the report file for a reason,
// 2 to the first line of the error file.
constexpr int EXIT_NO_LANDING = 3;
constexpr int EXIT_BAD_INPUT = 2;
constexpr const char* RUNNER_NAME = "quorvell-sim";

// A fresh file in the temporary folder, removed with the object.
class TemporaryFile {
public:
    // mkstemps overwrites the six X's in place, so it needs a writable, null-terminated copy of
    // the pattern. The suffix length tells it where the X's end: ".json" gives 5. On failure the
    // path stays empty, which is what Made reports.
    explicit TemporaryFile(const std::string& suffix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("quorvell-proof-XXXXXX" + suffix)).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
        if (fd >= 0) {
            ::close(fd);
            path = name.data();
        }
    }
    ~TemporaryFile() {
        if (!path.empty()) {
            // The error_code overload keeps a failed removal from throwing out of a destructor.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
    // A copy would remove the same file a second time, perhaps while the other object still uses
    // it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool Made() const { return !path.empty(); }
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first line of the runner's complaint, without its program name and the temporary
// file's name.
std::string FirstLine(const std::string& text, const std::string& levelFile) {
    std::string line = text.substr(0, text.find('\n'));
    // Each prefix is cut only at the start of the line, so the program name has to go before the
    // file name. "quorvell-sim: /tmp/quorvell-proof-aB3xY9.json: bad proof" becomes "bad proof".
    for (const std::string& prefix : {std::string(RUNNER_NAME) + ": ", levelFile + ": "}) {
        if (line.rfind(prefix, 0) == 0) {
            line.erase(0, prefix.size());
        }
    }
    return line.substr(0, 300);
}

}  // namespace

ReplayProcessVerifier::ReplayProcessVerifier(std::filesystem::path runner,
                                             std::filesystem::path contentDir, Limits limits)
    : runner(std::move(runner)), contentDir(std::move(contentDir)), limits(limits) {}

std::filesystem::path ReplayProcessVerifier::RunnerBeside(const std::filesystem::path& self) {
    // For a bare file name the parent path is empty and the result is relative; execve then
    // resolves it against the working directory, since it does not search PATH.
    return self.parent_path() / RUNNER_NAME;
}

std::optional<std::string> ReplayProcessVerifier::Refusal(const nlohmann::json& level) {
    // The order matters: indexing a const JSON object with a missing key is undefined, so contains
    // is asked first.
    if (!level.is_object() || !level.contains("proof") || !level["proof"].is_object()) {
        return "The level holds no recorded landing (\"proof\").";
    }
    // All three files live until Refusal returns, and their destructors remove them on each return
    // path.
    TemporaryFile levelFile(".json");
    TemporaryFile reportFile(".json");
    TemporaryFile errorFile(".txt");
    if (!levelFile.Made() || !reportFile.Made() || !errorFile.Made()) {
        return "The recorded flight could not be replayed: no temporary file could be made.";
    }
    {
        // The end of this block flushes and closes the stream before the fork, so that the runner
        // does not find a half-written level.
        std::ofstream out(levelFile.Path(), std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 is replaced here; the default handler would throw instead.
        out << level.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!out) {
            return "The recorded flight could not be replayed: the level could not be written.";
        }
    }
    // Everything the child needs is made before it exists: between fork and exec it only
    // makes calls that are safe in a copy of a threaded process.
    std::vector<std::string> args = {runner.string(), "--level",  levelFile.Path(),
                                     "--replay",      "--report", reportFile.Path()};
    if (!contentDir.empty()) {
        args.push_back("--content");
        args.push_back(contentDir.string());
    }
    // The pointers refer to the strings inside args, so args must not change from here on. execve
    // needs the closing null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Inherited SDL_ variables are dropped below, so these two dummy drivers are the only SDL
    // settings the runner sees.
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "SDL_", 4) != 0) {
            environment.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    // Passing the soft limit raises SIGXCPU, and the hard limit one second later kills a process
    // that survives it: 5 CPU seconds give limits of 5 and 6.
    const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                     static_cast<rlim_t>(limits.cpuSeconds + 1)};
    const rlimit memory{static_cast<rlim_t>(limits.memoryBytes),
                        static_cast<rlim_t>(limits.memoryBytes)};
    const std::string errorPath = errorFile.Path();

    const pid_t child = ::fork();
    if (child < 0) {
        return "The recorded flight could not be replayed: no process could be started.";
    }
    if (child == 0) {
        ::setrlimit(RLIMIT_CPU, &cpu);
        // Zero means no cap; applied as a real limit it would leave the runner no address space.
        if (memory.rlim_cur > 0) {
            ::setrlimit(RLIMIT_AS, &memory);
        }
        const int nothing = ::open("/dev/null", O_RDWR);
        // The file already exists from mkstemps, so no O_CREAT is needed. It becomes the child's
        // stderr, which FirstLine quotes later.
        const int errors = ::open(errorPath.c_str(), O_WRONLY | O_TRUNC);
        if (nothing >= 0) {
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
        }
        if (errors >= 0) {
            ::dup2(errors, STDERR_FILENO);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // The steady clock keeps the deadline independent of changes to the system time.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
    int status = 0;
    // WNOHANG lets the loop watch the deadline between checks 5 ms apart. After a kill, the
    // blocking waitpid collects the child so that no zombie remains.
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0) {
            return "The recorded flight could not be replayed: the replay was lost.";
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return "The recorded flight took too long to replay.";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status)) {
        // The wall-clock kill has already returned above, so these signals stand for the CPU
        // limit: SIGXCPU at the soft one, SIGKILL at the hard one.
        return WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL
                   ? "The recorded flight took too long to replay."
                   : "The recorded flight could not be replayed.";
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0) {
        return std::nullopt;
    }
    if (code == EXIT_NO_LANDING) {
        // With exceptions turned off, unreadable text gives a discarded value that is not an
        // object, and the general sentence below is used.
        const nlohmann::json report =
            nlohmann::json::parse(ReadAll(reportFile.Path()), nullptr, false);
        if (report.is_object() && report.contains("replay") && report["replay"].is_object() &&
            report["replay"].value("reason", std::string()).size() > 0) {
            return report["replay"]["reason"].get<std::string>();
        }
        return "The recorded flight ends without a landing.";
    }
    if (code == EXIT_BAD_INPUT) {
        return "The recorded flight could not be read: " +
               FirstLine(ReadAll(errorFile.Path()), levelFile.Path());
    }
    // The child exits with 127 when execve returns, which it does only on failure.
    if (code == 127) {
        return "The recorded flight could not be replayed: the game's runner " + runner.string() +
               " could not be started.";
    }
    return "The recorded flight could not be replayed: " +
           FirstLine(ReadAll(errorFile.Path()), levelFile.Path());
}

}  // namespace services
