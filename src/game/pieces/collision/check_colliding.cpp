/*
 * Turns physics contacts into an answer to whether the probe touches something that counts. OnStep
 * moves the last result to CollidingLastFrame and clears the rest; the contacts that follow go
 * through Touch to handleCollision, which drops the probe's own objects, ignored tags and related
 * or carried pieces before it records what is left. SwitchToMode and handleEvent decide whether it
 * records at all; while it does not, the step hook and the contacts do nothing. The tag comparer
 * works with the masks given to it at the last reInitializeTags.
 */
#include "game/pieces/collision/check_colliding.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/pieces/collision/collision_piece.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/placeable.h"

namespace brambleton {

REGISTER_COMPONENT(CheckColliding);

void CheckColliding::Describe(Fields& fields) {
    ColliderModeControl::Describe(fields);
    fields.Optional("Required", Required);
    fields.Optional("AntiRequired", AntiRequired);
    fields.Optional("ReverseAttach", ReverseAttach);
    fields.Optional("checkTagMask", checkTagMask);
    fields.Optional("ignoreTagMask", ignoreTagMask);
    fields.Optional("ignorePickedUp", ignorePickedUp);
    fields.Optional("IgnoreCollisionPieces", IgnoreCollisionPieces);
    fields.Optional("TrackAllCollidingCharacters", TrackAllCollidingCharacters);
    fields.Optional("dontTurnOffOnPlay", dontTurnOffOnPlay);
}

void CheckColliding::Validate() const {
    if (!Find<CollisionTag>()) throw std::runtime_error("its object needs a CollisionTag");
}

void CheckColliding::OnCreate() {
    // The base calls the SwitchToMode of this class, which finds FlippingPlacementLayer still
    // false and leaves the layer alone, so the next line reads the layer that the object was
    // given.
    ColliderModeControl::OnCreate();
    FlippingPlacementLayer = GetObject().Layer() == Layers::Index("Placement");
    // A probe that is not tagged Start ignores StartProtection. This has to come before
    // reInitializeTags, which hands the mask to the comparer.
    if (!Find<CollisionTag>()->ContainsAnyTag(Tag::Start)) ignoreTagMask |= Tag::StartProtection;
    reInitializeTags();
}

void CheckColliding::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent, TurnOffCheckColliders>(this, true);
    attachedTo = FindInParents<Placeable>();
}

void CheckColliding::reInitializeTags() {
    tagComparer.Initialize(Find<CollisionTag>()->bitMask, checkTagMask, ignoreTagMask);
}

void CheckColliding::handleEvent(const GameEvent& event) {
    if (dontTurnOffOnPlay) return;
    auto* start = event.As<StartPhaseEvent>();
    if (event.Is<TurnOffCheckColliders>() || (start && start->Phase == GamePhase::PLACE)) Record(false);
}

void CheckColliding::SwitchToMode(ColliderModeEnum newPhase, bool forceUpdate) {
    if (!forceUpdate && newPhase == currentPhase) return;
    switch (newPhase) {
        case ColliderModeEnum::PlacementPhase:
            Record(PlacementPhase);
            FlipLayer("Placement");
            break;
        case ColliderModeEnum::PlacedPhase:
            Record(false);
            FlipLayer("Placed");
            break;
        case ColliderModeEnum::RunPhase: Record(dontTurnOffOnPlay); break;
        case ColliderModeEnum::NoColliders:
            Disable();
            Record(false);
            break;
    }
    // The base makes the same comparison with currentPhase, so setting that first would make an
    // unforced switch return before the colliders change.
    ColliderModeControl::SwitchToMode(newPhase, forceUpdate);
    currentPhase = newPhase;
}

void CheckColliding::FlipLayer(std::string_view layer) {
    if (FlippingPlacementLayer) GetObject().SetLayer(Layers::Index(layer));
}

void CheckColliding::Enable() {
    ColliderModeControl::Enable();
    Forget();
    Enabled = true;
}

void CheckColliding::Disable() {
    ColliderModeControl::Disable();
    Forget();
    Enabled = false;
}

// Leaves Colliding alone, as OnStep has yet to move it to CollidingLastFrame.
void CheckColliding::Forget() {
    CollidingObject = nullptr;
    CollidingCharacters.clear();
}

void CheckColliding::OnDisable() {
    CollidingObject = nullptr;
    Colliding = false;
}

void CheckColliding::Record(bool on) {
    On = on;
    // Most probes stop recording once the run starts, and their step would only find that out.
    SetIdle(Hook::Step, !on);
}

void CheckColliding::OnStep() {
    if (!On) return;
    Forget();
    CollidingLastFrame = std::exchange(Colliding, false);
    // Without bounds the probe counts as inside; with them, it has to touch that collider anew in
    // each step.
    InBounds = !CheckBounds;
}

