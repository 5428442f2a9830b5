/*
 * Drives a platform's record player out along two legs and back again while somebody dances on it.
 * Each peer's trigger watches the characters it has authority over and reports changes; the host
 * merges the reports into two flags on the platform and sends them round. From these flags the
 * platform's update picks dancing, standing by or returning. The host alone moves the record
 * player in its physics step, and the network surrogate carries the position to the other peers.
 * `Act` then measures the actual displacement, so riders get their motion on every peer from what
 * the record player really did.
 */
#include "game/pieces/platforms/movers/dancing_mover.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/platforms/movers/measured_motion.h"

namespace brambleton {
namespace {

/// Without a session this peer is the host of its own game.
bool ActsAsHost() {
    return Net::IsHost() || !Net::IsRunning();
}

}  // namespace

REGISTER_COMPONENT(DancingMovingMultipiecePlatform);
REGISTER_COMPONENT(DancingMoverPart);
REGISTER_COMPONENT(DancingMoverRecordPlayer);
REGISTER_COMPONENT(DancingMoverCharacterTrigger);

// ---- The platform

void DancingMovingMultipiecePlatform::Describe(Fields& fields) {
    MultipieceBlock::Describe(fields);
    fields.Required("recordPlayer", recordPlayer);
}

void DancingMovingMultipiecePlatform::OnCreate() {
    MultipieceBlock::OnCreate();
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion, 0, Vec2(), &GetObject())};
}

void DancingMovingMultipiecePlatform::OnStart() {
    MultipieceBlock::OnStart();
    recordPlayer->Deactivate();
    // Seeds the measurement in `Act`; without it the first step would read the distance from an
    // unrelated point as speed.
    lastPosition = RecordPlayerPosition();
}

Vec2 DancingMovingMultipiecePlatform::RecordPlayerPosition() const {
    return recordPlayer->GetObject().Position2D();
}

void DancingMovingMultipiecePlatform::UpdatePhysicsModifierData() {
    SetMeasuredMotion(pms.front(), velocity);
}

PhysicsModifiers DancingMovingMultipiecePlatform::GetPhysicsModifiers() {
    // Refreshed on request, so whoever asks gets the velocity from the latest `Act`.
    UpdatePhysicsModifierData();
    return StoredModifiers();
}

void DancingMovingMultipiecePlatform::ActivateRecordPlayer() {
    wasDancingLastFrame = true;
    recordPlayer->Activate();
}

void DancingMovingMultipiecePlatform::StandByRecordPlayer() {
    wasDancingLastFrame = false;
    recordPlayer->StandBy();
}

void DancingMovingMultipiecePlatform::DeactivateRecordPlayer() {
    wasDancingLastFrame = false;
    recordPlayer->Deactivate();
}

void DancingMovingMultipiecePlatform::OnUpdate() {
    MultipieceBlock::OnUpdate();
    if (!recordPlayer) return;
    UpdateRecordPlayerState();
    SynchronizeWithSurrogate();
}

// A dancer outranks a mere passenger, and a passenger outranks an empty platform.
// `wasDancingLastFrame` makes the start happen once per dance instead of every frame. An empty
// platform that rests at home passes through `DeactivateRecordPlayer` on each update, so that path
// has to be harmless when repeated.
void DancingMovingMultipiecePlatform::UpdateRecordPlayerState() {
    using State = DancingMoverRecordPlayer::DancingMoverState;
    if (DancingCharacter) {
        if (!wasDancingLastFrame) ActivateRecordPlayer();
    } else if (CharacterOnPlatform) {
        if (recordPlayer->MovementState() != State::STAND_BY) StandByRecordPlayer();
    } else if (wasDancingLastFrame || recordPlayer->MovementState() != State::RETURN) {
        DeactivateRecordPlayer();
    }
}

void DancingMovingMultipiecePlatform::SynchronizeWithSurrogate() {
    // The direction of the copy depends on the peer: the host publishes the position it computed,
    // the others overwrite theirs with it. Swapping the two would let a peer that does not
    // simulate movement pull the platform back.
    if (!isActive || !NetSurrogate) return;
    Object& surrogate = NetSurrogate->GetObject();
    if (ActsAsHost()) {
        surrogate.SetPosition(recordPlayer->GetObject().Position());
    } else {
        recordPlayer->GetObject().SetPosition(surrogate.Position2D());
    }
}

