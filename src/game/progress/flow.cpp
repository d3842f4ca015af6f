/*
 * Reads the text or key at the cursor and checks the range before indexing.
 */
#include "game/progress/flow.h"

namespace {

// Lives as long as the program, so the getters can return a reference to it.
const std::string NONE;

}  // namespace

bool Flow::IsLastMessage() const {
    return MessageIndex >= static_cast<int>(Messages.size());
}

const std::string& Flow::GetCurrentMessage() const {
    if (MessageIndex < 0 || IsLastMessage()) {
        return NONE;
    }
    return Messages[static_cast<size_t>(MessageIndex)];
}

const std::string& Flow::GetCurrentKey() const {
    const auto index = static_cast<size_t>(MessageIndex);
    if (MessageIndex >= 0 && index < Keys.size() && !Keys[index].empty()) {
        return Keys[index];
    }
    return GetCurrentMessage();
}
