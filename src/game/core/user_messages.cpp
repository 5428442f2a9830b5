/*
 * Forwards each message to the one function that `ShowWith` registered. Until then messages are
 * dropped silently, not queued, and a later registration replaces the earlier one.
 */
#include "game/core/user_messages.h"

namespace brambleton {

namespace {

void (*shower)(const std::string&, float, UserMsgPriority, bool) = nullptr;

}  // namespace

void UserMessages::Show(const std::string& text, float seconds, UserMsgPriority priority, bool tiedToCurrentScene) {
    if (shower) shower(text, seconds, priority, tiedToCurrentScene);
}

void UserMessages::ShowWith(void (*show)(const std::string& text, float seconds, UserMsgPriority priority,
                                         bool tiedToCurrentScene)) {
    shower = show;
}

}  // namespace brambleton