void DancingMovingMultipiecePlatform::Act(float deltaTime) {
    const Vec2 position = RecordPlayerPosition();
    // Upward movement is not reported to riders, only sideways and downward. A move of (0.1, 0.05)
    // in 0.02 seconds gives (5, 0), while (0.1, -0.05) gives (5, -2.5). `deltaTime` must not be 0.
    if (position.y >= lastPosition.y) {
        velocity = {(position.x - lastPosition.x) / deltaTime, 0};
    } else {
        velocity = (position - lastPosition) / deltaTime;
    }
    lastPosition = position;
}

void DancingMovingMultipiecePlatform::Reset() {
    MultipieceBlock::Reset();
    velocity = {};
    // The record player has to jump home before its position is stored; the other way round, the
    // next `Act` would turn that jump into a burst of velocity.
    recordPlayer->Reset();
    lastPosition = RecordPlayerPosition();
}

void DancingMovingMultipiecePlatform::Pause() {
    MultipieceBlock::Pause();
    recordPlayer->Pause();
}

void DancingMovingMultipiecePlatform::Unpause() {
    MultipieceBlock::Unpause();
    recordPlayer->Unpause();
}

PhysicsModifiers DancingMoverPart::GetPhysicsModifiers() {
    PhysicsModifiers modifiers = MultipiecePart::GetPhysicsModifiers();
    // The parts are what characters touch, so each one adds the main block's motion to its own
    // modifiers.
    if (MainBlock) std::ranges::copy(MainBlock->GetPhysicsModifiers(), std::back_inserter(modifiers));
    return modifiers;
}

// ---- The record player

void DancingMoverRecordPlayer::Describe(Fields& fields) {
    fields.Required("dancingPlatform", dancingPlatform);
    fields.Optional("recordPlayerAnimator", recordPlayerAnimator);
    fields.Required("destination", destination);
    fields.Optional("movementSpeed", movementSpeed);
    fields.Optional("returningDelaySeconds", returningDelaySeconds);
    fields.Optional("movementEaseCurveX", movementEaseCurveX);
    fields.Optional("movementEaseCurveY", movementEaseCurveY);
    fields.Optional("accelerationValue", accelerationValue);
    fields.Operation<&DancingMoverRecordPlayer::ForceMovePhaseToTargetDestination>("ForceMovePhaseToTargetDestination");
    fields.Operation<&DancingMoverRecordPlayer::ForceMovePhaseToTargetOrigin>("ForceMovePhaseToTargetOrigin");
}

void DancingMoverRecordPlayer::Validate() const {
    // A curve at 0 where the leg ends would stop it just short of every corner for ever.
    if (movementEaseCurveX.Evaluate(0) <= 0 || movementEaseCurveY.Evaluate(0) <= 0) {
        throw std::runtime_error("the ease curves must be above 0 at 0");
    }
}

void DancingMoverRecordPlayer::OnStart() {
    multipiecePart = Find<MultipiecePart>();
    CalculateLocalDestination();
}

// Movement works in local positions, so the goal is converted into the parent's space. This is
// done once at the start, and the goal then travels with the parent wherever it is moved.
void DancingMoverRecordPlayer::CalculateLocalDestination() {
    if (!destination) return;
    const Ref<Object> parent = GetObject().Parent();
    localDestinationPosition = parent ? parent->WorldToLocal(destination->Position()) : destination->Position();
}

bool DancingMoverRecordPlayer::IsHost() const {
    return ActsAsHost();
}

bool DancingMoverRecordPlayer::AtOrigin() const {
    const Vec3 local = GetObject().LocalPosition();
    return Approximately(local.x, 0) && Approximately(local.y, 0);
}

void DancingMoverRecordPlayer::PlayRecordPlayerAnimation(AnimatorId name) {
    if (recordPlayerAnimator) recordPlayerAnimator->Play(name);
}

void DancingMoverRecordPlayer::Activate() {
    // Picks up an interrupted outward trip: a return had reversed the leg, so it is turned outward
    // again. If the far corner was already reached, the leg is kept and the record player finishes
    // its way home before setting out anew.
    if (IsHost() && !AtOrigin() && !destinationReached) ForceMovePhaseToTargetDestination();
    // Sampled as a dance starts and kept through the return, so weight added midway does not
    // change the speed until the next dance.
    currentMassRatio = dancingPlatform->calculateMassRatio();
    movementState = DancingMoverState::MOVE;
    PlayRecordPlayerAnimation(ACTIVE_ANIMATION_NAME);
    Audio::Post("SFX_DancingMover_Start", GetObject());
}

