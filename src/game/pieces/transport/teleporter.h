#pragma once

#include "engine/system/pending.h"
#include "game/pieces/placeable.h"

namespace brambleton {

/// Sends what enters it to another of its kind.
class Teleporter : public Placeable {
public:
    void SetIsTemporarilyDisabled(bool) { Pending(); }

    static inline std::vector<Ref<Teleporter>> AllTeleporters;
};

}  // namespace brambleton
