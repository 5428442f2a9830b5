#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/types/lava_direction.h"

namespace brambleton {

class BoxCollider;
class ColliderOverStart;

/// A wall of lava waves that crosses the level from one edge to the other. Each peer builds and moves its own from
/// the same level and rules, so that every peer sees it at the same place.
class DoomsdayLava : public Component {
public:
    using Direction = LavaDirection;

    void Describe(Fields& fields) override;

    /// Stretches it over the level and puts it at its starting edge. The direction, padding and speed are set first.
    void Initialize();

    /// Whether it has reached the start zone and so holds the respawns.
    bool OverStartZone() const;

    /// From 0 at its starting edge to 100 where it stops, along its way.
    float Progress() const;

    Direction lavaDirection = Direction::Up;
    Vec2 extraPadding{0};  ///< Added to each half of the level's size.
    Vec2 levelSize{120, 80};
    Vec2 lavaStart{0};
    Vec2 lavaEnd{0, 80};
    float lavaRot = 0;  ///< Degrees.
    float waveElementWidth = 18.72f;
    float lavaSpeedMultiplier = 1;

private:
    void OnStep() override;
    void OnDestroy() override;

    void FitToLevel();
    void BuildSubwave(int index, float waveLength, float depth);

    std::vector<Vec3> subwaveOffsets;
    std::vector<float> subwaveScales;
    std::vector<float> subwaveAnimationSpeeds;
    std::vector<Ref<Object>> subwaves;      ///< Each holds a row of waves.
    std::vector<Ref<Object>> waveElements;  ///< The first of each row, which is copied along it.
    std::vector<Color> waveColors;
    std::vector<Ref<Object>> bottomSprites;  ///< The glowing body under each row.
    std::vector<Ref<Object>> generatedElements;
    Ref<BoxCollider> hazardCollider;
    Ref<ColliderOverStart> overStartObj;
    bool built = false;
};

}  // namespace brambleton
