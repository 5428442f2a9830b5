// Entering play for a run, and leaving it.

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/collision/collision_piece.h"
#include "game/stage/effects/arrow_hit_debris.h"
#include "game/stage/effects/fly.h"

namespace brambleton {

namespace {

// Disable parks a character here when told to move it away, a thousand units from the origin on
// both axes.
constexpr Vec3 OffStage{-1000, -1000, 0};

}  // namespace

void Character::DescribeLife(Fields& fields) {
    fields.Required("holdBEToGiveUpTemplate", life->holdBEToGiveUpTemplate);
    fields.Required("zombieFlieTemplate", life->zombieFlieTemplate);
    fields.Required("AFKWarningCanvas", items->AFKWarningCanvas);
    fields.Required("AFKWarningText", items->AFKWarningText);
    fields.Required("CoinCanvas", items->CoinCanvas);
    fields.Required("CoinNumberText", items->CoinNumberText);
    fields.Required("SlowedIcon", SlowedIcon);
}

void Character::CreateLife() {
    life->holdBToGiveUpInstance = life->holdBEToGiveUpTemplate.Instantiate({.parent = &GetObject()});
    UpdateHoldBIndicator();
    HideAFKWarning();
}

// Readies a character for a run, whatever state the last one left it in. The peer with authority
// runs it first, then CmdEnable and RpcEnable repeat it on the peers without authority. There, and
// on an extra corpse, `played` is false: the setters that report a change are skipped, the pose
// comes from the stored animation and no command goes out.
void Character::Enable(bool playSound) {
    const bool played = HasAuthority() && !isExtraCorpse;

    control->scoreboard = control->frozen = control->disabled = Ready = Sitting = false;
    control->firstFrame = look->visible = true;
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

    look->reverb = false;
    Audio::Post("Out_Enclosed_Area", GetObject());
    // A character without a sound stem stays silent, as an empty one would leave a gap in the
    // event name. A stem of "Fox" gives "SFX_Fox_GameStart_Drop" and "SFX_Fox_Dance_Stop".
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
    // An empty cause has the kind None, which CmdSetSuccess must find before it records the run as
    // won.
    LastDeath = {};
    diedInPit = LocallyDead = life->deathFrozen = life->agonyStarted = life->awaitingRespawn = false;
    life->deathTimer = life->deathSettleTimer = life->boringDeathTimer = agonyTimer = 0;
    // OnTriggerEnter ignores goals while `succeeding` is true, so a new run has to clear it.
    succeeding = life->wantsToRetryUsed = false;
    CoinsCollected = 0;
    items->afkTimer = 0;
    HideAFKWarning();
    life->holdBToGiveUpInstance->InstantHide();
}

void Character::ReleaseControls() {
    // Has to come before the inputs are cleared below: it remembers that the give-up input was
    // already down as the run began.
    if (control->input.suicide) life->backDownOnEnable = true;
    control->input.ClearEdges();
    control->input.left = control->input.right = control->input.up = control->input.down = 0;
    control->input.suicide = control->input.dance = false;
    movement->PreJumpGraceTimer = 0;
}

void Character::ComeToRest() {
    movement->canJump = movement->jumping = movement->forcedJump = movement->justLanded = movement->onWall = false;
    contact->inBlackHole = contact->inCannon = movement->dancing = suggestDance = false;
    SetJetpackEmitting(false);
    items->lastJetpackState = false;

    contact->boostEffectTimer = 0;
    contact->effects.RemoveAll();
    // Inherited and stored motion is kept apart from the body's own velocity, so both have to be
    // zeroed for the character to start at rest.
    contact->effects.baseMotion = contact->characterInheritedMotion = contact->lastInheritedMotion =
        control->pauseVel = {};
    chrRigidBody->SetVelocity({});
}

void Character::RestoreColliders() {
    DeadColliderSwitch(false, false);
    SetSensesEnabled(true);
    // DeadColliderSwitch and SetSensesEnabled both switch the upper body on, so a character forced
    // to crouch must switch it off after them.
    if (forceCrouch()) UpperBodyEnable(false);
    ClearTemporaryIgnoreCollisions();

    Head->Clear();
    HazardHead->Clear();
    // The probes and checkers hold their last contacts as flags. Left set, a hazard touched at the
    // end of one run could pass for a contact in the next.
    for (CharacterRaycaster* probe : {Left.Get(), Right.Get(), Feet.Get()}) {
        probe->Colliding = probe->CollidingWall = probe->CollidingHazard = false;
    }
    for (const Ref<CheckCollidingPlayer>& checker : FindAllInChildren<CheckCollidingPlayer>()) {
        checker->Colliding = checker->Hazard = false;
        checker->HazardCause = {};
    }
}

// The owner's character goes to IDLE through SetAnimState. Other copies, and corpses, write the
// animation they already hold straight to the local animator. Under a forced crouch the secondary
// state is not written.
void Character::ResetPose(bool played) {
    GetObject().SetRotation(NoRotation);
    RefreshScale();
    look->animator->SetSpeed(AnimatorSpeed());
    if (played) return SetAnimState(AnimState::IDLE);

    setAnimatorIntLocal(AnimParam::STATE, static_cast<int>(look->currentAnim));
    if (!forceCrouch()) setAnimatorIntLocal(AnimParam::SECONDARYSTATE, static_cast<int>(look->secondaryAnim));
}

// The counterpart of Enable, passed on to the other peers in the same way. Without `moveAway` the
// character stays where it is, frozen, hidden and with its senses off.
void Character::Disable(bool moveAway) {
    control->frozen = control->disabled = true;
    look->visible = false;
    chrRigidBody->SetVelocity({});
    contact->effects.RemoveAll();
    SetSensesEnabled(false);
    SetLobbyCollider(false);
    if (moveAway) common->smoothSync->Teleport(OffStage, NoRotation);

    ShowCoinCount(0);
    SlowedIcon->SetActive(false);
    // Arrow debris hangs on the character as child objects, so it would otherwise come along into
    // the next run.
    for (const Ref<ArrowHitDebris>& arrow : FindAllInChildren<ArrowHitDebris>()) arrow->GetObject().Destroy();
    items->jetpackTouched = items->pickedUpJetpack = false;
    SetJetpackEmitting(false);
    StopMovementSoundsLocally();

    if (!HasAuthority()) return;
    CmdDisable(moveAway);
    if (!isExtraCorpse && extraCorpse) CmdClearExtraCorpse();
}

void Character::CmdEnable(bool playSound) {
    COMMAND(CmdEnable, playSound);
    life->deathHeard = false;
    RpcEnable(playSound);
}

void Character::RpcEnable(bool playSound) {
    REMOTE_CALL(RpcEnable, playSound);
    // The owner has already run Enable. Running it here again would send another CmdEnable, and
    // the calls would go round without end.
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
