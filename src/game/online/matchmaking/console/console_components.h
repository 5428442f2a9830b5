#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Consoles put these in their scenes to watch their network and their invitations; on this platform they do
/// nothing, and no scene carries them.
class SwitchNetworkChecker : public Component {};
class XboxInvitationManager : public Component {};

}  // namespace brambleton
