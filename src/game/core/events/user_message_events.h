#pragma once

#include <string>

#include "game/core/events/game_event_manager.h"
#include "game/core/types/user_msg_priority.h"

namespace brambleton {

/// Asks whoever shows the player short lines of text to show this one, in place of what its slot was showing.
struct ShowUserMessageEvent {
    std::string Text;    ///< Already translated.
    float Duration = 2;  ///< Seconds.
    UserMsgPriority Priority = UserMsgPriority::lo;
    bool TiedToCurrentScene = false;  ///< It goes with the scene.
};

/// Posts the message, or says in the log that nobody is there yet to show it: an error once the game has booted, a
/// warning where a scene runs without the boot, as tests and the preview do.
void ShowUserMessage(const ShowUserMessageEvent& message);

}  // namespace brambleton
