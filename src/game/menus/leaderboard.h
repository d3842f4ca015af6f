#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "services/docdb/document_store.h"
#include "services/docdb/query.h"

/// The leaderboard: up to 100 players who did not sign in anonymously, by medals, highest
/// first, one row each, ranked from 1, the signed-in player's own row marked. The query runs
/// when the screen is created, with a busy indicator until it has come back.
class Leaderboard : public engine::Component {
public:
    /// The most players listed.
    static constexpr int LIMIT = 100;
    /// The field filtered on: the sign-in method, anonymous players left out.
    static constexpr const char* EQUAL_TO = "signInMethod";
    /// The field ranked by.
    static constexpr const char* ORDER_BY = "medalsTotal";

    /// Scene setting: the container of the rows.
    engine::Transform* usersWrapper = nullptr;
    /// Scene setting: one row, carrying a UserBox.
    engine::Template userBoxTemplate;
    /// Scene setting: the busy indicator, hidden once the query has come back.
    engine::Handle<engine::GameObject> loader;
    /// Scene setting: shown when nobody is listed (or the list could not be read); may be empty.
    engine::Handle<engine::GameObject> emptyNote;
    /// The database, the default instance, taken on first use.
    services::DocumentStore* db = nullptr;

    /// The leaderboard's query on `collection` of `store`: every player whose sign-in method
    /// is not anonymous, by medals, highest first, at most LIMIT.
    static services::Query BoardQuery(services::DocumentStore& store,
                                      const std::string& collection);
    /// Runs the query on `collection` and makes one row per player found; `onUsersLoaded` runs
    /// when at least one came back. The loader is hidden in every case.
    void GetUsers(const std::string& collection, std::function<void()> onUsersLoaded = {});

    void Awake() override;

private:
    void Finish(bool anyone);
};
