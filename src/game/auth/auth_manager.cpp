#include "game/auth/auth_manager.h"

Quorvell::Data::UserData AuthManager::CurrentUser;
std::string AuthManager::CurrentUserId;
