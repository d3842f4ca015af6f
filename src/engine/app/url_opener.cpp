/*
 * Checks a link against a list of schemes, then starts the handler through two forks and finds out
 * whether the start worked. The answer comes over a pipe: an errno value means a fork or exec
 * failed, and end of file without data means the handler is running on its own.
 */
#include "engine/app/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/debug.h"

namespace engine {

namespace {

constexpr std::array<const char*, 3> ALLOWED_SCHEMES{"http://", "https://", "mailto:"};

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // The length test comes first because std::equal reads as many characters of `text` as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    for (const char* scheme : ALLOWED_SCHEMES) {
        std::string prefix(scheme);
        if (StartsWithNoCase(url, prefix) && url.size() > prefix.size()) {
            return true;
        }
    }
    return false;
}

bool UrlOpener::Open(const std::string& url, const std::string& program) {
    if (!IsAllowed(url)) {
        Debug::LogError("not opening \"" + url +
                        "\": only http, https and mailto links are opened");
        return false;
    }
    int report[2];
    // Close-on-exec makes a successful exec shut the handler's write end. Without it, the read
    // below would wait until the handler itself exits.
    if (pipe2(report, O_CLOEXEC) != 0) {
        Debug::LogError(std::string("cannot open the link: ") + std::strerror(errno));
        return false;
    }
    // execvp takes pointers to non-const characters, hence the copies. They are made before the
    // fork, so the child has no memory to allocate.
    std::string file = program;
    std::string argument = url;
    char* argv[] = {file.data(), argument.data(), nullptr};
    pid_t child = fork();
    if (child == 0) {
        // The child starts the handler in a grandchild and ends at once, so that the handler
        // is not left as a zombie of the game. A failed exec reports its errno on the pipe.
        close(report[0]);
        pid_t handler = fork();
        if (handler == 0) {
            execvp(argv[0], argv);
            int failure = errno;
            ssize_t written = write(report[1], &failure, sizeof failure);
            (void)written;
            // _exit skips the exit handlers and stream buffers inherited from the game, which must
            // not run or be flushed a second time.
            _exit(127);
        }
        if (handler < 0) {
            int failure = errno;
            ssize_t written = write(report[1], &failure, sizeof failure);
            (void)written;
        }
        _exit(0);
    }
    // The parent's own write end has to go too, or the read would never see end of file.
    close(report[1]);
    if (child < 0) {
        int failure = errno;
        close(report[0]);
        Debug::LogError(std::string("cannot open the link: ") + std::strerror(failure));
        return false;
    }
    int status = 0;
    // Collects the short-lived first child, and tries again when a signal interrupts the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // Bytes arrive only on failure, for example ENOENT when the program is not on PATH.
    if (got > 0) {
        Debug::LogError("cannot open the link with " + program + ": " + std::strerror(failure) +
                        " (is xdg-utils installed?)");
        return false;
    }
    return true;
}

}  // namespace engine
