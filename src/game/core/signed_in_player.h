#pragma once

#include <string>

#include "game/data/user_data.h"

/// The signed-in player: the process-wide holders that sign-in sets and the storage and
/// economy operations, the texts and the mission read. They live here, below the subsystems
/// that use them; sign-in names them as AuthManager::CurrentUser and AuthManager::CurrentUserId.
class SignedInPlayer {
public:
    /// The signed-in player's record.
    static Quorvell::Data::UserData CurrentUser;
    /// The signed-in player's id, also the id of the record's document.
    static std::string CurrentUserId;
};
