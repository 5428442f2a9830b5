/*
 * Takes an unlock box through one pass of pop, fall and showing, kept in three flags that are set
 * here and not set back. `popped` starts the fall, `landed` ends it, and `moving` means that the
 * MoveToCenter routine has the box and physics no longer drives it. The fall ends at a stopping
 * surface, in a death pit or when `poppedTimer` runs out, whichever comes first. A local player's
 * unlock is saved at the pop, so it does not depend on how the fall ends. OnStart must run before
 * Pop, because it finds the body that Pop releases.
 */
#include "game/saves/unlocks/unlock_box.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info.h"
#include "game/scenery/ice/falling_ice.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

// The shadow is a second label that must carry the same string as the text. Either label may be
// unset and is then skipped.
void SetTexts(Label* text, Label* shadow, const std::string& value) {
    if (text) text->SetText(value);
    if (shadow) shadow->SetText(value);
}

// Sent at landing and again at the start of the trip to the middle, so a box that lands in a pit
// sends it twice.
void DelayScoreboard() {
    GameEventManager::SendEvent(SpecialUIEvent{SpecialUIEvent::SpecialUI::SCOREBOARDDELAY});
}

}  // namespace

REGISTER_COMPONENT(UnLockBox);

void UnLockBox::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("gravitySpeed", gravitySpeed);
    fields.Optional("centerInCameraTime", centerInCameraTime);
    fields.Optional("RemoveFromSceneTime", RemoveFromSceneTime);
    fields.Optional("x", x);
    fields.Optional("y", y);
    fields.Optional("belowCenterY", belowCenterY);
    fields.Optional("sizeScaleMod", sizeScaleMod);
    fields.Optional("poppedTimer", poppedTimer);
    fields.Required("Box", Box);
    fields.Optional("upperText", upperText);
    fields.Optional("upperTextShadow", upperTextShadow);
    fields.Optional("lowerText", lowerText);
    fields.Optional("lowerTextShadow", lowerTextShadow);
    fields.Optional("SteamNameText", SteamNameText);
    fields.Optional("SteamNameTextShadow", SteamNameTextShadow);
    fields.Optional("unlockImage", unlockImage);
}

void UnLockBox::OnStart() {
    ActiveBlock::OnStart();
    animator = FindInChildren<Animator>(Inactive::Include);
    rb = Find<Body>();
    // Without a lobby there is no camera: the box still falls and opens, but nothing follows it
    // and MoveToCenter leaves it in place.
    if (const LobbyManager* lobby = LobbyManager::instance()) zoomCamera = lobby->GetCurrentZoomCamera();
    placed = true;
    // The unlock may be assigned before the start, so the card is filled from it here.
    if (currentUnLockInfo) SetupUnlockTextAndImage(*currentUnLockInfo);
}

// Keeps a reference to the unlock, which Pop later grants. The strings are made in the language of
// this moment, so a change of language needs another call.
void UnLockBox::SetupUnlockTextAndImage(UnLockInfo& unlockSign) {
    currentUnLockInfo = &unlockSign;
    SetTexts(upperText, upperTextShadow, unlockSign.UpperString());
    SetTexts(lowerText, lowerTextShadow, unlockSign.LowerString());
    SetTexts(SteamNameText, SteamNameTextShadow, unlockSign.SteamNameString());
    if (unlockImage) unlockImage->SetImage(unlockSign.itemSprite);
}

bool UnLockBox::IsDeathPit(const CollisionTag* collisionTag) {
    return collisionTag && collisionTag->ContainsAnyTag(Tag::Deathpit);
}

bool UnLockBox::CanPopBox(const CollisionTag* collisionTag) {
    return collisionTag && collisionTag->ContainsAnyTag(poppingObjectMask);
}

bool UnLockBox::CanStopBox(const CollisionTag* collisionTag) {
    return collisionTag && collisionTag->ContainsAnyTag(stoppingObjectMask);
}

void UnLockBox::OnTriggerEnter(Collider& other) {
    // Comes before the tag checks, so falling ice neither pops the box nor counts as a pit,
    // whatever its tags are.
    if (other.GetObject().FindInParents<FallingIce>()) return;
    const CollisionTag* tag = CollisionTag::Of(other);
    if (popped) {
        // A pit that is only a trigger gives no collision, so a falling box is caught here. It
        // goes to the middle without Land() and its "Open" trigger.
        if (!landed && !moving && IsDeathPit(tag)) StartMovingToCenter();
        return;
    }
    if (isActive && CanPopBox(tag)) Pop();
}

