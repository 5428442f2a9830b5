/*
 * Turns input events into the stored input state of the character, and holds or releases its body
 * for pauses and freezes. Held values follow the events as they come, while press and release
 * edges stay set until ClearEdges drops them. Game events enter through handleEvent, which routes
 * them to the soft or hard pause, the rules-menu freeze and the hold on respawns. Pause and Freeze
 * both stop the body through HoldBody and share its one stored velocity, so a new hold replaces
 * what the last one kept.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "game/character/art/character_look_state.h"
#include "game/character/art/character_opacity_controller.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/usable.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr float FreshPush = 0.1f;  ///< A stick that passes this has been newly pushed.
constexpr float KeptAfterPause = 0.9f;

// Seconds.
constexpr float JumpDebounce = 0.1f;
constexpr float CameraChordTime = 0.1f;
constexpr float ForcedCrouchTime = 0.75f;

// The edges are only ever raised here, so a press and a release that both come before the next
// ClearEdges leave both set. An event without a change updates `held` alone.
void TrackButton(const InputEvent& event, bool& held, bool& pressed, bool& released) {
    held = event.Valueb;
    if (event.Changed) (event.Valueb ? pressed : released) = true;
}

}  // namespace

void Character::ReceiveEvent(InputEvent& event) {
    // Events that arrive during a soft pause or a lock are dropped, not queued, so the input keeps
    // the values it had.
    if (control->softPause || control->tempLockInput || Controller::FullScreenComputerIsActive) return;
    const Modifiers& modifiers = Modifiers::GetInstance();
    // Mirrored controls and a flipped camera cancel out. With just one of them on, this is -1, and
    // InputKey::Left calls ReceiveDirection(1, ...), which steers right.
    const int rightward = modifiers.MirrorControls() == modifiers.CameraFlippedOnX() ? 1 : -1;
    const bool upsideDown = modifiers.CameraFlippedOnY();

    // clang-format off
    switch (event.Key) {
        case InputKey::Up: (upsideDown ? control->input.down : control->input.up) = event.Valuef; break;
        case InputKey::Down: (upsideDown ? control->input.up : control->input.down) = event.Valuef; break;
        case InputKey::Left: ReceiveDirection(-rightward, event.Valuef); break;
        case InputKey::Right: ReceiveDirection(rightward, event.Valuef); break;
        // The second set of directions is stored as it comes, without the mirroring and flipping
        // applied to the first.
        case InputKey::Up2: control->input.up2 = event.Valuef; break;
        case InputKey::Down2: control->input.down2 = event.Valuef; break;
        case InputKey::Left2: control->input.left2 = event.Valuef; break;
        case InputKey::Right2: control->input.right2 = event.Valuef; break;
        case InputKey::Jump: ReceiveJump(event); break;
        case InputKey::Suicide: ReceiveGiveUp(event); break;
        case InputKey::Sprint:
        case InputKey::RightTrigger: TrackButton(event, control->input.sprint, control->input.sprintDown, control->input.sprintUp); break;
        case InputKey::Inventory: TrackButton(event, control->input.dance, control->input.danceDown, control->input.danceUp); break;
        case InputKey::LeftTrigger: control->input.leftTrigger = event.Valueb; break;
        case InputKey::RotateLeft: ReceiveRotate(event, control->input.rotateLeft, control->input.rotateLeftDown); break;
        case InputKey::RotateRight: ReceiveRotate(event, control->input.rotateRight, control->input.rotateRightDown); break;
        case InputKey::Accept:
            // Acting on the press alone keeps a held button from using the prop again and again.
            if (event.IsPress() && items->standingAtProp) items->standingAtProp->Use(common->associatedLobbyPlayer, event.Key);
            break;
        default: break;
    }
    // clang-format on
}

void Character::ReceiveDirection(int direction, float value) {
    const bool left = direction < 0;
    float& raw = left ? control->input.leftInput : control->input.rightInput;
    // The old raw value must be compared before it is overwritten. Going from 0.05 to 0.6 restarts
    // the response time on that side; going from 0.6 to 0.8 does not.
    if (value > FreshPush && raw < FreshPush) (left ? movement->leftResponseTime : movement->rightResponseTime) = 0;
    raw = value;
    (left ? control->input.left : control->input.right) = value;
}

// While the character stands at a prop, jump events change nothing. A press counts as a new jump
// only when the timer has passed JumpDebounce: at 0.06 it sets `jump` but not `jumpDown`, and
// leaves the timer alone, so bounces do not extend the wait.
void Character::ReceiveJump(const InputEvent& event) {
    if (items->standingAtProp) return;
    control->input.jump = event.Valueb;
    if (!event.Changed) {
        control->input.jumpUp = false;
    } else if (!event.Valueb) {
        control->input.jumpUp = true;
    } else if (control->lastJumpDownTimer > JumpDebounce) {
        control->lastJumpDownTimer = 0;
        control->input.jumpDown = true;
    }
}

void Character::ReceiveGiveUp(const InputEvent& event) {
    if (InMenu) {
        // In the rules menu the button reads as not held, and no edge is raised.
        control->input.suicide = false;
        return;
    }
    TrackButton(event, control->input.suicide, control->input.suicideDown, control->input.suicideUp);
    if (event.IsRelease()) life->backDownOnEnable = false;
}

void Character::ReceiveRotate(const InputEvent& event, bool& held, bool& pressed) {
    held = event.Valueb;
    if (!event.IsPress()) return;
    pressed = true;
    // The check must come after `pressed` is set, so that it sees this press, and before the
    // timeout is renewed, so that it tests the time left by an earlier press. Renewed first, the
    // timeout would let any press made while the other button is held count as a chord.
    checkCameraToggle();
    control->cameraChangeTimeout = CameraChordTime;
}

void Character::checkCameraToggle() {
    const LobbyManager* lobby = LobbyManager::instance();
    ZoomCamera* camera = ZoomCamera::Current();
    // The toggle needs a character in play, a camera and a lobby that is not wholly local.
    if (control->disabled || control->frozen || !lobby || lobby->AllLocal || !camera) return;
    const bool together = control->input.rotateLeftDown && control->input.rotateRightDown;
    const bool nearlyTogether =
        control->input.rotateLeft && control->input.rotateRight && control->cameraChangeTimeout > 0;
    if (together || nearlyTogether) camera->ToggleLocalOnly();
}

void Character::LockInputTemporarily(float duration) {
    control->tempLockInput = true;
    StartRoutine(LockInputRoutine(duration));
}

Routine Character::LockInputRoutine(float duration) {
    co_await Seconds(duration);
    control->tempLockInput = false;
}

void Character::ForceJump() {
    // Written straight into the input, this jump passes by the locks in ReceiveEvent and the
    // debounce in ReceiveJump.
    control->input.jump = control->input.jumpDown = control->input.forceNextJump = true;
    movement->canJump = true;
}

void Character::SitDown() {
    SetAnimState(AnimState::SIT);
}

void Character::forceCrouchCommand() {
    movement->forceCrouchTimer = ForcedCrouchTime;
    UpperBodyEnable(false);
    SetAnimState(SecondaryAnimState::CROUCH);
}

void Character::PositionCharacter(Vec3 position, bool groundScaleOffset) {
    if (groundScaleOffset) position += Level::GetSpawnFeetOffset();
    // The previous position moves along, so that a difference taken from it does not include the
    // jump.
    movement->previousPosition = position;
    common->smoothSync->Teleport(position, NoRotation);
    // The position sent already contains the feet offset, so it must not be added again on
    // arrival.
    if (HasAuthority()) CmdPositionCharacter(position);
}

void Character::ClearVelocity() {
    chrRigidBody->SetVelocity({});
}

void Character::RefreshScale() {
    const Modifiers& modifiers = Modifiers::GetInstance();
    GetObject().SetLocalScale(Vec3(modifiers.CharacterScale()));
    Audio::Post(std::string("RULES_Set_Char_Size_") + modifiers.CharacterScaleAudioStateString(), GetObject());
}

void Character::HoldBody() {
    // The velocity has to be read before it is zeroed, since Unpause and Unfreeze restore it from
    // here.
    control->pauseVel = chrRigidBody->Velocity();
    chrRigidBody->SetVelocity({});
}

void Character::Pause(bool soft) {
    if (soft) {
        control->softPause = true;
        // Drops presses not yet acted on, while held buttons keep their state.
        control->input.ClearEdges();
    } else if (!control->disabled) {
        look->animator->SetSpeed(0);
        HoldBody();
        chrRigidBody->SetKinematic(true);
        control->firstFrame = true;
    }
}

// A hard pause is released only when neither the game pause nor the scoreboard is on, so
// handleEvent must clear `paused` before it calls this.
void Character::Unpause(bool soft) {
    if (soft) {
        control->softPause = false;
        control->input.ClearEdges();
    } else if (!control->disabled && !control->paused && !control->scoreboard) {
        look->animator->SetSpeed(AnimatorSpeed());
        chrRigidBody->SetKinematic(false);
        // A body held at a speed of 10 goes on at 9. The velocity is set once the body is no
        // longer kinematic.
        chrRigidBody->SetVelocity(KeptAfterPause * control->pauseVel);
    }
}

// Unlike a hard pause, this leaves the body dynamic and only zeroes its velocity.
void Character::Freeze(bool hide, bool freezeAnimator, bool disableColliders) {
    if (control->disabled) return;
    control->frozen = control->firstFrame = true;
    movement->walking = movement->sprinting = false;
    if (freezeAnimator) look->animator->SetSpeed(0);
    HoldBody();
    if (HasAuthority()) CmdFreeze();
    StopMovementSounds();
    if (hide) {
        look->visible = false;
        if (HasAuthority()) CmdShowSprite(false);
    }
    if (disableColliders) SetSensesEnabled(false);
}

void Character::Unfreeze() {
    if (control->disabled) return;
    control->frozen = false;
    look->animator->SetSpeed(AnimatorSpeed());
    // The full stored velocity returns here, without the cut that Unpause makes.
    chrRigidBody->SetVelocity(control->pauseVel);
    look->visible = true;
    if (HasAuthority()) CmdShowSprite(true);

    // The living and ghosts get all their senses back. A dead body whose agony has started gets
    // only its feet probe, and any other dead body gets none.
    if (!life->dead || isGhost) {
        SetSensesEnabled(true);
    } else if (life->agonyStarted) {
        Feet->raycastEnabled = true;
    }
    if (life->dying) DeadColliderSwitch(true, false);
}

void Character::SetInRulesMenu(bool entered) {
    // A repeated event stops here; otherwise a second Freeze would store the zero velocity of a
    // body already held.
    if (std::exchange(InMenu, entered) == entered) return;
    entered ? Freeze(false, false, false) : Unfreeze();
}

void Character::ChangeListener(bool adding) {
    // An event type that handleEvent tests for must also be listed here, or it is not delivered.
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent, PlayerInGameRuleEvent,
                                     SoftPauseEvent, NetworkMessageReceivedEvent, HoldRespawnEvent>(this, adding);
}

void Character::handleEvent(const GameEvent& event) {
    if (auto* phase = event.As<StartPhaseEvent>()) {
        if (phase->Phase == GamePhase::END) StopTrackingIdleness();
        if (phase->Phase == GamePhase::PLAY && opacityController) opacityController->OnStartPlayPhase();
    } else if (auto* board = event.As<ScoreboardEvent>()) {
        control->scoreboard = board->Showing;
    } else if (auto* pause = event.As<PauseEvent>()) {
        control->paused = pause->Paused;
        control->paused ? Pause(false) : Unpause(false);
    } else if (auto* soft = event.As<SoftPauseEvent>()) {
        // The event names one player, so characters with another number ignore it.
        if (soft->PlayerNumber == networkNumber) soft->SoftPaused ? Pause(true) : Unpause(true);
    } else if (auto* menu = event.As<PlayerInGameRuleEvent>()) {
        if (menu->PlayerNumber == networkNumber) SetInRulesMenu(menu->Entered);
    } else if (auto* respawns = event.As<HoldRespawnEvent>()) {
        life->holdingRespawns = respawns->Hold;
        UpdateHoldBIndicator();
    } else if (MessageIn<MsgNetworkClientConnected>(event) && HasAuthority()) {
        // Only the peer with authority answers a new client, so that the outfits are not sent by
        // every copy.
        StartRoutine(WaitToBroadcastOutfits());
    }
}

bool Character::Paused() const {
    // Set from PauseEvent in handleEvent; Pause and Unpause do not change it themselves.
    return control->paused;
}

bool Character::SoftPaused() const {
    return control->softPause;
}

bool Character::Frozen() const {
    return control->frozen;
}

const CharacterInput& Character::Input() const {
    return control->input;
}

void Character::ResetInput() {
    // Clears presses and releases only; a direction or button still held stays in force.
    control->input.ClearEdges();
}

bool Character::Enabled() const {
    return !control->disabled;
}

}  // namespace brambleton