// Leaves the current speed alone. With the target now 0, the host's step slows the record player
// down, and it glides to a halt instead of stopping dead.
void DancingMoverRecordPlayer::StandBy() {
    if (movementState != DancingMoverState::STAND_BY) Audio::Post("SFX_DancingMover_Stop", GetObject());
    movementState = DancingMoverState::STAND_BY;
    PlayRecordPlayerAnimation(IDLE_ANIMATION_NAME);
}

// Only the host makes the trip home. Other peers receive the position through the surrogate and
// just put their state to rest, wherever the record player is at that moment.
void DancingMoverRecordPlayer::Deactivate() {
    if (IsHost() && !AtOrigin()) {
        SetReturnToOriginPhase();
    } else {
        ResetPlatformState();
    }
}

void DancingMoverRecordPlayer::SetReturnToOriginPhase() {
    PlayRecordPlayerAnimation(IDLE_ANIMATION_NAME);
    Audio::Post("SFX_DancingMover_Stop", GetObject());
    Audio::Post("SFX_DancingMover_Return", GetObject());
    movementState = DancingMoverState::RETURN;
    // The trip home starts from a standstill: first the delay runs from 0, then the speed builds
    // up again.
    currentMovementSpeed = 0;
    if (IsHost()) {
        elapsedTimeBeforeReturning = 0;
        ForceMovePhaseToTargetOrigin();
    }
}

void DancingMoverRecordPlayer::ResetPlatformState() {
    PlayRecordPlayerAnimation(IDLE_ANIMATION_NAME);
    // Sounds are posted only on the change into standing by. The platform calls this on every
    // update while it is empty and at home, which would otherwise repeat them each frame.
    if (movementState != DancingMoverState::STAND_BY) {
        Audio::Post("SFX_DancingMover_Stop", GetObject());
        Audio::Post("SFX_DancingMover_Return_Stop", GetObject());
    }
    currentMovementSpeed = 0;
    destinationReached = false;
    elapsedTimeBeforeReturning = 0;
    currentMovePhase = MovePhase::RIGHT;
    movementState = DancingMoverState::STAND_BY;
}

// Swaps the leg for its opposite on the same axis, so the record player retraces its path and does
// not cut the corner. The counterpart below does the same towards home: stopped at 3 of 5 units on
// RIGHT, it continues as LEFT from 3 back to 0.
void DancingMoverRecordPlayer::ForceMovePhaseToTargetDestination() {
    if (destinationReached) return;
    if (currentMovePhase == MovePhase::LEFT) currentMovePhase = MovePhase::RIGHT;
    if (currentMovePhase == MovePhase::BOTTOM) currentMovePhase = MovePhase::UP;
}

void DancingMoverRecordPlayer::ForceMovePhaseToTargetOrigin() {
    if (currentMovePhase == MovePhase::RIGHT) currentMovePhase = MovePhase::LEFT;
    if (currentMovePhase == MovePhase::UP) currentMovePhase = MovePhase::BOTTOM;
}

void DancingMoverRecordPlayer::Reset() {
    ResetPlatformState();
    isMovementPaused = false;
    // Resetting the state does not move anything, so the position and the part's attach offset are
    // put back here, both to 0.
    GetObject().SetLocalPosition(Vec2());
    if (multipiecePart) multipiecePart->relativeAttachPosition = Vec3(0);
}

void DancingMoverRecordPlayer::Pause() {
    isMovementPaused = true;
    if (recordPlayerAnimator) recordPlayerAnimator->SetSpeed(0);
}

void DancingMoverRecordPlayer::Unpause() {
    isMovementPaused = false;
    if (recordPlayerAnimator) recordPlayerAnimator->SetSpeed(1);
}

void DancingMoverRecordPlayer::OnStep() {
    if (IsHost()) ProcessServerMovement(Time::StepLength);
    // Runs on every peer, so that the attach offset follows the record player also where the
    // surrogate moved it.
    if (multipiecePart) multipiecePart->relativeAttachPosition = GetObject().LocalPosition();
}

