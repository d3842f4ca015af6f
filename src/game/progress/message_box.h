#pragma once

#include "engine/core/component.h"

/// The message box that carries the guided messages of the trainings. While it shows a flow
/// of messages no route can be started on the mission field.
class MessageBox : public engine::Component {
public:
    /// True while a message box is showing a flow of messages.
    static bool ShowingMessages;
};
