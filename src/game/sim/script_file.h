#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// Reading a runner's script file (pointer scripts, editor scripts): the whole file as text,
/// handed to the script's parser, its errors named after the file.
class ScriptFile {
public:
    /// The text of the file at `path`; throws std::runtime_error "the <what> <path> cannot be
    /// read" when it cannot be opened.
    static std::string Read(const std::string& path, const std::string& what);

    /// `parse` of the file's text; a parse error is thrown again with the path in front.
    template <class Parse>
    static auto Load(const std::string& path, const std::string& what, Parse parse) {
        const std::string text = Read(path, what);
        try {
            return parse(std::string_view(text));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(path + ": " + e.what());
        }
    }
};
