// Crouching, looking up, dancing and the poses in which the player has no say.

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/system/math/random.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/collision_piece.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;

// How far the stick is pushed. A crouch holds between the two, so that a shaky thumb does not make it flicker.
constexpr float FirmPush = 0.7f;
constexpr float CrouchRelease = 0.3f;

constexpr float PosedAirDamping = 0.95f;  ///< Per step.

}  // namespace

// Runs after the senses of the step, since it relies on their ground and head contacts. The crouch
// is settled first because Dance and the collider switch below read it. Once the character stops
// crouching, the timer has to reach crouchStandupDelay before it tries to rise; until then the
// colliders stay low.
void Character::ChoosePosture(Stride& stride) {
    CrouchOrLookUp();
    // A forced crouch, or one merely held with the stick at 0.5, leaves the feeler off; it takes a
    // push beyond 0.7.
    contact->crawlFeeler->SetEnabled(movement->crouchingDown && control->input.down > FirmPush);
    Dance();
    if (movement->crouchingDown) {
        SetStanding(false);
    } else if (movement->crouchStandupTimer < common->tuning.crouchStandupDelay) {
        movement->crouchStandupTimer += Step;
    } else {
        StandUpIfThereIsRoom(stride);
    }
}

void Character::CrouchOrLookUp() {
    // Tested before the ground check, so a forced crouch also holds in the air, and it starts
    // without a sound.
    if (forceCrouch()) {
        movement->crouchingDown = true;
        return;
    }
    if (!movement->onGround) {
        movement->lookingUp = movement->crouchingDown = false;
        return;
    }
    // The exchange stores the crouch and yields its former value, so the sound plays only on the
    // step that begins it. A push of 0.8 starts a crouch, easing to 0.5 keeps it and 0.2 ends it.
    if (control->input.down > FirmPush && !std::exchange(movement->crouchingDown, true)) audioEvent("_Crouch");
    if (control->input.down < CrouchRelease) movement->crouchingDown = false;

    const bool needsRoom = Modifiers::GetInstance().playerPlayerCollisions;
    const bool wanted =
        control->input.up > FirmPush && !movement->crouchingDown && !(needsRoom && IsSomethingOverhead());
    if (wanted && !movement->lookingUp) audioEvent("_Lookup");
    movement->lookingUp = wanted;
}

bool Character::IsSomethingOverhead() const {
    return Head->Colliding || Head->CollidingWall || HazardHead->CollidingHazard ||
           (Modifiers::GetInstance().playerPlayerCollisions && IsBeingStomped());
}

void Character::Dance() {
    // A dance can begin only on the ground. The old value of dancing is read here, so with
    // DanceInvincibility one already under way goes on in the air until jump is pressed.
    const bool allowed = movement->onGround ||
                         (movement->dancing && !control->input.jump && Modifiers::GetInstance().DanceInvincibility());
    const bool wasDancing = std::exchange(
        movement->dancing, allowed && control->input.dance && !movement->crouchingDown && !movement->lookingUp);
    if (movement->dancing != wasDancing) audioEvent(movement->dancing ? "_Dance_Start" : "_Dance_Stop");
}

// With no room on the ground, it goes back to a crouch and SetStanding restarts the delay before
// the next try. With no room in the air nothing changes, and as the timer has already run out, the
// next step tries again.
void Character::StandUpIfThereIsRoom(Stride& stride) {
    const bool pinned =
        Modifiers::GetInstance().PlayerPlayerCollisions() && !UpperBodyTrigger->IsEnabled() && IsBeingStomped();
    if (!Head->Colliding && !Head->CollidingWall && !pinned) {
        SetStanding(true);
    } else if (movement->onGround) {
        movement->crouchingDown = true;
        stride.velocity.y = 0;
        SetStanding(false);
    }
}

// With the side probes switched off their next update reports no contact, so a crouching character
// finds no wall to slide on.
void Character::SetStanding(bool standing) {
    UpperBodyEnable(standing);
    Left->raycastEnabled = Right->raycastEnabled = standing;
    if (!standing) movement->crouchStandupTimer = 0;
}

void Character::StrikePose(AnimState state) {
    // Without this early return, a pose held for many steps would send the stop sounds on each of
    // them.
    if (look->animator->GetInt(AnimToString(AnimParam::STATE)) == static_cast<int>(state)) return;
    audioEvent("_Move_Stop");
    audioEvent("_Sprint_Stop");
    Audio::SetParameter("Character_Move_Speed", 0, GetObject());
    SetAnimState(state);
}

void Character::HoldPose(Vec2& velocity) {
    if (Ready) StrikePose(Sitting ? AnimState::SIT : AnimState::WIN);
    if (Waiting) {
        // Waiting suspends gravity as well, whereas Ready alone lets the character go on falling.
        velocity = {};
    } else if (movement->onGround) {
        if (velocity.x != 0) {
            audioEvent("_Move_Stop");
            Audio::SetParameter("Character_Move_Speed", 0, GetObject());
        }
        velocity = {0, Fall(velocity.y)};
    } else {
        // Without a boost, sideways speed keeps 0.95 of itself per step. A BoostShare of 0.5
        // raises that to 0.975, and a full share removes the damping.
        velocity = {velocity.x * Lerp(PosedAirDamping, 1, BoostEffect() ? BoostShare() : 0), Fall(velocity.y)};
    }

    // Removing the effects, where zeroing their sum would do, keeps the end of the step from subtracting them again.
    contact->effects.RemoveAll();
    contact->characterInheritedMotion = {};
    chrRigidBody->SetVelocity(velocity);
}

void Character::Celebrate(Vec2& velocity) {
    StrikePose(AnimState::WIN);
    SetAnimState(SecondaryAnimState::NONE);
    // Done on the first step of success only; a later pass would reset succeedTimer and so restart
    // the spiral without end.
    if (!life->success) {
        life->success = true;
        CmdSetSuccess(true);
        life->succeedTimer = 0;
        if (HasJetpack()) velocity.y = 0;
    }

    if (movement->onGround) {
        velocity.x = 0;
    } else {
        velocity = {velocity.x * PosedAirDamping, Fall(velocity.y)};
    }
    // fullUpdate took the carried motion out of this velocity. The sideways part is put back here
    // so that a winner rides along with a moving piece.
    velocity.x += CarriedMotion().x;
    life->succeedTimer += Step;
    if (HasJetpack()) FlyWinSpiral(velocity);
    chrRigidBody->SetVelocity(velocity);
}

// Celebrate advances succeedTimer before the call, so it is above zero here. A
// JetpackWinSpiralTime of 0 therefore never burns, and the division below is not reached.
void Character::FlyWinSpiral(Vec2& velocity) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    const bool burning = life->succeedTimer <= modifiers.JetpackWinSpiralTime;
    SetJetpackEmitting(burning);
    if (!burning) return;

    const float noise = Random().Range(-modifiers.JetpackWinSpiralNoise, modifiers.JetpackWinSpiralNoise);
    // The noise shifts the time, not the angle. At a JetpackWinSpiralRPS of 2, 0.25 seconds
    // without noise make half a turn, 180 degrees.
    const Vec2 heading = Rotated({0, 1}, modifiers.JetpackWinSpiralRPS * (noise + life->succeedTimer) * 360);
    const Vec2 thrust = modifiers.JetpackWinSpiralCenterAccel * heading + Vec2(0, modifiers.JetpackWinSpiralUpAccel);
    velocity +=
        thrust * Step * modifiers.JetPackWinSpiralDecay.Evaluate(life->succeedTimer / modifiers.JetpackWinSpiralTime);
}

}  // namespace brambleton
