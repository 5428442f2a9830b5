/*
 * Registers PartyModeToggle as a component; its members are defined in the header.
 */
#include "game/lobby/party_mode_toggle.h"

namespace brambleton {

REGISTER_COMPONENT(PartyModeToggle);

}  // namespace brambleton
