// quorvell-soundgen: makes the game's sound files (16-bit mono WAV, 22050 Hz) from code, so
// they can be made again identically and changed by editing a recipe.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "recipe_book.h"

namespace {

constexpr const char* USAGE =
    "Usage: quorvell-soundgen [--only NAME]... OUTPUT_FOLDER\n"
    "       quorvell-soundgen --list\n"
    "       quorvell-soundgen --help\n"
    "\n"
    "Makes the sound files of Quorvell (16-bit mono PCM WAV, 22050 Hz) and writes them as\n"
    "NAME.wav into OUTPUT_FOLDER, which is created when missing; existing files of the same\n"
    "name are replaced. The same recipes always make the same bytes.\n"
    "\n"
    "  OUTPUT_FOLDER   where to write the files (the build writes <build>/sounds)\n"
    "  --only NAME     make only the sound NAME; repeat for several (see --list)\n"
    "  --list          print every sound's name and what it is, then stop\n"
    "  --help          print this help, then stop\n"
    "\n"
    "Exit status: 0 when every file was written, 2 for a bad argument, 1 when a file could\n"
    "not be written.\n";

// Returns the exit status so main can end with it in one statement; the message goes to stderr,
// leaving stdout for the listings.
int BadArgument(const std::string& message) {
    std::cerr << "quorvell-soundgen: " << message << "\n\n" << USAGE;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> only;
    std::string output;
    // Arguments are checked left to right before the folder is created, so a bad one leaves
    // nothing behind on disk.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Stops at once, so later arguments are not looked at, whereas an earlier bad one has
        // already ended the run with 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        }
        if (arg == "--list") {
            for (const auto& recipe : soundgen::RecipeBook::All()) {
                // Pads names to 14 characters; a longer one such as missile-explosion is not cut
                // but pushes its description right.
                std::printf("%-14s %s\n", recipe.name.c_str(), recipe.description.c_str());
            }
            return 0;
        }
        if (arg == "--only") {
            if (i + 1 >= argc) {
                return BadArgument("--only needs a sound name (see --list)");
            }
            // Takes the next argument as the name even if it starts with a dash, and steps i so
            // the loop does not read it again.
            std::string name = argv[++i];
            if (!soundgen::RecipeBook::Find(name)) {
                return BadArgument("there is no sound called \"" + name + "\" (see --list)");
            }
            only.push_back(name);
        } else if (!arg.empty() && arg[0] == '-') {
            // A folder whose name starts with a dash has to be given as ./-name.
            return BadArgument("unknown option \"" + arg + "\"");
        } else if (!output.empty()) {
            return BadArgument("give one output folder, not \"" + output + "\" and \"" + arg +
                               "\"");
        } else {
            output = arg;
        }
    }
    // Also catches an empty string given as the folder.
    if (output.empty()) {
        return BadArgument("give the folder to write the sounds to");
    }
    std::error_code ec;
    // A folder that already exists is not an error and leaves ec clear.
    std::filesystem::create_directories(output, ec);
    if (ec) {
        std::cerr << "quorvell-soundgen: cannot create the folder " << output << ": "
                  << ec.message() << "\n";
        return 1;
    }
    // Follows the book's order, not that of --only, so a name given twice is still made once.
    for (const auto& recipe : soundgen::RecipeBook::All()) {
        if (!only.empty() && std::find(only.begin(), only.end(), recipe.name) == only.end()) {
            continue;
        }
        soundgen::Wave wave = recipe.make();
        std::string path = (std::filesystem::path(output) / (recipe.name + ".wav")).string();
        std::string error;
        if (!wave.WriteWav(path, error)) {
            std::cerr << "quorvell-soundgen: " << error << "\n";
            // Ends at the first failure: files already written stay and the remaining sounds are
            // not made.
            return 1;
        }
        std::printf("%-14s %5.2f s  %s\n", recipe.name.c_str(), wave.Seconds(), path.c_str());
    }
    return 0;
}
