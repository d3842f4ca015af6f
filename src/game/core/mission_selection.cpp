/*
 * Keeps the selection without a separate "set" flag: a level equal to a default record counts as
 * none.
 */
#include "game/core/mission_selection.h"

Quorvell::Data::LevelData MissionSelection::LevelData;
bool MissionSelection::FromEditor = false;

bool MissionSelection::HasLevelData() {
    return !(LevelData == Quorvell::Data::LevelData{});
}
