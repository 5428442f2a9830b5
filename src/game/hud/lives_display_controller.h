#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Controller;

/// Shows each player's lives, and their respawn button.
class LivesDisplayController : public Component {
public:
    void Initialize() { Pending(); }
    void SetCanRespawn(int /*networkNumber*/, bool /*canRespawn*/) { Pending(); }
    void SetRespawnButtonFill(int /*networkNumber*/, float /*fill*/) { Pending(); }
    void SetPlayerLives(int /*networkNumber*/, int /*lives*/) { Pending(); }
    void SetLocalController(int /*networkNumber*/, Controller*) { Pending(); }
};

}  // namespace brambleton
