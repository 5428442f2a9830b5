/*
 * Moves the cursor by pointer or by stick and holds it within its bounds. FollowPointerMotion
 * decides whether the pointer is in charge and shifts the cursor by the pointer's motion;
 * JumpToPointer relies on that decision and puts the cursor exactly under the pointer. Move
 * handles the stick, with its run-up and sprint, and then clamps in either case.
 */
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/input/touch/touch_manager.h"
#include "game/stage/camera/camera_flipper.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

void Cursor::FollowPointerMotion() {
    followingMouse = UseCamera && UseScreenPosition && ScreenPositionController;
    if (!followingMouse) return;

    const Vec2 motion = ScreenPositionController->GetVector(false);
    // Subtracting the projected screen origin leaves only the displacement: if the origin falls on
    // (10, 5) and the motion on (12, 5), the shift is (2, 0).
    const Vec2 shift = UseCamera->ScreenToPlane(motion) - UseCamera->ScreenToPlane({0, 0});
    GetObject().SetPosition(GetObject().Position2D() + shift);
}

void Cursor::JumpToPointer() {
    if (!followingMouse || !UseCamera || !ScreenPositionController) return;

    // A pointer that has been switched off since the update has no place to give.
    if (!TouchManager::ControlsEnabled() && ScreenPositionController->IsUsingPosition()) {
        Vec2 target = UseCamera->ScreenToPlane(ScreenPositionController->GetVector(true));
        // With an offset of 0.5, a scale of 2 and the pointer at x = 10, the object goes to 9 and
        // the box's centre to 10.
        if (BoundingBox) target -= BoundingBox->Offset() * Vec2(GetObject().WorldScale());
        GetObject().SetPosition(ToVec3(target));
    }
    ClampToLevel();
}

Vec2 Cursor::StickDirection() const {
    Vec2 direction(right - left, up - down);
    if (UseCamera && UseCamera->Find<CameraFlipper>()) {
        const Modifiers& modifiers = Modifiers::GetInstance();
        if (modifiers.CameraFlippedOnX()) direction.x = -direction.x;
        if (modifiers.CameraFlippedOnY()) direction.y = -direction.y;
    }
    // A full diagonal (1, 1) becomes about (0.71, 0.71), so it is no faster than a straight push,
    // while a slight tilt keeps its smaller length.
    return ClampLength(direction, 1);
}

/// Gives the share of full speed that it has reached.
float Cursor::Accelerate(bool moving) {
    timeMoving = moving ? timeMoving + Time::UnscaledDelta() : 0;
    // With an AccelerationTime of 0.5, 0.1 seconds of movement gives 0.2. A time of zero fails the
    // comparison and gives 1, so there is no division by zero.
    return timeMoving < AccelerationTime ? timeMoving / AccelerationTime : 1;
}

void Cursor::Move() {
    const Vec2 direction = StickDirection();
    Vec2 velocity = direction * CursorSpeed * Accelerate(direction != Vec2(0));
    if (sprint) velocity *= CursorSpeedMultiplier;
    // Both ways at once multiply twice: a multiplier of 1.5 gives 2.25.
    if (triggerSprint && buttonSprint) velocity *= CursorSpeedMultiplier;

    const bool moving = velocity != Vec2(0);
    if (moving) {
        const Vec2 shift = GetObject().Rotation() * ToVec3(velocity * Time::UnscaledDelta());
        GetObject().SetPosition(GetObject().Position2D() + shift);
    }
    moving && !followingMouse ? ClampToBoundary() : ClampToLevel();
}

void Cursor::SetBounds(Collider& collider) {
    boundingCollider = &collider;
    // A snapshot: the box does not follow the collider if that moves later.
    boundary = collider.WorldBounds();
}

void Cursor::SetCursorColliderBounds(Collider* collider) {
    boundingCollider = collider;
}

void Cursor::ClampToBoundary(const Bounds& box) {
    if (box.size == Vec3(0)) return;
    const Vec2 position = GetObject().LocalPosition();
    const Vec2 inside = box.ClosestPoint(ToVec3(position));
    if (inside != position) GetObject().SetLocalPosition(inside);
}

void Cursor::ClampToLevel() {
    if (!UseCamera) return;
    if (const Ref<ZoomCamera> gameCamera = UseCamera->Find<ZoomCamera>()) ClampToBoundary(gameCamera->GetBounds());
}

}  // namespace brambleton
