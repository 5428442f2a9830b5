/*
 * Runs a falling trap as a cycle of states: REST, TRIGGERED, FALL, GROUNDED, RETURN and back to
 * REST. Thwomp owns the state and the rest timer, Anvil moves and finds the floor, and
 * AnvilDropper watches for characters and animates the hatch. A character in view starts the cycle
 * locally and by message; the end of the opening animation starts the fall, and Act drives the
 * rest. ChangeState also passes the new state to both parts, which switch their colliders by it.
 */
#include "game/pieces/traps/crushers/thwomp.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {
namespace {

constexpr AnimatorId OpenedParameter = "Opened";
constexpr float StartPositionSlack = 0.01f;
constexpr float MaximumFallSpeedFactor = 2.5f;

/// A character's own body, which its solid colliders make; not its probes and sensors.
bool IsCharacterBody(const Collider& collider) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    // The tag alone is not enough: the collider must also be solid and belong to a Character.
    return tag && !collider.IsTrigger() && tag->ContainsAnyTag(Tag::Player) && collider.FindInParents<Character>();
}

}  // namespace

REGISTER_COMPONENT(Thwomp);
REGISTER_COMPONENT(Anvil);
REGISTER_COMPONENT(AnvilDropper);

void Thwomp::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("anvil", anvil);
    fields.Required("anvilDropper", anvilDropper);
    fields.Optional("restDuration", restDuration);
}

void Thwomp::OnStart() {
    ActiveBlock::OnStart();
    // The state is REST from the start, so this posts no sound.
    ChangeState(ThwompState::REST);
}

void Thwomp::ChangeListener(bool adding) {
    ActiveBlock::ChangeListener(adding);
    // Without this registration handleEvent would not hear of drops triggered on other peers.
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, adding);
}

void Thwomp::handleEvent(const GameEvent& event) {
    ActiveBlock::handleEvent(event);
    // Every thwomp gets the message, so the ID picks the right one. The local trigger is used
    // because signalling would send the message out again.
    if (auto* triggered = MessageIn<MsgThwompTriggered>(event); triggered && triggered->ThwompID == ID) {
        TriggerThwompLocal();
    }
}

void Thwomp::ChangeState(ThwompState newState) {
    // Sounds belong to real changes only; a Reset while at REST stays silent.
    if (newState != state) {
        switch (newState) {
            case ThwompState::REST: Audio::Post("SFX_ThwompBlock_Rest", GetObject()); break;
            case ThwompState::TRIGGERED: Audio::Post("SFX_ThwompBlock_Alert", GetObject()); break;
            case ThwompState::FALL: Audio::Post("SFX_ThwompBlock_Down", GetObject()); break;
            case ThwompState::RETURN: Audio::Post("SFX_ThwompBlock_Up", GetObject()); break;
            case ThwompState::GROUNDED: break;
        }
    }
    state = newState;
    // While editing, the state may change but the colliders are left alone; ToPlayMode catches up.
    if (!inEditMode) UpdateActiveColliders();
}

void Thwomp::UpdateActiveColliders() {
    anvil->UpdateColliders(state);
    anvilDropper->UpdateColliders(state);
}

void Thwomp::Act(float deltaTime) {
    switch (state) {
        case ThwompState::FALL: Falling(deltaTime); break;
        case ThwompState::GROUNDED:
            restTimer -= deltaTime;
            if (restTimer <= 0) ChangeState(ThwompState::RETURN);
            break;
        case ThwompState::RETURN: Returning(deltaTime); break;
        // Neither state ends by time: REST waits for a character or a message, TRIGGERED for the
        // hatch animation.
        case ThwompState::REST:
        case ThwompState::TRIGGERED: break;
    }
}

void Thwomp::Falling(float deltaTime) {
    // The floor is looked for before the move, so the anvil lands on it instead of first stepping
    // into it.
    if (Ref<Collider> floor = anvil->DetectFloor()) {
        Audio::Post("SFX_ThwompBlock_Ground", GetObject());
        GroundDetected(*floor);
        return;
    }
    anvil->FallStep(deltaTime);
    if (anvil->HasExceededMaxFallDistance()) {
        Audio::Post("SFX_ThwompBlock_Bottom", GetObject());
        MaxDistanceReached();
    }
}

void Thwomp::GroundDetected(Collider& floor) {
    ChangeState(ThwompState::GROUNDED);
    Audio::Post("SFX_ThwompBlock_Hit", GetObject());
    anvil->Ground(floor);
    // Set at each landing, so a value left over from an interrupted cycle does no harm.
    restTimer = restDuration;
}

void Thwomp::MaxDistanceReached() {
    ChangeState(ThwompState::GROUNDED);
    // There is no floor to align with, so the anvil rests where it is, for as long as after a
    // landing.
    anvil->WaitInMidAir();
    restTimer = restDuration;
}

