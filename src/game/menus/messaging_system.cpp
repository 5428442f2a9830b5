/*
 * Picks one of two configured message slots by priority: the right corner for lo, the centre for
 * hi and null for other values.
 */
#include "game/menus/messaging_system.h"

#include "game/menus/message_component.h"

namespace brambleton {

REGISTER_COMPONENT(MessagingSystem);

void MessagingSystem::Describe(Fields& fields) {
    fields.Required("RightCorner", RightCorner);
    fields.Required("Center", Center);
}

MessageComponent* MessagingSystem::SlotFor(UserMsgPriority priority) const {
    if (priority == UserMsgPriority::lo) return RightCorner;
    if (priority == UserMsgPriority::hi) return Center;
    return nullptr;
}

}  // namespace brambleton