void CheckColliding::OnCollisionEnter(const Collision& collision) {
    Touch(collision.otherCollider);
}

void CheckColliding::OnCollisionStay(const Collision& collision) {
    Touch(collision.otherCollider);
}

void CheckColliding::Touch(Collider& other) {
    if (!On) return;
    handleCollision(other.GetObject());
    // Checked apart from handleCollision, so touching the bounds is noticed even if they do not
    // count as a collision.
    if (CheckBounds.Get() == &other) InBounds = true;
}

void CheckColliding::handleCollision(Object& other) {
    if (IsOwn(other)) return;

    bool tagMatch = false;
    if (IgnoresTagsOf(other, tagMatch)) return;
    // For anything but another probe, the tag text has the last word.
    if (!other.Find<CheckColliding>() && tagComparer.DoTagMatch(other.Tag(), tagMatch)) return;
    if (IgnoreCollisionPieces && other.Find<CollisionPiece>()) return;
    if (!tagMatch && checkTagMask != Tag::None) return;

    const Ref<Placeable> piece = FindPieceOf(other);
    if (piece && IgnoresPiece(*piece)) return;
    CollidingObject = piece ? &piece->GetObject() : &other;
    // CollidingObject is set before the signal, so listeners can read it. A step with three
    // touches that count emits once, and the object left at the end is that of the third.
    if (!std::exchange(Colliding, true)) onColliding.Emit();
    if (TrackAllCollidingCharacters) NoteCharacter();
}

// Repeats only the tag and picked-up tests of handleCollision, and records no touch.
bool CheckColliding::CheckCollidingObject(Object& other) {
    bool tagMatch = false;
    if (IgnoresTagsOf(other, tagMatch) || (!tagMatch && checkTagMask != Tag::None)) return false;
    const Ref<Placeable> piece = FindPieceOf(other);
    return !(piece && piece->PickedUp() && ignorePickedUp);
}

bool CheckColliding::IsOwn(const Object& other) const {
    return (attachedTo && other.IsUnder(attachedTo->GetObject())) || GetObject().IsUnder(other) ||
           other.IsUnder(GetObject());
}

bool CheckColliding::IgnoresTagsOf(const Object& other, bool& tagMatch) const {
    // Another probe is judged by its comparer and not by its plain tag mask. With neither probe
    // nor tag, nothing is ignored and tagMatch stays as the caller set it.
    if (Ref<CheckColliding> probe = other.Find<CheckColliding>()) {
        return tagComparer.DoTagMatch(probe->tagComparer, tagMatch);
    }
    Ref<CollisionTag> tag = other.Find<CollisionTag>();
    return tag && tagComparer.DoTagMatch(tag->bitMask, tagMatch);
}

bool CheckColliding::IgnoresPiece(const Placeable& piece) const {
    const bool related = attachedTo && ((piece.Group && piece.Group == attachedTo->Group) ||
                                        checkIsParent(*attachedTo, piece) || checkIsParent(piece, *attachedTo));
    // For a Required probe, a related piece that is picked up is not ruled out here; the next line
    // still ignores it if ignorePickedUp is set.
    if (related && !(Required && piece.PickedUp())) return true;
    return piece.PickedUp() && ignorePickedUp;
}

bool CheckColliding::checkIsParent(const Placeable& parent, const Placeable& child) {
    return child.IsCarriedBy(parent);
}

// Contacts that stay ask about the same object step after step, so the last answer is kept, even a
// null one, and the search is skipped until another object is asked about.
Ref<Placeable> CheckColliding::FindPieceOf(Object& other) {
    if (lastCollidingObject.Get() != &other) {
        lastCollidingObject = &other;
        lastCollidingPiece = other.FindInChildren<Placeable>();
        if (!lastCollidingPiece) lastCollidingPiece = other.FindInParents<Placeable>();
    }
    return lastCollidingPiece;
}

// Relies on the same touch having set CollidingObject. OnStep empties the set, so a character that
// keeps touching is signalled again in each step.
void CheckColliding::NoteCharacter() {
    Ref<Character> character = CollidingObject->FindInParents<Character>();
    if (character && CollidingCharacters.insert(character)) onCollidingCharactersUpdated.Emit();
}

void CheckColliding::SetIgnoreCollision(const CheckColliding& other, bool ignore) {
    for (const Ref<Collider>& own : FindAll<Collider>()) {
        for (const Ref<Collider>& theirs : other.FindAll<Collider>()) Physics::IgnorePair(*own, *theirs, ignore);
    }
}

}  // namespace brambleton
