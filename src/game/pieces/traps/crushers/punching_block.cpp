/*
 * Throws a boxing glove when a plate is pressed by a local character, a shot or a message from a
 * peer, and kills and flings the characters it hits. A plate notes a character's step in
 * triggerTouched and rouses the block; Act turns that into Punch, which starts the animation and
 * tells the host. The punching flag bars a second punch while one runs. Act rests when nothing
 * waits, so code that leaves work for it must call Rouse.
 */
#include "game/pieces/traps/crushers/punching_block.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/player_avatar.h"
#include "game/pieces/projectile.h"

namespace brambleton {
namespace {

constexpr AnimatorId PunchTrigger = "Punch";
constexpr AnimatorId ResetTrigger = "Reset";
constexpr AnimatorId PushedParameter = "Pushed";
constexpr float ImpulseCooldown = 0.1f;
constexpr float ZeroLength = 0.00001f;

Vec3 UnitOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    return length < ZeroLength ? Vec3(0) : vector / length;
}

/// What presses a plate: a character of this peer, never a cursor over it.
bool PressesPlate(const Collider& collider) {
    if (collider.FindInParents<PlayerCursor>()) return false;
    Ref<Character> character = collider.FindInParents<Character>();
    // Characters on the NonLocalPlayer layer are left out here; the steps of other peers arrive
    // through ProcessTriggerMessage.
    return character && collider.GetObject().Layer() != Layers::Index("NonLocalPlayer");
}

}  // namespace

REGISTER_COMPONENT(PunchingBlock);
REGISTER_COMPONENT(PunchingBlockTrigger);
REGISTER_COMPONENT(PunchingBlockHazard);
REGISTER_COMPONENT(PunchingBlockProjectileTrigger);
REGISTER_COMPONENT(PunchingBlockProjectileStopper);

void PunchingBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("gloveAnimator", gloveAnimator);
    fields.Required("triggers", triggers);
    fields.Required("pusherCollider", pusherCollider);
    fields.Optional("projectileCollider", projectileCollider);
    fields.Operation<&PunchingBlock::OnPunchAnimFinished>("OnPunchAnimFinished");
    fields.Operation<&PunchingBlock::EnableHazard>("EnableHazard");
    fields.Operation<&PunchingBlock::DisableHazard>("DisableHazard");
}

void PunchingBlock::Act(float deltaTime) {
    if (triggerTouched) {
        // A step during a punch is dropped, unlike a shot, which waits in projectileGraceTimer.
        triggerTouched = false;
        if (!punching) Punch(true);
    }
    if (projectileGraceTimer > 0) {
        // The timer drops before the test, so a shot can still get its punch in the tick in which
        // its time runs out.
        projectileGraceTimer = std::max(0.f, projectileGraceTimer - deltaTime);
        if (!punching) Punch(true);
    }
    // Until a plate is stepped on or a shot waits, a tick would find nothing.
    if (projectileGraceTimer <= 0) RestTick();
}

void PunchingBlock::Punch(bool locallyTriggered) {
    // A punch caused by a message passes false, so it is not sent on again.
    if (locallyTriggered && Net::IsConnected()) {
        if (Ref<LobbyManager> session = LobbyManager::instance()) {
            MsgPunchingBlockTriggered message;
            message.blockID = ID;
            message.hitTriggerMask = GetHitTriggerMask();
            message.playerNumber = session->ALocalNetworkNumber();
            Net::SendToHost(message);
        }
    }
    if (punching) return;
    gloveAnimator->SetTrigger(PunchTrigger);
    Audio::Post("SFX_Pieces_Boxing_Glove_Punch", GetObject());
    punching = true;
    projectileGraceTimer = 0;
}

int PunchingBlock::GetHitTriggerMask() const {
    int mask = 0;
    for (size_t index = 0; index < triggers.size(); ++index) {
        // Bit n stands for plate n: plates 0 and 2 give 1 + 4 = 5. Peers must hold the plates in
        // the same order for AnimateMaskedTriggers to press the right ones.
        if (triggers[index] && triggers[index]->TriggeredByLocalPlayer()) mask |= 1 << index;
    }
    return mask;
}

