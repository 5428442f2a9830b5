#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "game/character/art/character_opacity_controller.h"
#include "game/character/character.h"
#include "game/character/life/usable.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers.h"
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

void TrackButton(const InputEvent& event, bool& held, bool& pressed, bool& released) {
    held = event.Valueb;
    if (event.Changed) (event.Valueb ? pressed : released) = true;
}

}  // namespace

void Character::ReceiveEvent(InputEvent& event) {
    if (softPause || tempLockInput || Controller::FullScreenComputerIsActive) return;
    const Modifiers& modifiers = Modifiers::GetInstance();
    const int rightward = modifiers.MirrorControls() == modifiers.CameraFlippedOnX() ? 1 : -1;
    const bool upsideDown = modifiers.CameraFlippedOnY();

    // clang-format off
    switch (event.Key) {
        case InputKey::Up: (upsideDown ? input.down : input.up) = event.Valuef; break;
        case InputKey::Down: (upsideDown ? input.up : input.down) = event.Valuef; break;
        case InputKey::Left: ReceiveDirection(-rightward, event.Valuef); break;
        case InputKey::Right: ReceiveDirection(rightward, event.Valuef); break;
        case InputKey::Up2: input.up2 = event.Valuef; break;
        case InputKey::Down2: input.down2 = event.Valuef; break;
        case InputKey::Left2: input.left2 = event.Valuef; break;
        case InputKey::Right2: input.right2 = event.Valuef; break;
        case InputKey::Jump: ReceiveJump(event); break;
        case InputKey::Suicide: ReceiveGiveUp(event); break;
        case InputKey::Sprint:
        case InputKey::RightTrigger: TrackButton(event, input.sprint, input.sprintDown, input.sprintUp); break;
        case InputKey::Inventory: TrackButton(event, input.dance, input.danceDown, input.danceUp); break;
        case InputKey::LeftTrigger: input.leftTrigger = event.Valueb; break;
        case InputKey::RotateLeft: ReceiveRotate(event, input.rotateLeft, input.rotateLeftDown); break;
        case InputKey::RotateRight: ReceiveRotate(event, input.rotateRight, input.rotateRightDown); break;
        case InputKey::Accept:
            if (event.IsPress() && standingAtProp) standingAtProp->Use(associatedLobbyPlayer, event.Key);
            break;
        default: break;
    }
    // clang-format on
}

void Character::ReceiveDirection(int direction, float value) {
    const bool left = direction < 0;
    float& raw = left ? input.leftInput : input.rightInput;
    if (value > FreshPush && raw < FreshPush) (left ? leftResponseTime : rightResponseTime) = 0;
    raw = value;
    (left ? input.left : input.right) = value;
}

void Character::ReceiveJump(const InputEvent& event) {
    if (standingAtProp) return;
    input.jump = event.Valueb;
    if (!event.Changed) {
        input.jumpUp = false;
    } else if (!event.Valueb) {
        input.jumpUp = true;
    } else if (lastJumpDownTimer > JumpDebounce) {
        lastJumpDownTimer = 0;
        input.jumpDown = true;
    }
}

void Character::ReceiveGiveUp(const InputEvent& event) {
    if (InMenu) {
        input.suicide = false;
        return;
    }
    TrackButton(event, input.suicide, input.suicideDown, input.suicideUp);
    if (event.IsRelease()) backDownOnEnable = false;
}

void Character::ReceiveRotate(const InputEvent& event, bool& held, bool& pressed) {
    held = event.Valueb;
    if (!event.IsPress()) return;
    pressed = true;
    checkCameraToggle();
    cameraChangeTimeout = CameraChordTime;
}

void Character::checkCameraToggle() {
    const LobbyManager* lobby = LobbyManager::instance();
    ZoomCamera* camera = ZoomCamera::Current();
    if (disabled || frozen || !lobby || lobby->AllLocal || !camera) return;
    const bool together = input.rotateLeftDown && input.rotateRightDown;
    const bool nearlyTogether = input.rotateLeft && input.rotateRight && cameraChangeTimeout > 0;
    if (together || nearlyTogether) camera->ToggleLocalOnly();
}

