/*
 * Holds the storage of the shared registry pointer; readers test it for null.
 */
#include "game/objects/level_object_registry.h"

LevelObjectRegistry* LevelObjectRegistry::Active = nullptr;
