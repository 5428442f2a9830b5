#pragma once

#include "game/pieces/platforms/movers/moving_platform.h"

namespace brambleton {

/// A moving platform that runs along its own length, the other way when mirrored, over a track that stays put.
class HorizontalMovingPlatform : public MovingPlatform {
public:
    void Describe(Fields& fields) override;

    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Act(float deltaTime) override;
    void Reset() override;

    Ref<Object> LineHolder;  ///< The track: a child, which is held where it was placed.

private:
    void OnStart() override;
    void UpdateMoveDir() override;
    void HoldLine();

    Vec3 LinePosition;
};

}  // namespace brambleton