void Thwomp::Returning(float deltaTime) {
    anvil->ReturnStep(deltaTime);
    // Called at every step of the climb; setting the same flag again changes nothing.
    anvilDropper->PlayClosingAnimation();
    if (anvil->HasReachedStartPosition()) ChangeState(ThwompState::REST);
}

void Thwomp::SignalThwompTriggered() {
    // The local drop comes first and does not wait for the network. It also leaves REST at once,
    // so a second collider in view sends no second message.
    TriggerThwompLocal();
    if (Net::IsConnected()) {
        MsgThwompTriggered message;
        message.ThwompID = ID;
        Net::SendToHost(message);
    }
}

void Thwomp::TriggerThwompLocal() {
    // Makes repeated triggers harmless, such as a message about a drop already under way here.
    if (state != ThwompState::REST) return;
    ChangeState(ThwompState::TRIGGERED);
    anvilDropper->PlayOpeningAnimation();
    anvil->PlayAnticipationAnimation();
}

void Thwomp::OnDropperOpeningComplete() {
    // An opening animation that ends after a Reset must not start a fall.
    if (state != ThwompState::TRIGGERED) return;
    anvil->StartFall();
    ChangeState(ThwompState::FALL);
}

void Thwomp::Reset() {
    ActiveBlock::Reset();
    anvil->Reset();
    anvilDropper->Reset();
    ChangeState(ThwompState::REST);
}

void Thwomp::Pause() {
    ActiveBlock::Pause();
    anvil->Pause();
    anvilDropper->Pause();
}

void Thwomp::Unpause() {
    ActiveBlock::Unpause();
    anvil->Unpause();
    anvilDropper->Unpause();
}

void Thwomp::ToPlayMode() {
    ActiveBlock::ToPlayMode();
    inEditMode = false;
    // Brings the colliders in line with the state, which ChangeState did not do during editing.
    UpdateActiveColliders();
}

void Thwomp::ToPlaceMode(bool enableSelection) {
    ActiveBlock::ToPlaceMode(enableSelection);
    // Must be set before Reset, whose ChangeState would otherwise switch the colliders.
    inEditMode = true;
    Reset();
}

void Anvil::Describe(Fields& fields) {
    fields.Required("solidCollider", solidCollider);
    fields.Required("floorDetectorCollider", floorDetectorCollider);
    fields.Optional("crumbleBlockTrigger", crumbleBlockTrigger);
    fields.Required("animator", animator);
    fields.Optional("fallSpeed", fallSpeed);
    fields.Optional("fallMaxDistance", fallMaxDistance);
    fields.Optional("returnSpeed", returnSpeed);
    fields.Optional("floorMask", floorMask);
}

void Anvil::OnCreate() {
    if (!GetObject().Parent()) {
        Log::Error("Anvil requires a parent Transform to calculate local coordinates.");
        return;
    }
    // The anchor for the whole cycle: the climb ends here, Reset returns here, and x and z are
    // held to it.
    startLocalPosition = GetObject().LocalPosition();
    if (crumbleBlockTrigger) crumbleBlockTrigger->SetEnabled(false);
}

void Anvil::UpdateColliders(ThwompState state) {
    const bool falling = state == ThwompState::FALL;
    floorDetectorCollider->SetEnabled(falling);
    if (crumbleBlockTrigger) crumbleBlockTrigger->SetEnabled(falling);
}

Ref<Collider> Anvil::DetectFloor() {
    // One buffer serves every anvil.
    static std::vector<CastHit> floorDetectionResults;
    const Ref<Thwomp> own = FindInParents<Thwomp>();
    const Vec2 down = -Vec2(GetObject().Up());
    // Sweeps the detector's shape along the anvil's own down by the length of one fall step, so
    // only a floor about to be reached counts.
    const int count = Physics::CastCollider(*floorDetectorCollider, down, ModifiedFallSpeed(Time::StepLength),
                                            {floorMask}, floorDetectionResults);
    for (int index = 0; index < std::min(count, 8); ++index) {
        const Ref<Collider>& hit = floorDetectionResults[index].collider;
        // The trap's own colliders, hatch included, must not stop the anvil.
        if (!hit || hit->FindInParents<Thwomp>() == own) continue;
        const CollisionTag* tag = CollisionTag::Of(*hit);
        // A character's body may be tagged solid too; excluding players lets the anvil fall on
        // through them.
        if (tag && tag->ContainsAnyTag(Tag::Solid) && !tag->ContainsAnyTag(Tag::Player)) return hit;
    }
    return nullptr;
}

float Anvil::ModifiedFallSpeed(float deltaTime) const {
    // Gives a distance, not a speed. With fallSpeed 1 and a modifier of 4, the cap makes it 2.5
    // units a second; a modifier of 0 holds the anvil still.
    return fallSpeed * std::clamp(Modifiers::GetInstance().PlatformMoveSpeed(), 0.f, MaximumFallSpeedFactor) *
           deltaTime;
}

