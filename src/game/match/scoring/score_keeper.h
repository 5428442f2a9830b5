#pragma once

#include "engine/system/pending.h"
#include "game/match/scoring/point_block.h"

namespace brambleton {

/// Keeps the points of a match.
class ScoreKeeper {
public:
    static ScoreKeeper& Instance() {
        static ScoreKeeper instance;
        return instance;
    }

    bool AwardPoint(const PointBlock&, bool /*addImmediate*/) {
        Pending();
        return false;
    }
};

}  // namespace brambleton
