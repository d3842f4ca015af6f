/*
 * Turns the `--backend` option into a working set of remote services. TakeOption pulls the address
 * out of the arguments and has CheckUrl test and normalize it; the constructor and ConfigBase rely
 * on that form, as they do not check the address again. The constructor gives one connection to
 * both the authentication service and the document store, MakeDefault publishes the two, and the
 * destructor withdraws them.
 */
#include "services/remote/remote_backend.h"

#include <cctype>
#include <utility>

namespace services {

namespace {

constexpr const char* TOKEN_FILE_PREFIX = "remote_auth_token-";

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Each value is checked as it is met, so a bad address fails the call even when a later good one
// would win. `args` is replaced only on success; a failure leaves it as it was.
std::optional<std::string> RemoteBackend::TakeOption(std::vector<std::string>& args,
                                                     std::string& error) {
    const std::string option = OPTION;
    std::string url;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == option) {
            if (i + 1 >= args.size()) {
                error = option + " needs the game server's address, as in " + option +
                        " http://127.0.0.1:8480";
                return std::nullopt;
            }
            value = args[++i];
        } else if (StartsWith(args[i], option + "=")) {
            value = args[i].substr(option.size() + 1);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        const auto checked = CheckUrl(value, error);
        if (!checked) {
            error = option + ": " + error;
            return std::nullopt;
        }
        url = *checked;
    }
    args = std::move(rest);
    return url;
}

std::optional<std::string> RemoteBackend::CheckUrl(const std::string& url, std::string& error) {
    const auto refuse = [&](const std::string& why) {
        error = "\"" + url + "\" is not a game server's address: " + why +
                " (as in http://127.0.0.1:8480)";
        return std::nullopt;
    };
    std::string rest;
    if (StartsWith(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWith(url, "https://")) {
        rest = url.substr(8);
    } else {
        return refuse("it must begin with http:// or https://");
    }
    for (const char c : url) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0 ||
            std::iscntrl(static_cast<unsigned char>(c)) != 0) {
            return refuse("it must not hold spaces");
        }
    }
    if (rest.find_first_of("?#") != std::string::npos) {
        return refuse("it must not have a query or a fragment");
    }
    const std::string authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string::npos) {
        return refuse("it must not carry a user name or password");
    }
    const size_t colon = authority.rfind(':');
    const bool bracketed = !authority.empty() && authority.front() == '[';
    // The last colon marks a port unless it belongs to a bracketed IPv6 host: an authority that
    // opens with [ and closes with ] has no port, while one ending in "]:8480" is split there.
    const bool hasPort = colon != std::string::npos && (!bracketed || authority.back() != ']');
    const std::string host = hasPort ? authority.substr(0, colon) : authority;
    if (host.empty() || host == "[]") {
        return refuse("it needs a host name");
    }
    if (hasPort) {
        const std::string port = authority.substr(colon + 1);
        // At most five digits keep std::stoi within int, and the digit test short-circuits before
        // it: 99999 gets as far as the range test and is refused there, 123456 is refused for its
        // length.
        bool digits = !port.empty() && port.size() <= 5;
        for (const char c : port) {
            digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
        }
        if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) {
            return refuse("its port must be a number from 1 to 65535");
        }
    }
    std::string normalized = url;
    while (normalized.back() == '/') {
        normalized.pop_back();
    }
    return normalized;
}

std::string RemoteBackend::HelpText() {
    return "  --backend URL      play on the game server at URL (as in http://127.0.0.1:8480):\n"
           "                     sign-in and levels come from it, and so do data.json and\n"
           "                     localization.json; without it everything stays on this\n"
           "                     computer\n";
}

std::string RemoteBackend::WithHelp(const std::string& help, const std::string& section) {
    size_t heading = help.rfind("\n" + section + "\n");
    heading = help.rfind(section + "\n", 0) == 0 ? 0 : heading;
    const size_t end =
        heading == std::string::npos ? std::string::npos : help.find("\n\n", heading + 1);
    if (end == std::string::npos) {
        return help + HelpText();
    }
    // The cut falls between the two newlines: the first still ends the section's last line, the
    // second becomes the empty line after the added ones. For "Options:\n  -h\n\nMore" `end` is
    // 13, so 14 characters go before the new lines.
    return help.substr(0, end + 1) + HelpText() + help.substr(end + 1);
}

std::string RemoteBackend::ConfigBase(const std::string& url) {
    return url + "/config";
}

std::filesystem::path RemoteBackend::TokenFileFor(const std::filesystem::path& dataFolder,
                                                  const std::string& url) {
    std::string name = url.substr(url.find("://") == std::string::npos ? 0 : url.find("://") + 3);
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-') {
            c = '-';
        }
    }
    return dataFolder / (TOKEN_FILE_PREFIX + name);
}

RemoteBackend::RemoteBackend(const std::string& url, const std::filesystem::path& dataFolder,
                             Dispatcher dispatcher, JsonTransport::Options limits) {
    RemoteConnection::Options options;
    options.baseUrl = url;
    options.tokenFile = TokenFileFor(dataFolder, url);
    options.transport = std::move(limits);
    connection = std::make_shared<RemoteConnection>(std::move(options), std::move(dispatcher));
    auth = std::make_unique<RemoteAuthService>(connection);
    documents = std::make_unique<RemoteDocumentStore>(connection);
}

// Runs before the members are destroyed, so neither default is left pointing at a dead service.
// The comparison leaves a default that was set to another instance in place.
RemoteBackend::~RemoteBackend() {
    if (AuthService::DefaultInstance() == auth.get()) {
        AuthService::SetDefaultInstance(nullptr);
    }
    if (DocumentStore::DefaultInstance() == documents.get()) {
        DocumentStore::SetDefaultInstance(nullptr);
    }
}

void RemoteBackend::MakeDefault() {
    AuthService::SetDefaultInstance(auth.get());
    DocumentStore::SetDefaultInstance(documents.get());
}

}  // namespace services
