#pragma once

#include "engine/system/pending.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

/// A query whose operations go to the back end as event requests, each an event key with typed attributes.
class RealGameSparksQuery : public GameSparksQuery {
public:
    explicit RealGameSparksQuery(bool /*debugOutput*/) { Pending(); }
};

}  // namespace brambleton
