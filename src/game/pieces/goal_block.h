#pragma once

#include "game/pieces/placeable.h"

namespace brambleton {

/// A goal. Characters name the one that they reached by its `ID`.
class GoalBlock : public Placeable {
public:
    void Describe(Fields& fields) override;

    std::vector<Ref<Object>> SpectatorPositions;  ///< Where those who have arrived stand.
};

}  // namespace brambleton