void DancingMoverRecordPlayer::ProcessServerMovement(float stepTime) {
    if (isMovementPaused || !dancingPlatform || dancingPlatform->PickedUp()) return;

    const float platformSpeed = Modifiers::GetInstance().PlatformMoveSpeed();
    float target = 0;
    if (movementState == DancingMoverState::MOVE || movementState == DancingMoverState::RETURN) {
        // Speeds here are distances per step, since the step time is already multiplied in.
        // `MoveTowardsTarget` therefore uses the value without multiplying by time again.
        target = movementSpeed * std::clamp(platformSpeed, 0.1f, 3.f) * stepTime;
    }
    // Holds still until the delay has passed. The speed was set to 0 as the return began, so
    // nothing is left over to glide on.
    if (movementState == DancingMoverState::RETURN && elapsedTimeBeforeReturning < returningDelaySeconds) {
        elapsedTimeBeforeReturning += stepTime;
        return;
    }

    // Moves the speed towards its target by at most `change`, both up and down. The two limits
    // differ: at platform speed 0.5 the target is scaled by 0.5 but the acceleration by 0.75.
    // `accelerationValue` must not be negative, or the clamp's bounds would be reversed.
    const float change = accelerationValue * std::clamp(platformSpeed, 0.75f, 3.f) * stepTime;
    currentMovementSpeed += std::clamp(target - currentMovementSpeed, -change, change);
    ExecuteMovementPhase();
}

// Out along x, out along y, back along y, back along x: the names give the leg, not the true
// heading, as the destination may lie to either side. One leg is handled per step, so distance
// left over at a corner is dropped and the next leg begins a step later.
void DancingMoverRecordPlayer::ExecuteMovementPhase() {
    switch (currentMovePhase) {
        case MovePhase::RIGHT:
            if (MoveTowardsTargetHorizontal(localDestinationPosition.x)) AdvancePhase(MovePhase::UP);
            break;
        case MovePhase::UP:
            if (MoveTowardsTargetVertical(localDestinationPosition.y)) AdvancePhase(MovePhase::BOTTOM);
            break;
        case MovePhase::BOTTOM:
            if (MoveTowardsTargetVertical(0)) AdvancePhase(MovePhase::LEFT);
            break;
        case MovePhase::LEFT:
            if (MoveTowardsTargetHorizontal(0)) AdvancePhase(MovePhase::RIGHT);
            // Home: coming to rest there posts the arrival, once.
            if (movementState == DancingMoverState::RETURN && AtOrigin()) Deactivate();
            break;
    }
}

bool DancingMoverRecordPlayer::MoveTowardsTargetHorizontal(float target) {
    return MoveTowardsTarget(0, target, movementEaseCurveX);
}

bool DancingMoverRecordPlayer::MoveTowardsTargetVertical(float target) {
    return MoveTowardsTarget(1, target, movementEaseCurveY);
}

bool DancingMoverRecordPlayer::MoveTowardsTarget(int axis, float target, const Curve& ease) {
    Vec3 local = GetObject().LocalPosition();
    const float remaining = std::abs(target - local[axis]);
    // The curve is read by distance left, so it can slow the record player before a corner, and a
    // heavier load divides the step. With 2 units left, curve 1, speed 0.08 and mass ratio 2, the
    // step is 0.04.
    const float step = ease.Evaluate(remaining) * currentMovementSpeed / currentMassRatio;
    // Lands on the target when the step would reach or pass it: with 0.05 left and a step of 0.08
    // it snaps, where adding the step would overshoot and swing back and forth.
    local[axis] = remaining <= step ? target : local[axis] + std::copysign(step, target - local[axis]);
    GetObject().SetLocalPosition(local);
    return Approximately(local[axis], target);
}

void DancingMoverRecordPlayer::AdvancePhase(MovePhase next) {
    currentMovePhase = next;
    // Corners passed while returning or gliding to a halt do not count. `destinationReached` thus
    // says whether a dance carried the record player to the far corner on this lap, which
    // `Activate` relies on to choose the direction.
    if (movementState != DancingMoverState::MOVE) return;
    if (next == MovePhase::BOTTOM) destinationReached = true;
    if (next == MovePhase::RIGHT) destinationReached = false;
}

// ---- Who is on it

void DancingMoverCharacterTrigger::Describe(Fields& fields) {
    fields.Required("dancingMovingPlatform", dancingMovingPlatform);
}

void DancingMoverCharacterTrigger::OnCreate() {
    characterTriggerCollider = Find<BoxCollider>();
}

