#pragma once

#include "engine/anim/curve.h"
#include "game/core/tags/tag.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Body;
class Camera;
class Collider;
class CollisionTag;
class Label;
class UiImage;
class UnLockInfo;
class ZoomCamera;

/// The present that holds an unlock. It waits in the level until a character or a hazard pops it during a run, then
/// falls, opens, and shows what is inside at the middle of the screen. Only the peer whose player earned the unlock
/// writes it into a profile.
///
/// Without a game camera it opens where it comes to rest.
class UnLockBox : public ActiveBlock {
public:
    static constexpr Tag poppingObjectMask = Tag::Player | Tag::Hazard;
    static constexpr Tag stoppingObjectMask = Tag::Solid | Tag::Hazard;

    void Describe(Fields& fields) override;

    void SetupUnlockTextAndImage(UnLockInfo& unlockSign);
    void Pop();

    /// For its clip: the camera stops watching it, and it goes a second later.
    void removeCameraTarget();
    void ToCenterScreen();

    static bool IsDeathPit(const CollisionTag* collisionTag);
    static bool CanPopBox(const CollisionTag* collisionTag);
    static bool CanStopBox(const CollisionTag* collisionTag);

    bool Popped() const { return popped; }
    bool Landed() const { return landed; }
    bool Moving() const { return moving; }

    Ref<UnLockInfo> currentUnLockInfo;

protected:
    void ToPlayMode() override;
    void ToPlaceMode(bool enableSelection) override;
    void Pause() override;
    void Unpause() override;
    void Tint() override {}

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void StartMovingToCenter();
    void Land();
    void GrantUnlock() const;
    void ForgetCamera();
    void SetCenterScale(const Camera& view);
    Routine MoveToCenter();
    Routine DestroyAfter(float seconds);

    bool popped = false;
    bool landed = false;
    bool moving = false;
    Ref<Animator> animator;
    Ref<Body> rb;
    float gravitySpeed = 1;
    Ref<ZoomCamera> zoomCamera;
    float centerInCameraTime = 2;    ///< Seconds.
    float RemoveFromSceneTime = 10;  ///< Seconds from the start of the move to the centre.
    Curve x;
    Curve y;
    float belowCenterY = 0;  ///< In units of the box's scale.
    float sizeScaleMod = 1;  ///< Times the camera's field of view.
    Vec2 PrePauseVelocity;
    Ref<Collider> Box;
    Ref<Label> upperText;
    Ref<Label> upperTextShadow;
    Ref<Label> lowerText;
    Ref<Label> lowerTextShadow;
    Ref<Label> SteamNameText;
    Ref<Label> SteamNameTextShadow;
    Ref<UiImage> unlockImage;
    float poppedTimer = 7;  ///< Seconds that it may fall before it goes to the centre all the same.
};

}  // namespace brambleton
