#include "game/hud/chat_display.h"

namespace brambleton {

REGISTER_COMPONENT(ChatDisplay);

}  // namespace brambleton