void DancingMoverCharacterTrigger::OnEnable() {
    ChangeListener(true);
}

void DancingMoverCharacterTrigger::OnDisable() {
    ChangeListener(false);
}

void DancingMoverCharacterTrigger::ChangeListener(bool adding) {
    if (listening == adding) return;
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, adding);
    listening = adding;
}

// The same message type serves both ways: to the host it is one character's report, to other peers
// the merged state of the platform.
void DancingMoverCharacterTrigger::handleEvent(const GameEvent& event) {
    const auto* message = MessageIn<MsgPlatformDancing>(event);
    if (!message || !dancingMovingPlatform) return;
    if (Net::IsHost()) {
        ProcessServerMessage(*message);
    } else {
        ProcessClientMessage(*message);
    }
}

void DancingMoverCharacterTrigger::ProcessServerMessage(const MsgPlatformDancing& message) {
    // The host's own summary comes back to it too, and speaks for nobody.
    if (message.PlatformID != dancingMovingPlatform->ID || message.PlayerNumber == 0) return;
    const auto apply = [&](std::set<int>& numbers, bool member) {
        // Tells whether the set really changed, so a repeated report causes no new broadcast.
        return member ? numbers.insert(message.PlayerNumber).second : numbers.erase(message.PlayerNumber) > 0;
    };
    // Both results are taken before they are combined; calling `apply` inside the condition would
    // skip the second set whenever the first had changed.
    const bool dancersChanged = apply(activeDancerNetworkNumbers, message.IsDancing);
    const bool presentChanged = apply(activeOnPlatformNetworkNumbers, message.CharacterOnPlatform);
    if (dancersChanged || presentChanged) UpdatePlatformStateAndBroadcast();
}

void DancingMoverCharacterTrigger::ProcessClientMessage(const MsgPlatformDancing& message) {
    if (message.PlatformID != dancingMovingPlatform->ID) return;
    dancingMovingPlatform->DancingCharacter = message.IsDancing;
    dancingMovingPlatform->CharacterOnPlatform = message.CharacterOnPlatform;
}

void DancingMoverCharacterTrigger::UpdatePlatformStateAndBroadcast() {
    // One remaining dancer or passenger is enough to keep a flag up, which is why numbers are
    // stored and not just the latest report.
    dancingMovingPlatform->DancingCharacter = !activeDancerNetworkNumbers.empty();
    dancingMovingPlatform->CharacterOnPlatform = !activeOnPlatformNetworkNumbers.empty();
    if (!Net::IsConnected()) return;
    MsgPlatformDancing state;
    state.PlatformID = dancingMovingPlatform->ID;
    state.IsDancing = dancingMovingPlatform->DancingCharacter;
    state.CharacterOnPlatform = dancingMovingPlatform->CharacterOnPlatform;
    state.PlatformPosition = dancingMovingPlatform->GetObject().Position();
    Net::SendToHost(state);
}

void DancingMoverCharacterTrigger::SendPlatformDancingMessage(int playerNetworkNumber, bool isDancing,
                                                              bool isCharacterOnPlatform) {
    MsgPlatformDancing report;
    report.PlatformID = dancingMovingPlatform->ID;
    report.PlayerNumber = playerNetworkNumber;
    report.IsDancing = isDancing;
    report.CharacterOnPlatform = isCharacterOnPlatform;
    report.PlatformPosition = dancingMovingPlatform->GetObject().Position();
    if (Net::IsConnected()) {
        Net::SendToHost(report);
    } else {
        // A game of its own hears its own reports at once.
        ProcessServerMessage(report);
    }
}

void DancingMoverCharacterTrigger::OnUpdate() {
    if (!dancingMovingPlatform) return;
    CheckLocalCharactersState();
    if (Net::IsHost()) CleanUpDisconnectedCharacters();
}

void DancingMoverCharacterTrigger::CheckLocalCharactersState() {
    for (const Ref<Character>& character : Character::AllCharacters()) {
        // Each character is reported by the peer that has authority over it, so that two peers do
        // not send conflicting reports about the same one.
        if (character && character->HasAuthority()) ProcessLocalCharacterState(*character);
    }
}

