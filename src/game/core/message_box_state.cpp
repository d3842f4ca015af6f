/*
 * Defines the process-wide flag, which starts false, before any flow shows.
 */
#include "game/core/message_box_state.h"

bool MessageBoxState::ShowingMessages = false;
