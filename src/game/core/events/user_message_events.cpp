/*
 * Hands a short player message to the event listeners. With no listener it is logged and dropped,
 * not queued for one that arrives later.
 */
#include "game/core/events/user_message_events.h"

#include "engine/system/log.h"
#include "game/core/platform/platform_services.h"

namespace brambleton {

void ShowUserMessage(const ShowUserMessageEvent& message) {
    if (!GameEventManager::HasListeners<ShowUserMessageEvent>()) {
        const auto level = IPlatformServices::Get().BootStarted() ? Log::Level::Error : Log::Level::Warning;
        return Log::Write(level, "UserMessageInstance is null!");
    }
    GameEventManager::SendEvent(message);
}

}  // namespace brambleton
