/*
 * Takes --config-url out of the command line and leaves the other arguments, in their order, for
 * the next parser. Extract starts from the bundled address and lets each accepted value replace
 * it, so the last one wins. The help text asks the same function for the default, so the two
 * agree.
 */
#include "game_options.h"

#include <string_view>

#include "services/common/bundled_files.h"

namespace {

constexpr std::string_view CONFIG_URL = "--config-url";

bool IsSupportedAddress(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://", "file://"}) {
        if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string GameOptions::BundledConfigUrl() {
    return "file://" + services::BundledFiles::ContentDir().string();
}

std::optional<GameOptions> GameOptions::Extract(std::vector<std::string>& args,
                                                std::string& error) {
    GameOptions options;
    options.configUrl = BundledConfigUrl();
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg == CONFIG_URL) {
            if (i + 1 >= args.size()) {
                error =
                    "--config-url needs an address: http://, https:// or file:// followed by "
                    "the folder that serves data.json and localization.json";
                return std::nullopt;
            }
            // The next argument is taken whatever it is, so "--config-url --help" fails the
            // address check and does not show the help.
            value = args[++i];
        } else if (arg.rfind(std::string(CONFIG_URL) + "=", 0) == 0) {
            // The name has 12 characters, so the value starts at index 13, after the equals sign.
            value = arg.substr(CONFIG_URL.size() + 1);
        } else {
            rest.push_back(arg);
            continue;
        }
        if (!IsSupportedAddress(value)) {
            error = "--config-url: \"" + value +
                    "\" is not an address the game can download from; give one that starts with "
                    "http://, https:// or file://";
            return std::nullopt;
        }
        options.configUrl = value;
    }
    // The caller's arguments change only here, so they are still complete after an error.
    args = std::move(rest);
    return options;
}

std::string GameOptions::HelpText() {
    return "Game options:\n"
           "  --config-url BASE  where the game downloads its configuration at start: the\n"
           "                     folder address (http://, https:// or file://) serving\n"
           "                     data.json and localization.json (default " +
           BundledConfigUrl() +
           ")\n"
           "\n"
           "The player's record, account and sign-in are kept in the data folder; delete it to\n"
           "start as a new player. The game's content (sprites, levels) is read from\n" +
           services::BundledFiles::ContentDir().string() + " and its sounds from\n" +
           services::BundledFiles::SoundsDir().string() + ".\n";
}
