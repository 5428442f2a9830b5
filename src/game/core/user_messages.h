#pragma once

#include <string>

#include "game/core/types/user_msg_priority.h"

namespace brambleton {

/// Shows the player a short line of text, through the menus' message manager once it has said, as the program starts,
/// that it shows them. `text` is already translated; a tied message goes with the scene.
namespace UserMessages {

void Show(const std::string& text, float seconds, UserMsgPriority priority, bool tiedToCurrentScene);
void ShowWith(void (*show)(const std::string& text, float seconds, UserMsgPriority priority, bool tiedToCurrentScene));

}  // namespace UserMessages

}  // namespace brambleton
