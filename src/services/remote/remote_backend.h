#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/common/dispatcher.h"
#include "services/remote/remote_auth_service.h"
#include "services/remote/remote_connection.h"
#include "services/remote/remote_document_store.h"

namespace services {

/// The game's services on a game server, chosen with `--backend URL`: one connection shared by
/// the remote authentication service and the remote document store, the sign-in kept in a
/// token file of the data folder for that server, and the server's own configuration files.
/// Also the option's parsing and help, for every executable that takes it.
class RemoteBackend {
public:
    /// The command-line option: "--backend".
    static constexpr const char* OPTION = "--backend";

    /// Takes `--backend URL` or `--backend=URL` out of `args` (the last one given wins) and
    /// returns the server's address checked and without a trailing slash, or "" when the option
    /// is not given. Returns nothing with `error` set when its value is missing or not an
    /// address of a game server.
    static std::optional<std::string> TakeOption(std::vector<std::string>& args,
                                                 std::string& error);
    /// `url` checked (http or https, a host, an optional port and path, no user name, query or
    /// fragment) and without a trailing slash; nothing with `error` saying what is wrong.
    static std::optional<std::string> CheckUrl(const std::string& url, std::string& error);
    /// The lines that --help shows for the option.
    static std::string HelpText();
    /// `help` (a usage text) with the option's lines added at the end of its `section` (the
    /// lines after the heading `section` up to the first empty line), or at the end of the
    /// text when it has no such heading.
    static std::string WithHelp(const std::string& help, const std::string& section = "Options:");
    /// The folder address of the server's configuration files (`data.json` and
    /// `localization.json`): `url` + "/config".
    static std::string ConfigBase(const std::string& url);
    /// The token file that keeps the sign-in to the server `url` in `dataFolder`: one per
    /// server, so a refresh token never goes to a server that did not give it.
    static std::filesystem::path TokenFileFor(const std::filesystem::path& dataFolder,
                                              const std::string& url);

    /// The services of the server at `url` (as CheckUrl returns it), keeping the sign-in in
    /// `dataFolder`, delivering through `dispatcher`. It starts renewing the kept sign-in.
    RemoteBackend(const std::string& url, const std::filesystem::path& dataFolder,
                  Dispatcher dispatcher = {}, JsonTransport::Options limits = {});
    /// Clears the default instances that are this backend's.
    ~RemoteBackend();
    RemoteBackend(const RemoteBackend&) = delete;
    RemoteBackend& operator=(const RemoteBackend&) = delete;

    /// Makes this backend's services the default instances the game takes.
    void MakeDefault();
    /// The authentication service.
    RemoteAuthService& Auth() { return *auth; }
    /// The document store.
    RemoteDocumentStore& Documents() { return *documents; }
    /// The shared connection.
    RemoteConnection& Connection() { return *connection; }

private:
    std::shared_ptr<RemoteConnection> connection;
    std::unique_ptr<RemoteAuthService> auth;
    std::unique_ptr<RemoteDocumentStore> documents;
};

}  // namespace services
