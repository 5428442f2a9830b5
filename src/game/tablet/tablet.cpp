#include "game/tablet/tablet.h"

namespace brambleton {

REGISTER_COMPONENT(Tablet);

}  // namespace brambleton
