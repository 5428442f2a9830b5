#pragma once

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// An arrow that has stuck in something: it sinks in, stays a while and goes.
class ArrowHitDebris : public Component {
public:
    void Describe(Fields& fields) override;

    /// The pose and its changes are local.
    void startSettleHitDebirs(Vec3 startLocal, Vec3 endLocalDiff, Quat startRotation, Quat endRotationDiff,
                              float timeOfSettle);

private:
    Routine Settle(Vec3 start, Vec3 end, Quat startRotation, Quat endRotation, float seconds);
    Routine DestroyLater();

    Curve easeSettle;
    float DestroyAfterSeconds = 10;
};

}  // namespace brambleton
