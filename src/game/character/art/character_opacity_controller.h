#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Fades a character that is invisible or a ghost.
class CharacterOpacityController : public Component {
public:
    void OnStartPlayPhase() { Pending(); }
};

}  // namespace brambleton
