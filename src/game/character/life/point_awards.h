#pragma once

#include "game/core/types/point_block_type.h"
#include "game/core/util/installed.h"

namespace brambleton {

/// How a character earns a point of a versus match for a player, named by network number. The point is recorded only
/// when its message comes back. The match's score keeper installs it as the program starts; until then a point earns
/// nothing.
class PointAwards : public Installed<PointAwards> {
public:
    virtual void Award(PointBlockType type, int playerNumber) = 0;

protected:
    ~PointAwards() = default;
};

}  // namespace brambleton
