#include "game/hud/emote_system.h"

namespace brambleton {

REGISTER_COMPONENT(EmoteSystem);

}  // namespace brambleton
