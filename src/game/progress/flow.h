#pragma once

#include <string>
#include <vector>

/// One flow of guided messages: the texts shown one after another and the cursor on the next
/// one. The texts start as translation keys and are replaced by their translations when the
/// flows are loaded; `Keys` keeps the keys they came from.
struct Flow {
    /// The texts, in display order.
    std::vector<std::string> Messages;
    /// The key each text came from, by position (empty for texts set directly).
    std::vector<std::string> Keys;
    /// The next message to show.
    int MessageIndex = 0;

    /// True when every message has been shown (`MessageIndex` at or past the end).
    bool IsLastMessage() const;
    /// The message at `MessageIndex`; "" past the end.
    const std::string& GetCurrentMessage() const;
    /// The key of the message at `MessageIndex`: its key when known, else its text.
    const std::string& GetCurrentKey() const;
};
