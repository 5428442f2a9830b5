/*
 * Adds two things to the base platform: a direction that follows mirroring, and a track that is
 * put back in place after each move.
 */
#include "game/pieces/platforms/movers/horizontal_moving_platform.h"

namespace brambleton {

REGISTER_COMPONENT(HorizontalMovingPlatform);

void HorizontalMovingPlatform::Describe(Fields& fields) {
    MovingPlatform::Describe(fields);
    fields.Required("LineHolder", LineHolder);
}

void HorizontalMovingPlatform::OnStart() {
    MovingPlatform::OnStart();
    LinePosition = LineHolder->Position();
}

void HorizontalMovingPlatform::UpdateMoveDir() {
    // Only x takes the scale, so at angle 0 a mirrored piece with scale -1 heads along (-1, 0),
    // while a slope keeps its rise. Normalizing then removes the scale's size.
    const Vec2 along{std::cos(moveAngle * DegreesToRadians) * GetObject().LocalScale().x,
                     std::sin(moveAngle * DegreesToRadians)};
    moveDir = ToVec3(Normalized(Rotated(along, GetObject().Angle())), 0);
}

void HorizontalMovingPlatform::Place(int playerNumber, bool sendEvent, bool force) {
    MovingPlatform::Place(playerNumber, sendEvent, force);
    LinePosition = LineHolder->Position();
}

void HorizontalMovingPlatform::Act(float deltaTime) {
    MovingPlatform::Act(deltaTime);
    // The track is a child and shifts with the platform, so it has to be restored after the base
    // has moved.
    HoldLine();
}

void HorizontalMovingPlatform::Reset() {
    MovingPlatform::Reset();
    HoldLine();
}

void HorizontalMovingPlatform::HoldLine() {
    LineHolder->SetPosition(LinePosition);
}

}  // namespace brambleton