void DancingMoverCharacterTrigger::ProcessLocalCharacterState(Character& character) {
    const int number = character.networkNumber;
    const float now = Time::Now();
    if (IsCharacterPhysicallyOnPlatform(character)) {
        lastValidOnPlatformTimePerCharacter[number] = now;
        // Dancing is the WIN animation, and it counts only while the character is on the platform.
        if (character.CurrentAnim() == AnimState::WIN) lastValidDancingTimePerCharacter[number] = now;
    }
    // Contact may drop out briefly, as in a small hop, without ending the ride. If `gracePeriod`
    // were 0.2, a character last seen at 10.0 would count as present until 10.2.
    const bool present = now - lastValidOnPlatformTimePerCharacter[number] <= gracePeriod;
    const bool dancing = now - lastValidDancingTimePerCharacter[number] <= gracePeriod;
    // Sends only when something differs from the last report; otherwise a message would go out
    // every frame for each local character.
    if (present == localCharactersOnPlatform.contains(number) && dancing == localCharactersDancing.contains(number)) {
        return;
    }
    if (present) {
        localCharactersOnPlatform.insert(number);
    } else {
        localCharactersOnPlatform.erase(number);
    }
    if (dancing) {
        localCharactersDancing.insert(number);
    } else {
        localCharactersDancing.erase(number);
    }
    SendPlatformDancingMessage(number, dancing, present);
}

// A character that has vanished can no longer report that it left, and its number would hold the
// flags up for good. Searching those present also covers the dancers, because dancing is recorded
// only together with presence.
void DancingMoverCharacterTrigger::CleanUpDisconnectedCharacters() {
    const std::vector<Ref<Character>>& characters = Character::AllCharacters();
    std::vector<int> inactiveNetworkNumbersToRemove;
    for (const int number : activeOnPlatformNetworkNumbers) {
        const bool gone = std::ranges::none_of(characters, [&](const Ref<Character>& character) {
            return character && character->networkNumber == number;
        });
        // Collected first and erased afterwards, since erasing the current element would break the
        // loop over the set.
        if (gone) inactiveNetworkNumbersToRemove.push_back(number);
    }
    if (inactiveNetworkNumbersToRemove.empty()) return;
    for (const int number : inactiveNetworkNumbersToRemove) {
        activeOnPlatformNetworkNumbers.erase(number);
        activeDancerNetworkNumbers.erase(number);
    }
    UpdatePlatformStateAndBroadcast();
}

bool DancingMoverCharacterTrigger::IsCharacterPhysicallyOnPlatform(const Character& character) {
    // A dead character still counts if it is a ghost, but one in the middle of dying does not.
    if (character.Dying() || (character.Dead() && !character.isGhost)) return false;
    // Either test suffices: the trigger box also catches a character that is close to the surface
    // without standing on it.
    return character.IsStandingOn(&dancingMovingPlatform->GetObject()) || IsCharacterInsideTriggerBounds(character);
}

bool DancingMoverCharacterTrigger::IsCharacterInsideTriggerBounds(const Character& character) {
    if (!characterTriggerCollider) return false;
    const Bounds box = characterTriggerCollider->WorldBounds();
    if (const Ref<Collider> feet = GetFeetCollider(character);
        feet && feet->IsEnabled() && CheckBounds2D(feet->WorldBounds(), box)) {
        return true;
    }
    // Tried when the feet have no enabled collider or do not overlap the box.
    const Ref<Collider>& lowerBody = character.LowerBodyTrigger;
    return lowerBody && lowerBody->IsEnabled() && CheckBounds2D(lowerBody->WorldBounds(), box);
}

Ref<Collider> DancingMoverCharacterTrigger::GetFeetCollider(const Character& character) {
    // A reference into the cache, so the lookup below fills the entry itself. An empty entry is
    // looked up again on the next call.
    Ref<Collider>& cached = cachedFeetColliders[character.networkNumber];
    if (!cached && character.FeetPhysicsCollider) cached = character.FeetPhysicsCollider->GetObject().Find<Collider>();
    return cached;
}

bool DancingMoverCharacterTrigger::CheckBounds2D(const Bounds& first, const Bounds& second) {
    const Vec3 firstMin = first.Min(), firstMax = first.Max(), secondMin = second.Min(), secondMax = second.Max();
    // Compares x and y and ignores depth. Touching edges count as overlap: spans 0 to 1 and 1 to 2
    // meet.
    return firstMin.x <= secondMax.x && firstMax.x >= secondMin.x && firstMin.y <= secondMax.y &&
           firstMax.y >= secondMin.y;
}

}  // namespace brambleton
