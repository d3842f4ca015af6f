/*
 * Keeps one session token in a file, using POSIX calls for control over modes, flushing and
 * renaming. Read reports problems as a status with a text for the player, while Write throws. Both
 * take the system's reason from errno, which has to be copied before another call can change it.
 * SessionToken::Hash decides whether the text read is a token.
 */
#include "services/auth/token_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "services/auth/session_token.h"

namespace services {

namespace {

std::string SystemReason() {
    return std::strerror(errno);
}

TokenFile::ReadResult Unreadable(const std::filesystem::path& file, const std::string& reason) {
    TokenFile::ReadResult result;
    result.status = TokenFile::ReadStatus::Unreadable;
    result.problem = "The sign-in file \"" + file.string() + "\" cannot be read (" + reason +
                     "); signing in is needed again.";
    return result;
}

std::runtime_error WriteFailure(const std::filesystem::path& file, const std::string& reason) {
    return std::runtime_error("Could not write the sign-in file \"" + file.string() +
                              "\": " + reason + ". Check that the data folder can be written.");
}

}  // namespace

TokenFile::ReadResult TokenFile::Read() const {
    ReadResult result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file is the normal state of a signed-out player, so the default result, Missing, goes
        // back without a problem text.
        if (errno == ENOENT) {
            return result;
        }
        return Unreadable(file, SystemReason());
    }
    std::string text;
    char buffer[256];
    bool failed = false;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            failed = count < 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(count));
        // Five full reads of 256 bytes make 1280, so the loop ends there; the text then fails the
        // token check below and counts as Damaged.
        if (text.size() > 1024) {
            break;  // far longer than any token: damaged
        }
    }
    // Taken before close, which may overwrite errno.
    const std::string reason = failed ? SystemReason() : "";
    ::close(fd);
    if (failed) {
        return Unreadable(file, reason);
    }
    // Write ends the token with a newline, which the strict check below would reject.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    // Only the check matters here; the hash itself is discarded.
    if (!SessionToken::Hash(text)) {
        result.status = ReadStatus::Damaged;
        result.problem =
            "The sign-in file \"" + file.string() + "\" is damaged; signing in is needed again.";
        return result;
    }
    result.status = ReadStatus::Read;
    result.token = std::move(text);
    return result;
}

void TokenFile::Write(const std::string& token) const {
    std::error_code ec;
    if (file.has_parent_path()) {
        // An error here is not reported by itself: without the folder, the open below fails and
        // gives the reason.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const std::filesystem::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL refuses a name that already exists, links included, so the token goes into a file
    // made by this call; that is why a leftover from an earlier run is unlinked first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw WriteFailure(file, SystemReason());
    }
    const std::string text = token + "\n";
    // The umask can take bits away from the mode given to open, so fchmod sets it exactly. The
    // fsync comes before the rename, so that the new name does not reach the disk ahead of its
    // contents.
    bool written = ::fchmod(fd, 0600) == 0 &&
                   ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                   ::fsync(fd) == 0;
    std::string reason = written ? "" : SystemReason();
    ::close(fd);
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        written = false;
        reason = SystemReason();
    }
    if (!written) {
        ::unlink(temporary.c_str());
        throw WriteFailure(file, reason);
    }
}

bool TokenFile::Remove() const {
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

}  // namespace services
