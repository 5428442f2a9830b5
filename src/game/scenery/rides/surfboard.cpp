/*
 * Reaching the wave and setting off are two steps: AttachToWave only starts the animation, and Act
 * moves the board once StartMoving has been called. Reset undoes both and puts the board back.
 */
#include "game/scenery/rides/surfboard.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"

namespace brambleton {

REGISTER_COMPONENT(Surfboard);

void Surfboard::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("SurfboardAnimator", animator);
    fields.Optional("MoveSpeed", MoveSpeed);
    fields.Operation<&Surfboard::StartMoving>("StartMoving");
}

void Surfboard::Act(float deltaTime) {
    if (Paused()) return;
    Object& board = GetObject();
    // Moves before the base class acts, so that the base sees the new position. At speed 10, a
    // step of 0.02 seconds covers 0.2 units, along the board's own right even when it is tilted.
    if (moving) board.SetPosition(board.Position() + board.Right() * (MoveSpeed * deltaTime));
    MeasuringMover::Act(deltaTime);
}

void Surfboard::AttachToWave() {
    surfing = true;
    animator->SetBool("Surfing", true);
    Log::Info("Surfing");
}

void Surfboard::StartMoving() {
    Log::Info("Starting to move");
    moving = true;
}

void Surfboard::Reset() {
    MeasuringMover::Reset();
    Log::Info("Resetting surfboard");
    GetObject().Teleport(initialPosition);
    surfing = false;
    animator->SetBool("Surfing", false);
    moving = false;
}

void Surfboard::SpriteAssignmentRule(Sprite* sprite) {
    if (sprite) sprite->sortingLayer = SortingLayer::Named("Foreground Background");
}

}  // namespace brambleton