void PunchingBlock::AnimateMaskedTriggers(int mask) {
    for (size_t index = 0; index < triggers.size(); ++index) {
        if (triggers[index] && (mask & (1 << index))) triggers[index]->OnClientTouchedTrigger();
    }
}

void PunchingBlock::OnProjectileTouchedTrigger(PunchingBlockTrigger& trigger) {
    if (!isActive) return;
    trigger.OnClientTouchedTrigger();
    if (!punching) {
        Punch(true);
    } else {
        // A punch is still running, so the shot is kept for projectileGraceTime, and Act has to be
        // roused to count that down.
        projectileGraceTimer = projectileGraceTime;
        Rouse();
    }
}

void PunchingBlock::ProcessTriggerMessage(const MsgPunchingBlockTriggered& message) {
    if (!isActive) return;
    AnimateMaskedTriggers(message.hitTriggerMask);
    if (!punching) Punch(false);
}

void PunchingBlock::EnableHazard() {
    pusherCollider->SetEnabled(true);
    if (projectileCollider) projectileCollider->SetEnabled(true);
}

void PunchingBlock::DisableHazard() {
    pusherCollider->SetEnabled(false);
    if (projectileCollider) projectileCollider->SetEnabled(false);
}

void PunchingBlock::Reset() {
    ActiveBlock::Reset();
    gloveAnimator->SetTrigger(ResetTrigger);
    // A punch requested just before would otherwise still be waiting in the animator after the
    // reset.
    gloveAnimator->ClearTrigger(PunchTrigger);
    // The punch may be cut off before its animation switches the hazard off.
    DisableHazard();
    for (const Ref<PunchingBlockTrigger>& trigger : triggers) {
        if (trigger) trigger->Reset();
    }
    triggerTouched = false;
    punching = false;
    projectileGraceTimer = 0;
}

void PunchingBlock::Pause() {
    ActiveBlock::Pause();
    gloveAnimator->SetSpeed(0);
}

void PunchingBlock::Unpause() {
    ActiveBlock::Unpause();
    gloveAnimator->SetSpeed(1);
}

void PunchingBlockTrigger::Describe(Fields& fields) {
    fields.Required("punchingBlock", punchingBlock);
    fields.Optional("triggerAnimator", triggerAnimator);
}

void PunchingBlockTrigger::SetPushed(bool pushed) {
    if (triggerAnimator) triggerAnimator->SetBool(PushedParameter, pushed);
    animatorOn = pushed;
    if (pushed) Audio::Post("SFX_Pieces_Boxing_Glove_Trigger", punchingBlock->GetObject());
}

void PunchingBlockTrigger::Reset() {
    SetPushed(false);
    // A character still standing on the plate is not counted until it enters anew.
    characterColliders.clear();
    lastNumCharacters = 0;
    triggeredByClient = 0;
}

void PunchingBlockTrigger::OnStep() {
    triggeredByClient = std::max(0.f, triggeredByClient - Time::StepLength);
    const int count = static_cast<int>(characterColliders.size());
    // Only the change from empty to occupied is a touch: counts of 0, 1, 2, 1, 0 give one.
    if (count > 0 && lastNumCharacters == 0) {
        SetPushed(true);
        punchingBlock->triggerTouched = true;
        punchingBlock->Rouse();
    }
    // triggeredByClient keeps the plate down after the last collider has left, and can press it by
    // itself without setting triggerTouched.
    if (animatorOn) {
        if (count == 0 && triggeredByClient == 0) {
            SetPushed(false);
        }
    } else if (triggeredByClient > 0) {
        SetPushed(true);
    }
    lastNumCharacters = count;
}

