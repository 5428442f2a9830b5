#pragma once

#include <optional>
#include <vector>

#include "engine/physics/query.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"

namespace brambleton {

/// Feels for a narrow gap under a character, which a sprint can carry it over.
class CharacterGapLifter : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether there is ground on both sides and none straight below. Renews the two results.
    bool CanFloat();

    float margin = 0.2f;  ///< The height that it keeps over a gap.
    bool speedCheck = true;
    bool insideWallCheck = true;

    float lastCollisionDistance = 0;  ///< To the nearest ground beside the gap.
    bool obstacleStraightDown = false;

private:
    std::vector<Ref<Object>> rayOrigins;
    LayerMask layerMask;
    float raycastLength = 0.2f;

    // Kept from step to step, so that feeling allocates nothing.
    std::vector<Vec2> origins;
    std::vector<std::optional<CastHit>> hits;
};

}  // namespace brambleton
