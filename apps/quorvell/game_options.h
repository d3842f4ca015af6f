#pragma once

#include <optional>
#include <string>
#include <vector>

/// The game's own command-line options, taken out of the arguments before the engine reads
/// the rest.
struct GameOptions {
    /// --config-url BASE: the folder address serving data.json and localization.json.
    std::string configUrl;

    /// The address of the configuration that ships with the game (a file:// address).
    static std::string BundledConfigUrl();
    /// Takes the game's options out of `args` (leaving the engine's); nothing, with `error`
    /// naming the option and what it expects, for a bad one.
    static std::optional<GameOptions> Extract(std::vector<std::string>& args, std::string& error);
    /// The help lines of the game's options.
    static std::string HelpText();
};