void Character::LockInputTemporarily(float duration) {
    tempLockInput = true;
    StartRoutine(LockInputRoutine(duration));
}

Routine Character::LockInputRoutine(float duration) {
    co_await Seconds(duration);
    tempLockInput = false;
}

void Character::ForceJump() {
    input.jump = input.jumpDown = input.forceNextJump = true;
    canJump = true;
}

void Character::SitDown() {
    SetAnimState(AnimState::SIT);
}

void Character::forceCrouchCommand() {
    forceCrouchTimer = ForcedCrouchTime;
    UpperBodyEnable(false);
    SetAnimState(SecondaryAnimState::CROUCH);
}

void Character::PositionCharacter(Vec3 position, bool groundScaleOffset) {
    if (groundScaleOffset) position += Level::GetSpawnFeetOffset();
    previousPosition = position;
    smoothSync->Teleport(position, NoRotation);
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
    pauseVel = chrRigidBody->Velocity();
    chrRigidBody->SetVelocity({});
}

void Character::Pause(bool soft) {
    if (soft) {
        softPause = true;
        input.ClearEdges();
    } else if (!disabled) {
        animator->SetSpeed(0);
        HoldBody();
        chrRigidBody->SetKinematic(true);
        firstFrame = true;
    }
}

void Character::Unpause(bool soft) {
    if (soft) {
        softPause = false;
        input.ClearEdges();
    } else if (!disabled && !paused && !scoreboard) {
        animator->SetSpeed(AnimatorSpeed());
        chrRigidBody->SetKinematic(false);
        chrRigidBody->SetVelocity(KeptAfterPause * pauseVel);
    }
}

void Character::Freeze(bool hide, bool freezeAnimator, bool disableColliders) {
    if (disabled) return;
    frozen = firstFrame = true;
    walking = sprinting = false;
    if (freezeAnimator) animator->SetSpeed(0);
    HoldBody();
    if (HasAuthority()) CmdFreeze();
    StopMovementSounds();
    if (hide) {
        visible = false;
        if (HasAuthority()) CmdShowSprite(false);
    }
    if (disableColliders) SetSensesEnabled(false);
}

void Character::Unfreeze() {
    if (disabled) return;
    frozen = false;
    animator->SetSpeed(AnimatorSpeed());
    chrRigidBody->SetVelocity(pauseVel);
    visible = true;
    if (HasAuthority()) CmdShowSprite(true);

    if (!dead || isGhost) {
        SetSensesEnabled(true);
    } else if (agonyStarted) {
        Feet->raycastEnabled = true;
    }
    if (dying) DeadColliderSwitch(true, false);
}

void Character::SetInRulesMenu(bool entered) {
    if (std::exchange(InMenu, entered) == entered) return;
    entered ? Freeze(false, false, false) : Unfreeze();
}

void Character::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent, PlayerInGameRuleEvent,
                                     SoftPauseEvent, NetworkMessageReceivedEvent, HoldRespawnEvent>(this, adding);
}

void Character::handleEvent(const GameEvent& event) {
    if (auto* phase = event.As<StartPhaseEvent>()) {
        if (phase->Phase == GamePhase::END) StopTrackingIdleness();
        if (phase->Phase == GamePhase::PLAY && opacityController) opacityController->OnStartPlayPhase();
    } else if (auto* board = event.As<ScoreboardEvent>()) {
        scoreboard = board->Showing;
    } else if (auto* pause = event.As<PauseEvent>()) {
        paused = pause->Paused;
        paused ? Pause(false) : Unpause(false);
    } else if (auto* soft = event.As<SoftPauseEvent>()) {
        if (soft->PlayerNumber == networkNumber) soft->SoftPaused ? Pause(true) : Unpause(true);
    } else if (auto* menu = event.As<PlayerInGameRuleEvent>()) {
        if (menu->PlayerNumber == networkNumber) SetInRulesMenu(menu->Entered);
    } else if (auto* respawns = event.As<HoldRespawnEvent>()) {
        holdingRespawns = respawns->Hold;
        UpdateHoldBIndicator();
    } else if (MessageIn<MsgNetworkClientConnected>(event) && HasAuthority()) {
        StartRoutine(WaitToBroadcastOutfits());
    }
}

}  // namespace brambleton
