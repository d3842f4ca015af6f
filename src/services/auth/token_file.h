#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace services {

/// The file that keeps the player signed in between starts: one session token, readable and
/// writable by the player only (mode 0600). Written atomically (a private temporary file
/// renamed over it), so a crash never leaves half a token.
class TokenFile {
public:
    /// What reading found.
    enum class ReadStatus {
        Missing,     ///< there is no file: nobody stays signed in
        Read,        ///< a well-formed token was read
        Damaged,     ///< the file does not hold a well-formed token
        Unreadable,  ///< the file exists but cannot be read
    };
    /// The outcome of Read.
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;  ///< what was found
        std::string token;                        ///< the token when `status` is Read
        std::string problem;  ///< for Damaged and Unreadable: why, with the path
    };

    /// The token file's name in the data folder: "auth_token".
    static constexpr const char* DEFAULT_FILE_NAME = "auth_token";

    /// The token file `file`.
    explicit TokenFile(std::filesystem::path file) : file(std::move(file)) {}

    /// Reads the token.
    ReadResult Read() const;
    /// Replaces the file with `token` (its folder is created if needed); throws
    /// std::runtime_error naming the file when it cannot be written.
    void Write(const std::string& token) const;
    /// Removes the file; true when no file is left (also when there was none).
    bool Remove() const;
    /// The file's path.
    const std::filesystem::path& Path() const { return file; }

private:
    std::filesystem::path file;
};

}  // namespace services