float Anvil::ModifiedReturnSpeed(float deltaTime) const {
    // The climb has no such cap: returnSpeed 10 and a modifier of 4 give 40 units a second.
    return returnSpeed * Modifiers::GetInstance().PlatformMoveSpeed() * deltaTime;
}

void Anvil::StartFall() {
    animator->Play("AnvilDropperAnvilFalling");
    // Each drop gets the full fallMaxDistance again.
    elapsedFallingDistance = 0;
}

void Anvil::FallStep(float deltaTime) {
    const float distance = ModifiedFallSpeed(deltaTime);
    elapsedFallingDistance += distance;
    MoveDown(distance);
}

void Anvil::MoveDown(float distance) {
    const Vec3 current = GetObject().LocalPosition();
    // Measured from the current position, so this limits a single step only; the whole fall is
    // ended by elapsedFallingDistance.
    const Vec3 bottom = current + Vec3(0, -fallMaxDistance, 0);
    const Vec3 toward = bottom - current;
    const float length = glm::length(toward);
    SetLocalPositionTo(length <= distance ? bottom : current + toward / length * distance);
}

void Anvil::Ground(Collider& floor) {
    AlignWithPlatform(floor);
    PlayHitAnimation();
}

void Anvil::AlignWithPlatform(Collider& ground) {
    const Separation gap = solidCollider->SeparationFrom(ground);
    // Without a finite separation there is no usable gap, and the anvil stays where it stopped.
    if (!std::isfinite(gap.distance)) return;
    const Object& parent = *GetObject().Parent();
    // The last 0 makes this a direction, so the parent's turn and scale are undone but its
    // position is not. Under a plain parent, a floor 0.1 below moves y from 2 to 1.9.
    const Vec3 move = glm::inverse(parent.WorldMatrix()) * Vec4(gap.otherPoint - gap.ownPoint, 0, 0);
    SetLocalPositionTo(GetObject().LocalPosition() + move);
}

void Anvil::WaitInMidAir() {
    PlayHitAnimation();
}

void Anvil::PlayHitAnimation() {
    animator->SetTrigger("AnvilHit");
}

void Anvil::PlayAnticipationAnimation() {
    animator->SetTrigger("Anticipation");
}

void Anvil::ReturnStep(float deltaTime) {
    const Vec3 current = GetObject().LocalPosition();
    const Vec3 toward = startLocalPosition - current;
    const float length = glm::length(toward);
    const float step = ModifiedReturnSpeed(deltaTime);
    // Ends exactly on the start when the rest is shorter than a step: 0.3 left with a step of 0.5.
    // This also avoids dividing by a zero length.
    SetLocalPositionTo(length <= step ? startLocalPosition : current + toward / length * step);
}

bool Anvil::HasReachedStartPosition() const {
    return glm::distance(GetObject().LocalPosition(), startLocalPosition) <= StartPositionSlack;
}

void Anvil::SetLocalPositionTo(Vec3 target) {
    // Only y is taken from the target, so the anvil keeps to its shaft even if a floor's gap
    // points sideways.
    GetObject().SetLocalPosition({startLocalPosition.x, target.y, startLocalPosition.z});
}

void Anvil::Reset() {
    SetLocalPositionTo(startLocalPosition);
    animator->Play("AnvilDropperAnvilIdle");
    elapsedFallingDistance = 0;
}

void Anvil::Pause() {
    animator->SetSpeed(0);
}

void Anvil::Unpause() {
    animator->SetSpeed(1);
}

void AnvilDropper::Describe(Fields& fields) {
    fields.Required("thwomp", thwomp);
    fields.Required("fieldOfViewCollider", fieldOfViewCollider);
    fields.Required("animator", animator);
    fields.Operation<&AnvilDropper::OnOpeningComplete>("OnOpeningComplete");
}

void AnvilDropper::UpdateColliders(ThwompState state) {
    // The view is on only at REST, so it opens again once the anvil is back.
    fieldOfViewCollider->SetEnabled(state == ThwompState::REST);
}

void AnvilDropper::PlayOpeningAnimation() {
    animator->SetBool(OpenedParameter, true);
}

void AnvilDropper::PlayClosingAnimation() {
    animator->SetBool(OpenedParameter, false);
}

void AnvilDropper::Reset() {
    animator->SetBool(OpenedParameter, false);
}

void AnvilDropper::Pause() {
    // While the opening is halted its end is not reported, and the thwomp stays TRIGGERED.
    animator->SetSpeed(0);
}

void AnvilDropper::Unpause() {
    animator->SetSpeed(1);
}

void AnvilDropper::OnOpeningComplete() {
    thwomp->OnDropperOpeningComplete();
}

void AnvilDropper::OnTriggerStay(Collider& other) {
    // Checked at every step of a stay, so a character still below when the anvil is back sets it
    // off again.
    if (thwomp->State() != ThwompState::REST || !thwomp->Active() || !IsCharacterBody(other)) return;
    thwomp->SignalThwompTriggered();
}

}  // namespace brambleton
