#pragma once

#include "game/net/chat_message_details.h"

namespace brambleton {

class LobbyPlayer;

/// A line that the game itself puts in the chat of an online game, such as who has joined.
struct ChatAnnouncementEvent {
    ChatMessageDetails Details;
};

/// This device's keyboard now types for that lobby player in the chat; null for nobody.
struct KeyboardChatterEvent {
    LobbyPlayer* Player = nullptr;
};

}  // namespace brambleton
