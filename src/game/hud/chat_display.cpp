#include "game/hud/chat_display.h"

#include "game/core/events/game_event_manager.h"
#include "game/core/game_state.h"
#include "game/net/chat_events.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(ChatDisplay);

void ChatDisplay::OnCreate() {
    GameEventManager::ChangeListener<ChatAnnouncementEvent, KeyboardChatterEvent>(this, true);
}

std::string ChatDisplay::GetChatLogAsString() {
    size_t length = 0;
    for (const std::string& line : chatLog) length += line.size();
    std::string log;
    log.reserve(length);
    for (const std::string& line : chatLog) log += line;
    return log;
}

void ChatDisplay::handleEvent(const GameEvent& event) {
    if (GameState::ChatSystem.Get() != this) return;
    if (auto* announcement = event.As<ChatAnnouncementEvent>()) DisplayNewMessage(announcement->Details);
    if (auto* chatter = event.As<KeyboardChatterEvent>()) keyBoardLobbyPlayer = chatter->Player;
}

}  // namespace brambleton
