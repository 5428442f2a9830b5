#pragma once

#include "engine/system/pending.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

/// A query whose operations run as cloud events of our back end.
class BraincloudQuery : public GameSparksQuery {
public:
    explicit BraincloudQuery(bool /*debugOutput*/) { Pending(); }
};

}  // namespace brambleton
