/*
 * Reads the ranked players from the document store and turns each readable record into a row.
 * Awake starts GetUsers, which takes its query from BoardQuery and handles the result in a
 * callback that may run after the screen is gone. Each outcome reached while the screen exists
 * goes through Finish, which swaps the loader for the rows or for the empty note.
 */
#include "game/menus/leaderboard.h"

#include <exception>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "game/core/const.h"
#include "game/data/user_data.h"
#include "game/menus/user_box.h"
#include "services/docdb/query_snapshot.h"

void Leaderboard::Awake() {
    GetUsers("users");
}

services::Query Leaderboard::BoardQuery(services::DocumentStore& store,
                                        const std::string& collection) {
    // Ranked by medals alone: every player who signed in with an account competes on the same
    // list, whichever way they sign in.
    return store.Collection(collection)
        .WhereNotEqualTo(EQUAL_TO,
                         std::string(Const::SignInMethodName(Const::SignInMethods::anonymous)))
        .OrderByDescending(ORDER_BY)
        .Limit(LIMIT);
}

void Leaderboard::GetUsers(const std::string& collection, std::function<void()> onUsersLoaded) {
    if (db == nullptr) {
        db = services::DocumentStore::DefaultInstance();
    }
    if (db == nullptr) {
        // Without a store there is nothing to wait for: the loader goes, the note shows, and
        // onUsersLoaded is not called.
        Finish(false);
        return;
    }
    engine::Handle<Leaderboard> self(this);
    BoardQuery(*db, collection)
        .Get([self, onUsersLoaded = std::move(onUsersLoaded)](
                 const services::ServiceResultOf<services::QuerySnapshot>& result) {
            Leaderboard* board = self.Get();
            if (board == nullptr) {
                return;
            }
            if (!result.IsSucceeded()) {
                engine::Debug::LogError("The leaderboard could not be read: " +
                                        result.Error().FullText());
                board->Finish(false);
                return;
            }
            // Counts the rows made, not the documents read, so a skipped record leaves no gap. If
            // the second of three records cannot be parsed, the first gets index 0 and the third
            // gets index 1.
            int index = 0;
            for (const services::DocumentSnapshot& document : result.Value()) {
                Quorvell::Data::UserData user;
                try {
                    user = Quorvell::Data::UserData::FromJson(document.Data());
                } catch (const std::exception& e) {
                    engine::Debug::LogWarning("Leaderboard: the record " + document.Id() +
                                              " is no player record: " + e.what());
                    // One malformed record costs only its own row.
                    continue;
                }
                // With no container or template the index stays 0, so Finish(false) below shows
                // the empty note even though records came back.
                if (board->usersWrapper == nullptr || !board->userBoxTemplate.Valid()) {
                    continue;
                }
                engine::GameObject* row = board->userBoxTemplate.Instantiate(
                    board->GetGameObject().GetScene(), &board->usersWrapper->GetGameObject());
                if (auto* box = row->GetComponent<UserBox>()) {
                    box->Initialize(index, user, document.Id());
                }
                ++index;
            }
            // Finish runs first, so the loader is already hidden when onUsersLoaded is called.
            board->Finish(index > 0);
            if (index > 0 && onUsersLoaded) {
                onUsersLoaded();
            }
        });
}

void Leaderboard::Finish(bool anyone) {
    if (engine::GameObject* busy = loader.Get()) {
        busy->SetActive(false);
    }
    if (engine::GameObject* note = emptyNote.Get()) {
        note->SetActive(!anyone);
    }
}
