/*
 * Turns the program's arguments into launch options, or into one message that says what is wrong
 * with them. Parse only reads text and touches no files; PreparePaths then takes the parsed
 * options and checks the paths against the disk, creating the data folder where needed. Both
 * report failure through the caller's error string and stop at the first problem. The number and
 * size readers at the top hold the rules for what counts as a valid value.
 */
#include "engine/app/command_line.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// The whole text must be a number: "60" passes, while "60x", "+60", " 60" and an empty text fail,
// as does a number too large for an int. A minus sign is accepted, so callers check the range
// themselves. The value may have been written even when this returns false, as with "60x".
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x of either case, so "540x960" gives 540 and 960, while "540x960x2" fails
// because "960x2" is not a number. Both sides may be from 1 to MAX_SIDE inclusive. The range is
// tested only once both numbers have been read, and a refused size may still have changed the
// outputs.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width >= 1 && height >= 1 && width <= CommandLine::MAX_SIDE &&
           height <= CommandLine::MAX_SIDE;
}

}  // namespace

bool CommandLine::ParseWindowSize(const std::string& text, int& width, int& height) {
    return ParseSize(text, width, height);
}

// Reading starts at the first element, so the program's own name must not be in the list. An
// option given twice keeps its last value.
std::optional<LaunchOptions> CommandLine::Parse(const std::vector<std::string>& args,
                                                std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that begin with two dashes are split, and at the first equals sign:
        // "--frames=60" becomes "--frames" and "60", and "--data-dir=a=b" keeps "a=b" as its
        // value. "-h=1" stays whole and is refused as unknown.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // A new option that takes a value must be named here and also get its own branch below;
        // the last branch there treats whatever is left as the data folder.
        bool takesValue = flag == "--frames" || flag == "--screenshot" || flag == "--data-dir" ||
                          flag == "--window";
        if (!takesValue && (flag == "--help" || flag == "-h" || flag == "--headless")) {
            // A switch with a value, such as "--headless=1", is refused rather than having the
            // value ignored.
            if (inlineValue) {
                error = flag + " takes no value";
                return std::nullopt;
            }
            (flag == "--headless" ? options.headless : options.help) = true;
            continue;
        }
        if (!takesValue) {
            error = flag.rfind("-", 0) == 0
                        ? "unknown option \"" + flag + "\""
                        : "unexpected argument \"" + flag + "\" (the game takes only options)";
            return std::nullopt;
        }
        std::string value;
        if (inlineValue) {
            // An empty inline value, as in "--frames=", counts as given: it does not fall through
            // to the next argument, and the checks below refuse it.
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Moving the index on uses up the next argument, so the loop does not read the value
            // again as an option. It is taken whatever it looks like: in "--frames --headless" the
            // second word becomes the value and fails the number check.
            value = args[++i];
        } else {
            error = flag + " needs a value";
            return std::nullopt;
        }
        if (flag == "--frames") {
            // The reader accepts 0 and negative numbers, so the lower bound is tested here.
            if (!ParseInt(value, options.frames) || options.frames < 1) {
                error =
                    "--frames needs a whole number of frames of at least 1, as in --frames 60 (got "
                    "\"" +
                    value + "\")";
                return std::nullopt;
            }
        } else if (flag == "--window") {
            if (!ParseSize(value, options.width, options.height)) {
                error = "--window needs a size WIDTHxHEIGHT in pixels, each from 1 to " +
                        std::to_string(MAX_SIDE) + ", as in --window 540x960 (got \"" + value +
                        "\")";
                return std::nullopt;
            }
        } else if (value.empty()) {
            // Only --screenshot and --data-dir get this far. An empty path has to be refused
            // because PreparePaths takes an empty string to mean that the option was not given.
            error = flag + " needs a " + (flag == "--screenshot" ? "file name" : "folder") +
                    " (got \"\")";
            return std::nullopt;
        } else {
            (flag == "--screenshot" ? options.screenshot : options.dataDir) = value;
        }
    }
    return options;
}

// The data folder shown is the one the caller passes in, but the 540x960 window and the 1/60 s
// frame time are plain text that repeats the defaults in ApplicationOptions; change them together.
std::string CommandLine::HelpText(const std::string& program, const std::string& defaultDataDir) {
    return "Usage: " + program +
           " [OPTIONS]\n"
           "\n"
           "Quorvell: press on the waiting spaceship and drag a route to the planet; the ship\n"
           "flies the arrows laid along it. Opens a portrait window; the mouse is your finger.\n"
           "\n"
           "Options:\n"
           "  -h, --help         show this text and stop\n"
           "  --window WxH       window size in pixels (default 540x960); headless, the size of\n"
           "                     the picture drawn\n"
           "  --data-dir DIR     folder for the player's settings and local store, created when\n"
           "                     missing (default " +
           defaultDataDir +
           ")\n"
           "  --headless         no window: draw offscreen with a fixed frame time of 1/60 s\n"
           "                     (tests, scripts); without --frames it runs until the game quits\n"
           "  --frames N         stop after N frames (N at least 1)\n"
           "  --screenshot FILE  when the game stops, write its last frame to FILE as a PNG\n"
           "\n"
           "A value follows its option after a space or '=' (--frames=60).\n"
           "Exit status: 0 when all went well, 1 when the game failed, 2 for a bad option.\n"
           "\n"
           "Example: " +
           program + " --headless --frames 60 --screenshot out.png\n";
}

// The data folder is handled first, so a screenshot may go into a folder this call has just made:
// "--data-dir out --screenshot out/a.png" passes even when "out" was missing.
bool CommandLine::PreparePaths(const LaunchOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    if (!options.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(options.dataDir, ec);
        // A folder that already exists is no error for create_directories. The second test covers
        // a path that is not a folder though no error was reported, and the message then says so.
        if (ec || !fs::is_directory(options.dataDir)) {
            error = "--data-dir: cannot make the folder \"" + options.dataDir + "\"" +
                    (ec ? ": " + ec.message() : std::string(": it is not a folder")) +
                    "; give a folder you can write to";
            return false;
        }
        // Creating files in a folder takes both write and search permission on it, so both are
        // asked for now instead of failing later when something is saved.
        if (access(options.dataDir.c_str(), W_OK | X_OK) != 0) {
            error = "--data-dir: the folder \"" + options.dataDir +
                    "\" cannot be written; give a folder you can write to";
            return false;
        }
    }
    if (!options.screenshot.empty()) {
        // A bare name such as "out.png" has no parent path and means the current folder, so
        // nothing is checked. For "shots/out.png" the folder "shots" must already exist, because
        // this option creates none.
        fs::path folder = fs::path(options.screenshot).parent_path();
        if (!folder.empty() && !fs::is_directory(folder)) {
            error = "--screenshot: the folder \"" + folder.string() +
                    "\" does not exist; make it first or write the picture elsewhere";
            return false;
        }
    }
    return true;
}

}  // namespace engine
