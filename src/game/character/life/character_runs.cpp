// Entering play for a run, and leaving it.

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/character/movement/character_raycaster.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/collision/collision_piece.h"
#include "game/stage/effects/arrow_hit_debris.h"
#include "game/stage/effects/fly.h"

namespace brambleton {

namespace {

constexpr Vec3 OffStage{-1000, -1000, 0};

}  // namespace

void Character::DescribeLife(Fields& fields) {
    fields.Required("holdBEToGiveUpTemplate", holdBEToGiveUpTemplate);
    fields.Required("zombieFlieTemplate", zombieFlieTemplate);
    fields.Required("AFKWarningCanvas", AFKWarningCanvas);
    fields.Required("AFKWarningText", AFKWarningText);
    fields.Required("CoinCanvas", CoinCanvas);
    fields.Required("CoinNumberText", CoinNumberText);
    fields.Required("SlowedIcon", SlowedIcon);
}

void Character::CreateLife() {
    holdBToGiveUpInstance = holdBEToGiveUpTemplate.Instantiate({.parent = &GetObject()});
    UpdateHoldBIndicator();
    HideAFKWarning();
}

void Character::Enable(bool playSound) {
    const bool played = HasAuthority() && !isExtraCorpse;

    scoreboard = frozen = disabled = Ready = Sitting = false;
    firstFrame = visible = true;
    ForgetLastRun();
    if (played) {
        SetOnGround(false);
        SetDying(false);
        SetDead(false);
        SetSuccess(false);
        SetWantsToRetry(false);
    }
    ReleaseControls();
    ComeToRest();
    RestoreColliders();
    ReturnToTheLiving();
    ResetPose(played);

    reverb = false;
    Audio::Post("Out_Enclosed_Area", GetObject());
    if (const std::string_view stem = CharacterSFXName(); playSound && !stem.empty()) {
        Audio::Post(fmt::format("SFX_{}_GameStart_Drop", stem), GetObject());
        Audio::Post(fmt::format("SFX_{}_Dance_Stop", stem), GetObject());
    }
    HoveredCursors.clear();

    if (!played) return;
    CmdEnable(playSound);
    if (extraCorpse) CmdClearExtraCorpse();
}

void Character::ForgetLastRun() {
    LastDeath = {};
    diedInPit = LocallyDead = deathFrozen = agonyStarted = awaitingRespawn = false;
    deathTimer = deathSettleTimer = boringDeathTimer = agonyTimer = 0;
    succeeding = wantsToRetryUsed = false;
    CoinsCollected = 0;
    afkTimer = 0;
    HideAFKWarning();
    holdBToGiveUpInstance->InstantHide();
}

void Character::ReleaseControls() {
    if (input.suicide) backDownOnEnable = true;
    input.ClearEdges();
    input.left = input.right = input.up = input.down = 0;
    input.suicide = input.dance = false;
    PreJumpGraceTimer = 0;
}

void Character::ComeToRest() {
    canJump = jumping = forcedJump = justLanded = onWall = false;
    inBlackHole = inCannon = dancing = suggestDance = false;
    SetJetpackEmitting(false);
    lastJetpackState = false;

    boostEffectTimer = 0;
    effects.RemoveAll();
    effects.baseMotion = characterInheritedMotion = lastInheritedMotion = pauseVel = {};
    chrRigidBody->SetVelocity({});
}

void Character::RestoreColliders() {
    DeadColliderSwitch(false, false);
    SetSensesEnabled(true);
    if (forceCrouch()) UpperBodyEnable(false);
    ClearTemporaryIgnoreCollisions();

    Head->Clear();
    HazardHead->Clear();
    for (CharacterRaycaster* probe : {Left.Get(), Right.Get(), Feet.Get()}) {
        probe->Colliding = probe->CollidingWall = probe->CollidingHazard = false;
    }
    for (const Ref<CheckCollidingPlayer>& checker : FindAllInChildren<CheckCollidingPlayer>()) {
        checker->Colliding = checker->Hazard = false;
        checker->HazardCause = {};
    }
}

void Character::ResetPose(bool played) {
    GetObject().SetRotation(NoRotation);
    RefreshScale();
    animator->SetSpeed(AnimatorSpeed());
    if (played) return SetAnimState(AnimState::IDLE);

    setAnimatorIntLocal(AnimParam::STATE, static_cast<int>(currentAnim));
    if (!forceCrouch()) setAnimatorIntLocal(AnimParam::SECONDARYSTATE, static_cast<int>(secondaryAnim));
}

void Character::Disable(bool moveAway) {
    frozen = disabled = true;
    visible = false;
    chrRigidBody->SetVelocity({});
    effects.RemoveAll();
    SetSensesEnabled(false);
    SetLobbyCollider(false);
    if (moveAway) smoothSync->Teleport(OffStage, NoRotation);

    ShowCoinCount(0);
    SlowedIcon->SetActive(false);
    for (const Ref<ArrowHitDebris>& arrow : FindAllInChildren<ArrowHitDebris>()) arrow->GetObject().Destroy();
    jetpackTouched = pickedUpJetpack = false;
    SetJetpackEmitting(false);
    StopMovementSoundsLocally();

    if (!HasAuthority()) return;
    CmdDisable(moveAway);
    if (!isExtraCorpse && extraCorpse) CmdClearExtraCorpse();
}

void Character::CmdEnable(bool playSound) {
    COMMAND(CmdEnable, playSound);
    RpcEnable(playSound);
}

void Character::RpcEnable(bool playSound) {
    REMOTE_CALL(RpcEnable, playSound);
    if (!HasAuthority()) Enable(playSound);
}

void Character::CmdDisable(bool moveAway) {
    COMMAND(CmdDisable, moveAway);
    RpcDisable(moveAway);
}

void Character::RpcDisable(bool moveAway) {
    REMOTE_CALL(RpcDisable, moveAway);
    if (!HasAuthority()) Disable(moveAway);
}

}  // namespace brambleton
