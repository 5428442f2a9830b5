#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

class Character;

/// Makes a level wrap around: what leaves the box collider on this object comes back in on the other side. The box is
/// read once, at the start.
class ScreenWrapping : public Component {
public:
    void Describe(Fields& fields) override;

    /// The edges count as inside.
    Vec3 GetWrapOffset(Vec3 position) const;
    bool IsOutOfBounds(Vec3 position) const { return GetWrapOffset(position) != Vec3(0); }
    Vec3 WrapPosition(Vec3 position) const { return position + GetWrapOffset(position); }

    /// These tell whether they moved it. They leave alone what another peer has to move.
    bool ScreenWrapCharacter(Character& character) const;
    bool ScreenWrapSceneObject(Object& object) const;

    /// The copy of the target that is nearest on the wrapped plane.
    Vec3 CalculateCoinVirtualTargetPosition(Vec3 currentPosition, Vec3 targetPosition) const;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void WrapPlayers() const;
    void WrapProjectiles() const;
    void ManageTeleportersBoundary() const;
    void WrapCoins() const;

    Rect box;
    float screenWrapInvincibility = 0.1f;  ///< Seconds.
};

}  // namespace brambleton
