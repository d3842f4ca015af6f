#pragma once

#include <string>

namespace engine {
class Dropdown;
}

/// Operations on drop-down lists by an option's text (the lists of parents and switch targets
/// follow the objects placed).
class ExtensionMethods {
public:
    /// Adds an option `label` at the end, unless one with that text exists and `duplicates` is
    /// false.
    static void AddByLabel(engine::Dropdown& dropdown, const std::string& label,
                           bool duplicates = false);
    /// Removes the first option whose text is `label` (nothing when there is none). The
    /// selected option stays selected; when it is the one removed, option 0 is selected first.
    static void RemoveByLabel(engine::Dropdown& dropdown, const std::string& label);
};
