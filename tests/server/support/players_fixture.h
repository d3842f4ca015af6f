#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "server/support/backend_fixture.h"

namespace server_testing {

/// A server (BackendFixture) with two signed-in players, Ann and Bob, and an administrator;
/// each fixture seeds the world they meet.
class PlayersFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        ann = SignInAnonymously();
        bob = SignInAnonymously();
        admin = SignInAdministrator();
    }

    /// Sends `method` for `path` with `body` as it stands, as `who`.
    HttpAnswer Send(const Player& who, const char* method, const std::string& path,
                    const std::string& body) {
        return Client().Send(method, path, body, who.accessToken);
    }
    /// Sends `method` for `path` with `body` as JSON (none when null), as `who`.
    HttpAnswer Send(const Player& who, const char* method, const std::string& path,
                    const nlohmann::json& body = nullptr) {
        return Send(who, method, path, body.is_null() ? std::string() : body.dump());
    }

    Player ann, bob, admin;
};

}  // namespace server_testing
