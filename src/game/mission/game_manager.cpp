#include "game/mission/game_manager.h"

Quorvell::Data::LevelData GameManager::LevelData;
bool GameManager::FromEditor = false;
GameManager* GameManager::SharedInstance = nullptr;
engine::Event<> GameManager::OnLevelObjectsLoaded;
std::optional<services::DocumentReference> GameManager::CurrentLevelRef;
