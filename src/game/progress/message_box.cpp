#include "game/progress/message_box.h"

bool MessageBox::ShowingMessages = false;
