/*
 * Reads a whole file into a string in binary mode, so line ends arrive as they are stored.
 */
#include "game/sim/script_file.h"

#include <fstream>
#include <sstream>

std::string ScriptFile::Read(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("the " + what + " " + path + " cannot be read");
    }
    std::ostringstream body;
    body << in.rdbuf();
    return body.str();
}
