#pragma once

/// Whether a message box is showing a flow of messages: the process-wide holder the message
/// box sets and the mission reads (no route can be started meanwhile). It lives here, below
/// both; the message box names it as MessageBox::ShowingMessages.
class MessageBoxState {
public:
    /// True while a message box is showing a flow of messages.
    static bool ShowingMessages;
};
