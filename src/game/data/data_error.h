#pragma once

#include <stdexcept>
#include <string>

namespace Quorvell::Data {

/// A JSON text or value that does not have the shape a record needs. The message names the
/// place of the fault as a path of keys ("mission.spaceship.speed: expected a number, got
/// string"), or carries the JSON parser's own message for text that is not JSON at all.
class DataError : public std::runtime_error {
public:
    /// A fault at `path` (may be empty) described by `detail`.
    DataError(std::string path, std::string detail);

    /// The path of keys and indices to the faulty value; empty for the root.
    const std::string& Path() const { return path; }
    /// The fault without the path.
    const std::string& Detail() const { return detail; }
    /// The same fault seen one level up: `key` is put in front of the path.
    DataError Prefixed(const std::string& key) const;

private:
    std::string path;
    std::string detail;
};

}  // namespace Quorvell::Data