void UnLockBox::OnCollisionEnter(const Collision& collision) {
    if (!popped || landed) return;
    const CollisionTag* tag = CollisionTag::Of(collision.otherCollider);
    // Players can pop the box but are not in the stopping mask, so it does not come to rest on
    // them.
    if (!CanStopBox(tag)) return;
    Land();
    // A pit with a solid surface counts as a landing first, and then the box is fetched out of it.
    if (!moving && IsDeathPit(tag)) StartMovingToCenter();
}

// Freezes the box where it touched. The body turns kinematic and loses its gravity and speed, so
// that nothing pushes it while it opens.
void UnLockBox::Land() {
    landed = true;
    Audio::Post("SFX_UnlockBox_HitGround", GetObject());
    if (animator) animator->SetTrigger("Open");
    rb->SetKinematic(true);
    rb->SetGravityScale(0);
    rb->SetVelocity({});
    DelayScoreboard();
}

void UnLockBox::OnUpdate() {
    // A box already on its way to the middle (out of a pit) must not start a second trip when its fall time ends.
    if (!popped || landed || moving) return;
    poppedTimer -= Time::Delta();
    if (poppedTimer < 0) {
        moving = true;
        // Set without Land(), so there is no ground sound or "Open" trigger, and a late collision
        // cannot cause them.
        landed = true;
        StartMovingToCenter();
    }
}

// Needs the body found by OnStart. Triggers cannot pop a box twice, since OnTriggerEnter returns
// early once `popped` is set.
void UnLockBox::Pop() {
    if (animator) animator->SetTrigger("Pop");
    rb->SetKinematic(false);
    rb->SetGravityScale(gravitySpeed);
    popped = true;

    // The colliders of the waiting box and of its placement go off, and `Box` takes over as the
    // one that meets the ground.
    for (CheckColliding* checker : ActiveCollidersNew) {
        if (checker) checker->Disable();
    }
    for (CheckColliding* checker : PlacementCollidersNew) {
        if (checker) checker->Disable();
    }
    Box->SetEnabled(true);

    if (zoomCamera) zoomCamera->AddTarget(GetObject());
    // Other peers show the same fall but write nothing, as `IsLocal` is false there.
    if (currentUnLockInfo && currentUnLockInfo->IsLocal) GrantUnlock();
}

// The caller must have checked `currentUnLockInfo`. Without a save for the player nothing is
// recorded, reported or written. Each case changes its stat before the achievement check, which
// reads the same save.
void UnLockBox::GrantUnlock() const {
    const UnLockInfo& unlock = *currentUnLockInfo;
    StatTracker& tracker = StatTracker::Instance();
    SaveFileData* save = tracker.GetSaveFileDataForLocalPlayer(unlock.forPlayerLocalNumber, false);
    if (!save) return;

    AchievementChecker& achievements = AchievementChecker::Instance();
    switch (unlock.unlockType) {
        case UnlockType::Level:
            save->GetStat(Stats::LevelsUnlocked).Set(ToInt(unlock.AssociatedLevel), true);
            achievements.Levels_Unlocked_AchievementCheck(*save);
            // Unlike a character's, this counter starts again from -1.
            save->GetStat(Stats::GamesSinceLastLevelUnlocked).Set(-1);
            break;
        case UnlockType::Outfit:
            // Adds one bit to the animal's mask, so outfits already owned stay: a mask of 1 with
            // outfit number 4 becomes 5.
            save->GetStat(Stats::OutfitsUnlocked).OrValue(ToInt(unlock.AssociatedCharacter), unlock.OutfitMaskNumber());
            achievements.Outfits_Unlocked_AchievementCheck(*save);
            break;
        case UnlockType::Character:
            save->GetStat(Stats::CharactersUnlocked).Set(ToInt(unlock.AssociatedCharacter), true);
            save->GetStat(Stats::GamesSinceLastCharacterLevelUnlocked).Set(0);
            achievements.Character_Unlocked_AchievementCheck(*save);
            break;
    }

    const Player* player = PlayerManager::GetInstance().GetPlayer(unlock.forPlayerLocalNumber);
    // The player has now received an unlock, so none is guaranteed any longer.
    if (player && player->AssociatedLobbyPlayer())
        GameState::GetInstance().guaranteedUnlocks[player->AssociatedLobbyPlayer()] = false;
    // Follows the change of the stats, so a reported count of outfits includes this one. Saving
    // comes last and takes in all the changes above.
    unlock.SendUnlockedAnalytic();
    tracker.SaveGameForAllUsers();
}

void UnLockBox::ToCenterScreen() {
    StartRoutine(MoveToCenter());
}

