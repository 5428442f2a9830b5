#pragma once

#include <string>

#include "game/core/types/user_msg_priority.h"

namespace brambleton {

/// Asks for a short line of text for the player, from a layer below the menus that show it. `Text` is translated
/// already; with nothing to show it in, as before the scene "Init", it goes unseen.
struct ShowUserMessageEvent {
    std::string Text;
    float Duration = 2;  ///< Seconds.
    UserMsgPriority Priority = UserMsgPriority::lo;
    bool TiedToCurrentScene = false;  ///< It goes with the scene.
};

}  // namespace brambleton
