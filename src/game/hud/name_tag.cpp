#include "game/hud/name_tag.h"

namespace brambleton {

REGISTER_COMPONENT(NameTag);

}  // namespace brambleton
