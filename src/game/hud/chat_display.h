#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/hud/chat_message_details.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class KeyboardInput;
class LobbyPlayer;

/// The text chat of an online game.
class ChatDisplay : public Component, public InputReceiver {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }

    /// Moves it to the right of the screen, out of the tablet's way.
    void ShiftPosition() { Pending(); }

    /// Moves it back to the left of the screen.
    void UnshiftPosition() { Pending(); }
    void DisplayNewMessage(const ChatMessageDetails&) { Pending(); }

    Ref<KeyboardInput> keyboard;
    Ref<LobbyPlayer> keyBoardLobbyPlayer;  ///< Whose words the keyboard types.
};

}  // namespace brambleton
