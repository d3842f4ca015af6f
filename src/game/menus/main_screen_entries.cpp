/*
 * Defines the builders empty, so each entry starts out unset.
 */
#include "game/menus/main_screen_entries.h"

MainScreenEntries::Builder MainScreenEntries::Shop;
MainScreenEntries::Builder MainScreenEntries::Editor;
MainScreenEntries::Builder MainScreenEntries::OwnLevels;
