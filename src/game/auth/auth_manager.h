#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/data/user_data.h"

/// Signs the player in and holds the signed-in player's record for the whole process.
class AuthManager : public engine::Component {
public:
    /// The signed-in player's record.
    static Quorvell::Data::UserData CurrentUser;
    /// The signed-in player's id, also the id of the record's document.
    static std::string CurrentUserId;
};
