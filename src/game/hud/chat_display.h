#pragma once

#include <deque>
#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/core/events/game_event.h"
#include "game/input/input_receiver.h"
#include "game/net/chat_message_details.h"

namespace brambleton {

class KeyboardInput;
class LobbyPlayer;

/// The text chat of an online game. The one that the game state holds hears the session's announcements.
class ChatDisplay : public Component, public InputReceiver, public IGameEventListener {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }
    void handleEvent(const GameEvent& event) override;

    /// Moves it to the right of the screen, out of the tablet's way.
    void ShiftPosition() { Pending(); }

    /// Moves it back to the left of the screen.
    void UnshiftPosition() { Pending(); }
    void DisplayNewMessage(const ChatMessageDetails&) { Pending(); }

    /// Every line of the log, oldest first; each ends in a line feed.
    static std::string GetChatLogAsString();

    static constexpr int MaxChatLogItems = 30;

    /// The lines said lately in any game of this run, kept for player reports.
    static inline std::deque<std::string> chatLog;

    Ref<KeyboardInput> keyboard;
    Ref<LobbyPlayer> keyBoardLobbyPlayer;  ///< Whose words the keyboard types.

private:
    void OnCreate() override;
};

}  // namespace brambleton
