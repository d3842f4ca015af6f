#pragma once

#include <stdexcept>
#include <string>

namespace services {

/// A settings file that could not be written (folder not creatable, disk full, no permission).
/// The message names the file and the system's reason.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace services
