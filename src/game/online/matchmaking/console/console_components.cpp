/*
 * Registers two components that add nothing to their base class.
 */
#include "game/online/matchmaking/console/console_components.h"

namespace brambleton {

REGISTER_COMPONENT(SwitchNetworkChecker);
REGISTER_COMPONENT(XboxInvitationManager);

}  // namespace brambleton
