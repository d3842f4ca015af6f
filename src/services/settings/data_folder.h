#pragma once

#include <filesystem>
#include <functional>

namespace services {

/// Finds the folder where the game keeps its local files (the settings store, the embedded
/// database): `$XDG_DATA_HOME/quorvell` when XDG_DATA_HOME is set to an absolute path, else
/// `~/.local/share/quorvell` (the home folder from HOME, else from the user database), else
/// `./quorvell-data` when no home folder can be found. The folder is not created here.
class DataFolder {
public:
    /// Reads an environment variable; returns nullptr when it is not set.
    using EnvironmentReader = std::function<const char*(const char* name)>;

    /// The default folder from the process environment.
    static std::filesystem::path Default();
    /// The default folder from the variables that `environment` reports (for tests).
    static std::filesystem::path Default(const EnvironmentReader& environment);
    /// The name of the game's sub-folder: "quorvell".
    static constexpr const char* kAppFolder = "quorvell";
};

}  // namespace services
