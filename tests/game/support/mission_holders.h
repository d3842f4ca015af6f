#pragma once

// The process-wide holders a mission reads and writes (the signed-in player, the level being
// flown, the editor flag, the published level's reference, the message box and pause flags,
// the held configuration, the time scale), put back as a fresh process has them. Every game
// fixture calls it in SetUp and TearDown, so no test sees what another one left.

#include "engine/core/time.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/mission/game_manager.h"
#include "game/mission/levels_manager.h"
#include "game/mission/pause_manager.h"
#include "game/progress/message_box.h"

namespace testing_support {

inline void ResetMissionHolders() {
    AuthManager::CurrentUser = {};
    AuthManager::CurrentUserId.clear();
    GameManager::LevelData = {};
    GameManager::FromEditor = false;
    LevelsManager::CurrentLevelRef.reset();
    MessageBox::ShowingMessages = false;
    PauseManager::GamePaused = false;
    DataManager::ForgetAppData();
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace testing_support
