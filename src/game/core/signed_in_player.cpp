/*
 * Defines both holders, which start as a default record and an empty id.
 */
#include "game/core/signed_in_player.h"

Quorvell::Data::UserData SignedInPlayer::CurrentUser;
std::string SignedInPlayer::CurrentUserId;
