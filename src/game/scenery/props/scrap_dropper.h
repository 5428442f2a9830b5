#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A block of scrap that tumbles on its way, faster and faster, until a `ScrapKiller` takes it.
class ScrapDropper : public Component {
public:
    /// Farther than this from where it began, a block is gone from any level.
    static constexpr float MaxTravel = 1000;

    void Describe(Fields& fields) override;

    float FallSpeed() const { return fallSpeed; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    float fallSpeed = -2;  ///< Units a second downward; the default goes up.
    Vec3 origin{0};
};

}  // namespace brambleton
