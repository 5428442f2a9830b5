#pragma once

#include "engine/system/pending.h"
#include "game/pieces/placeable.h"

namespace brambleton {

class Character;

/// Sends what enters it to another of its kind.
class Teleporter : public Placeable {
public:
    static void OnCharacterRespawned(Character&) { Pending(); }
    void SetIsTemporarilyDisabled(bool) { Pending(); }

    Ref<Teleporter> Destination;
    Ref<Teleporter> startupLinkedTeleporter;  ///< The partner that a snapshot gives it for its next pairing.
    bool preventAutoConnectOnSpawn = false;   ///< It was saved without a partner.

    static inline std::vector<Ref<Teleporter>> AllTeleporters;
};

}  // namespace brambleton
