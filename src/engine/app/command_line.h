#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the game was started with.
struct LaunchOptions {
    bool help = false;       ///< --help: show the usage and stop
    bool headless = false;   ///< --headless: no window, fixed frame time
    int frames = 0;          ///< --frames N: stop after N frames; 0 runs until the game quits
    std::string screenshot;  ///< --screenshot FILE: PNG of the last frame ("" = none)
    std::string dataDir;     ///< --data-dir DIR: the player's local files ("" = the default)
    int width = 540;         ///< --window WxH: width in pixels
    int height = 960;        ///< --window WxH: height in pixels
};

/// The game's command line: parsing with messages that name the flag and what it expects,
/// the usage text, and the checks of the paths given.
class CommandLine {
public:
    /// Largest window side accepted, pixels.
    static constexpr int MAX_SIDE = 16384;
    /// Reads a window size "WxH" (each side 1..MAX_SIDE); false when it is not one.
    static bool ParseWindowSize(const std::string& text, int& width, int& height);

    /// Parses the arguments after the program name. On a bad flag or value returns nothing
    /// and sets `error` to a message naming the flag and what it expects.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args,
                                              std::string& error);
    /// The usage text; `defaultDataDir` is shown as the default of --data-dir.
    static std::string HelpText(const std::string& program, const std::string& defaultDataDir);
    /// Creates the data folder when missing and checks that it can be written, and checks
    /// that the screenshot's folder exists; false with a message naming the flag otherwise.
    static bool PreparePaths(const LaunchOptions& options, std::string& error);
};

}  // namespace engine