void UnLockBox::StartMovingToCenter() {
    // Set before the routine starts, so that the fall timer, a pit trigger or a pause leaves the
    // box alone from here on.
    moving = true;
    DelayScoreboard();
    ToCenterScreen();
}

// Ties the size to the field of view, so the box keeps its apparent size while the camera zooms.
void UnLockBox::SetCenterScale(const Camera& view) {
    GetObject().SetLocalScale(Vec3(view.fieldOfView * sizeScaleMod));
}

// Runs in two stages on one timer: the trip to the camera, then the hold in front of it. Depth
// stays at the starting z throughout. The box is not destroyed at the end, only released from the
// camera.
Routine UnLockBox::MoveToCenter() {
    rb->SetKinematic(true);
    rb->SetGravityScale(0);
    rb->SetVelocity({});
    const Vec3 start = GetObject().Position();
    float timer = 0;

    Object& box = GetObject();
    // A `centerInCameraTime` of 0 skips the loop, so the divisions by it are not reached.
    while (timer < centerInCameraTime) {
        if (zoomCamera && zoomCamera->useCamera) {
            SetCenterScale(*zoomCamera->useCamera);
            const Vec3 centre = zoomCamera->GetObject().Position();
            // The curves give the share of the way covered, held between 0 and 1 so that the box
            // cannot overshoot. From x 10 to a camera at 20, a value of 0.25 gives 12.5. The goal
            // is read again each frame because the camera may move.
            const float p = std::clamp(x.Evaluate(timer / centerInCameraTime), 0.f, 1.f);
            const float q = std::clamp(y.Evaluate(timer / centerInCameraTime), 0.f, 1.f);
            // Uses the scale set just above: a field of view of 20 and a `sizeScaleMod` of 0.5
            // give 10, so a `belowCenterY` of -0.3 puts the goal 3 under the camera.
            const float goalY = centre.y + belowCenterY * box.LocalScale().y;
            box.SetPosition(Vec3(start.x + (centre.x - start.x) * p, start.y + (goalY - start.y) * q, start.z));
        }
        // The trip ignores the time scale and carries on through a pause while the scoreboard is
        // up.
        if (!paused || scoreboard) timer += Time::UnscaledDelta();
        co_await NextFrame();
    }

    if (zoomCamera) box.SetParent(&zoomCamera->GetObject());
    if (animator) animator->SetTrigger("OpenCenter");

    // The timer runs on from the trip, so with the defaults of 2 and 10 the hold lasts about 8
    // seconds. Position and scale are still set each frame, as the zoom can change.
    while (timer < RemoveFromSceneTime) {
        if (zoomCamera && zoomCamera->useCamera) {
            SetCenterScale(*zoomCamera->useCamera);
            const Vec3 centre = zoomCamera->GetObject().Position();
            box.SetPosition(Vec3(centre.x, centre.y + belowCenterY * box.LocalScale().y, start.z));
        }
        // Unlike the trip, the hold stops in any pause and follows the time scale.
        if (!paused) timer += Time::Delta();
        co_await NextFrame();
    }

    if (zoomCamera) box.SetParent(nullptr);
    ForgetCamera();
}

void UnLockBox::ForgetCamera() {
    if (zoomCamera) zoomCamera->RemoveTarget(GetObject());
}

void UnLockBox::removeCameraTarget() {
    ForgetCamera();
    StartRoutine(DestroyAfter(1));
}

Routine UnLockBox::DestroyAfter(float seconds) {
    co_await Seconds(seconds);
    GetObject().Destroy();
}

// The animation keeps playing if the scoreboard is up. A falling box has its velocity stored
// before it is cleared; a moving one is left to its routine, which watches `paused` itself.
void UnLockBox::Pause() {
    ActiveBlock::Pause();
    if (animator && !scoreboard) animator->SetSpeed(0);
    if (popped && !moving) {
        PrePauseVelocity = rb->Velocity();
        rb->SetKinematic(true);
        rb->SetVelocity({});
    }
}

void UnLockBox::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
    if (popped && !moving) {
        rb->SetVelocity(PrePauseVelocity);
        rb->SetKinematic(false);
    }
}

void UnLockBox::ToPlayMode() {
    ActiveBlock::ToPlayMode();
}

void UnLockBox::ToPlaceMode(bool enableSelection) {
    ActiveBlock::ToPlaceMode(enableSelection);
    // An unpopped box stays for the next run. A popped one is used up, and the camera must drop it
    // before it is destroyed.
    if (!popped) return;
    ForgetCamera();
    GetObject().Destroy();
}

}  // namespace brambleton