void PunchingBlockTrigger::OnTriggerEnter(Collider& other) {
    // Kept by collider, so a character with several stays on the plate until the last of them has
    // left.
    if (PressesPlate(other)) characterColliders.insert(&other);
}

void PunchingBlockTrigger::OnTriggerExit(Collider& other) {
    characterColliders.erase(&other);
}

void PunchingBlockHazard::Describe(Fields& fields) {
    fields.Required("punchingBlock", punchingBlock);
    fields.Optional("strength", strength);
    fields.Optional("teleportDist", teleportDist);
    fields.Optional("raycastStartDist", raycastStartDist);
    fields.Optional("characterThickness", characterThickness);
    fields.Optional("wallRaycastMask", wallRaycastMask);
}

void PunchingBlockHazard::OnTriggerEnter(Collider& other) {
    Ref<Character> character = other.FindInParents<Character>();
    if (!character) return;
    // Read before the kill, which can change it.
    const bool wasDying = character->Dying();
    character->KillCharacter(punchingBlock->KillCause(), true, punchingBlock->placedByPlayerNumber, false);
    if (character->AffectedByImpulse()) return;
    Audio::Post("SFX_Pieces_Boxing_Glove_PlayerHit", punchingBlock->GetObject());

    const Object& hazard = GetObject();
    const Vec3 right = hazard.Right();
    const Vec3 up = hazard.Up();
    const Vec3 blockPosition = punchingBlock->GetObject().Position();
    const Vec3 offset = character->GetObject().Position() - blockPosition;
    const float along = glm::dot(up, offset);
    // On the ground the throw gains a half upward: a right of (1, 0) becomes (1, 0.5), scaled to
    // about (0.89, 0.45). In the air it leans to the side on which the character was hit: 0.25
    // above the middle adds 0.25 of up, and from 0.5 on the lean stays at a half.
    const Vec3 direction = UnitOrZero(character->OnGround() ? right + Vec3(0, 0.5f, 0)
                                                            : right + up * 0.5f * std::clamp(2 * along, -1.f, 1.f));
    const Vec2 throwVelocity = Vec2(direction) * strength;
    if (wasDying) {
        character->AddImpulse(throwVelocity, ImpulseCooldown, false);
        return;
    }

    // The ray starts at the character's near side, but no closer than raycastStartDist: at 1.2
    // along right with a thickness of 0.4 it starts at 0.8, and with a teleportDist of 3 it
    // reaches 2.2 further.
    const float start = std::max(raycastStartDist, glm::dot(right, offset) - characterThickness);
    const Vec3 origin = hazard.Position() + right * start;
    float distance = teleportDist;
    if (const auto wall = Physics::CastRay(Vec2(origin), Vec2(right), teleportDist - start, {wallRaycastMask})) {
        // The wall point is drawn back by the thickness, to leave room for the body in front of
        // the wall.
        distance = glm::distance(Vec2(blockPosition), wall->point - Vec2(right) * characterThickness);
    }
    // The character keeps its height along the block's up; its place along right is what changes.
    character->PositionCharacter(hazard.Position() + up * along + right * distance, false);
    character->ForceDeathVelocity(throwVelocity);
}

void PunchingBlockProjectileTrigger::Describe(Fields& fields) {
    fields.Required("punchingBlock", punchingBlock);
    fields.Required("punchingBlockTrigger", punchingBlockTrigger);
}

void PunchingBlockProjectileTrigger::OnTriggerEnter(Collider& other) {
    // Its layer meets the level as well as shots; only a shot presses.
    if (other.FindInParents<Projectile>()) punchingBlock->OnProjectileTouchedTrigger(*punchingBlockTrigger);
}

void PunchingBlockProjectileStopper::OnTriggerEnter(Collider& other) {
    // Looks on the collider's own object, not through its parents as
    // PunchingBlockProjectileTrigger does.
    if (Ref<Projectile> projectile = other.Find<Projectile>()) projectile->Crash();
}

}  // namespace brambleton
