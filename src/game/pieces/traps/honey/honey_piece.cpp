/*
 * Supplies the jump and friction modifiers that honey puts on characters, and decides where honey
 * may be placed and what it may hold. Its probes come in two kinds: ordinary ones find the
 * support, and those with `ReverseAttach` find a piece held by the honey. `CanPlace` and
 * `RequiredColliderConditionsSatisfied` judge the placing, `Enable` then looks at what is held and
 * may switch probes off, and the modifier getters check the group of `lastReverseAttachment` each
 * time they are asked.
 */
#include "game/pieces/traps/honey/honey_piece.h"

#include <set>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/system/math/random.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/collision/counts_as_object.h"
#include "game/pieces/traps/honey/honey_sticker.h"

namespace brambleton {
namespace {

constexpr int FewestStrands = 3;
constexpr int MostStrands = 6;

// Indices into `pms`, so their order must match the list built in `OnCreate`.
enum Modifier { Jump, Friction };

/// The box of a probe, where it is in the world.
OrientedBox BoxOf(const BoxCollider& box) {
    const Object& object = box.GetObject();
    return {Vec2(object.LocalToWorld(Vec3(box.Offset(), 0))), box.Size(), object.Angle()};
}

/// What a probe's touch stands for when several objects are one.
Ref<Object> CountedObject(const Ref<Object>& touched) {
    if (!touched) return nullptr;
    const Ref<CountsAsObject> alias = touched->Find<CountsAsObject>();
    return alias && alias->CountAs ? alias->CountAs : touched;
}

}  // namespace

REGISTER_COMPONENT(HoneyPiece);

void HoneyPiece::Describe(Fields& fields) {
    MultipiecePart::Describe(fields);
    fields.Optional("Stickiness", Stickiness);
    fields.Optional("JumpStickiness", JumpStickiness);
    fields.Optional("dummySource", dummySource);
    fields.Optional("HoneyStickerTemplate", HoneyStickerTemplate);
    fields.Optional("stickyStart", stickyStart);
    fields.Optional("stickyEnd", stickyEnd);
    fields.Optional("honeyAttachmentDontIgnorePickedUp", honeyAttachmentDontIgnorePickedUp);
    fields.Optional("NotSticky", NotSticky);
}

void HoneyPiece::OnCreate() {
    MultipiecePart::OnCreate();
    // A character keeps one effect for each source, and the honey has two.
    if (!dummySource) {
        dummySource = Object::Create("Dummy Friction Object");
        dummySource->SetParent(&GetObject(), Keep::LocalPose);
    }
    pms = {{PhysicsModifier::ModType::JumpForce, JumpStickiness, &GetObject()},
           {PhysicsModifier::ModType::Friction, Stickiness, dummySource}};
}

// What characters feel

bool HoneyPiece::CanStickItToPlayers() const {
    // The honey stops affecting characters when the piece it holds belongs to its own group,
    // unless that piece sets `DontBlockGlueSticky`. Without a group of its own, the honey stays
    // sticky.
    if (NotSticky) return false;
    return !lastReverseAttachment || lastReverseAttachment->DontBlockGlueSticky || !Group ||
           lastReverseAttachment->Group != Group;
}

bool HoneyPiece::HasReverseAttachment() const {
    return lastReverseAttachment && Group && lastReverseAttachment->Group == Group;
}

void HoneyPiece::RefreshModifiers() {
    // Copied at every query, so a change to either stickiness after `OnCreate` still takes effect.
    pms[Jump].Magnitude = JumpStickiness;
    pms[Friction].Magnitude = Stickiness;
}

PhysicsModifiers HoneyPiece::GetPhysicsModifier() {
    if (!CanStickItToPlayers()) return {};
    RefreshModifiers();
    return StoredModifiers();
}

PhysicsModifiers HoneyPiece::GetPhysicsModifiers() {
    PhysicsModifiers all = MultipiecePart::GetPhysicsModifiers();
    // The base's modifiers are returned even when the honey's own two are withheld.
    if (!CanStickItToPlayers()) return all;
    RefreshModifiers();
    for (PhysicsModifier* own : StoredModifiers()) all.push_back(own);
    return all;
}

void HoneyPiece::triggerStickness(Object& character) {
    if (!HoneyStickerTemplate || !stickyStart || !stickyEnd) return;
    // The upper end is exclusive, hence the 1: the draw gives 3 to 6 strands.
    const int strands = Random().Range(FewestStrands, MostStrands + 1);
    const Vec3 from = stickyStart->Position();
    const Vec3 to = stickyEnd->Position();
    for (int j = 0; j < strands; ++j) {
        // Each strand falls at random within its own equal part of the line, which spreads them
        // without gaps at one end. With 4 strands, strand 1 and a draw of 0.5 give 0.375.
        const float share = (static_cast<float>(j) + Random().Value()) / static_cast<float>(strands);
        const float along = std::clamp(share, 0.0f, 1.0f);
        const Ref<HoneySticker> sticker = HoneyStickerTemplate.Instantiate(
            {.parent = &GetObject(), .position = from + (to - from) * along, .rotation = GetObject().Rotation()});
        sticker->triggerHoneyStick(character);
    }
}

// The run

void HoneyPiece::Enable() {
    MultipiecePart::Enable();
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (!probe || !probe->ReverseAttach) continue;
        const Ref<BoxCollider> box = probe->Find<BoxCollider>();
        if (!box) continue;
        if (NotSticky) {
            DisableStickiness();
            continue;
        }
        std::vector<Ref<Collider>> found;
        const OrientedBox area{GetObject().Position2D() + box->Offset(), box->Size(), 0};
        Physics::OverlapBox(area, {AttachmentColliderMask(), Triggers::Hit}, found);
        Ref<Placeable> held;
        // Leaves `held` at the first piece that is not this honey. Clearing it at the end of each
        // turn matters: otherwise a last hit on the honey itself would count as held.
        for (const Ref<Collider>& hit : found) {
            held = hit ? hit->FindInParents<Placeable>() : nullptr;
            if (held && held.Get() != this) break;
            held = nullptr;
        }
        if (!held || held->DontBlockGlueSticky) continue;
        if (!KeepsStickinessOver(*held)) DisableStickiness();
    }
}

bool HoneyPiece::IsMobile(Placeable& piece) {
    // In a group the top parent decides, so a still piece riding on a moving contraption counts as
    // mobile.
    Placeable* top = piece.Group ? piece.Group->TopParent().Get() : &piece;
    return top && top->IsMobileBlock();
}

/// Honey that holds a rider of its own moving contraption would hold every character on it too.
bool HoneyPiece::KeepsStickinessOver(Placeable& held) const {
    const Ref<Placeable> ownTop = Group ? Group->TopParent() : nullptr;
    const bool ownMobile = ownTop && ownTop->IsMobileBlock();
    // A piece in the honey's own group gives false. For a piece in another group, the answer is
    // true if it is mobile or the honey has no top parent; otherwise it is true only if the
    // honey's own contraption stands still.
    if (held.Group) {
        if (held.Group == Group) return false;
        if (IsMobile(held) || !ownTop) return true;
        return !ownMobile;
    }
    // A loose piece that moves gives true. A loose still one gives true only when the honey itself
    // sits on a moving contraption.
    if (IsMobile(held)) return true;
    if (!ownTop) return false;
    return ownMobile;
}

void HoneyPiece::DisableStickiness() {
    // Switches off the ordinary active probes and leaves the reverse ones running. `NotSticky` is
    // not changed.
    for (const Ref<CheckColliding>& probe : ActiveCollidersNew) {
        if (probe && !probe->ReverseAttach) probe->Disable();
    }
}

// Placing

bool HoneyPiece::CanPlace() {
    if (!MultipiecePart::CanPlace()) return false;
    Ref<Object> lastSupport, lastHeld;
    std::set<const void*> movingGroups;  // A loose mover is a contraption of its own.
    Ref<Placeable> previous;
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (!probe || !probe->Colliding || !probe->CollidingObject) continue;
        const Ref<Object> touched = CountedObject(probe->CollidingObject);
        if (probe->ReverseAttach) {
            lastHeld = touched;
            continue;
        }
        if (!probe->Required) continue;
        const Ref<Placeable> piece = probe->CollidingObject->Find<Placeable>();
        // A set piece needs a glueable set piece under each touching required probe, and two such
        // probes in a row may not share one piece.
        if (isSetPiece) {
            // The level's own honey glues only the level's own pieces, and never two contraptions into one.
            if (!piece || !piece->attachableWithGlue || !piece->isSetPiece || piece == previous) return false;
            previous = piece;
            // Pieces of one group share its pointer as their key and so count once. Two supports
            // in the same moving group give a size of 1 and pass; a moving group and a loose mover
            // give 2 and are refused.
            if (piece->IsMobileBlock()) {
                movingGroups.insert(piece->Group ? static_cast<const void*>(piece->Group.get()) : piece.Get());
            } else if (piece->Group && IsMobile(*piece)) {
                movingGroups.insert(piece->Group.get());
            }
            continue;
        }
        // Something that is not a `Placeable` can still support honey if it carries the `Solid`
        // tag.
        const Ref<CollisionTag> tag = piece ? nullptr : probe->CollidingObject->Find<CollisionTag>();
        if (piece ? !piece->attachableWithGlue : !tag || !tag->ContainsAnyTag(Tag::Solid)) return false;
        lastSupport = touched;
    }
    if (isSetPiece) return movingGroups.size() < 2;
    // Refuses honey whose support and held piece are the same object, after `CountAs` has been
    // applied. Honey with no support recorded passes this test.
    return !lastSupport || lastSupport != lastHeld;
}

// Asks the physics directly instead of reading each probe's `Colliding`. Every required ordinary
// probe that has a box must overlap something that can hold it.
bool HoneyPiece::RequiredColliderConditionsSatisfied() {
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (!probe || !probe->Required || probe->ReverseAttach) continue;
        const Ref<BoxCollider> box = probe->Find<BoxCollider>();
        if (!box) continue;
        std::vector<Ref<Collider>> found;
        Physics::OverlapBox(BoxOf(*box), {AttachmentColliderMask(), Triggers::Hit}, found);
        const bool holds = std::ranges::any_of(found, [&](const Ref<Collider>& hit) {
            // The honey's own colliders would otherwise satisfy its own probes.
            if (!hit || hit->GetObject().IsUnder(GetObject())) return false;
            if (const Ref<CheckColliding> other = hit->GetObject().Find<CheckColliding>()) {
                return !CheckColliding::ShouldIgnoreCollision(*probe, *other);
            }
            const CollisionTag* tag = CollisionTag::Of(*hit);
            return tag && !tag->ContainsAnyTag(Tag::NoAttach) &&
                   !CheckColliding::ShouldIgnoreCollision(*probe, tag->bitMask);
        });
        if (!holds) return false;
    }
    return true;
}

void HoneyPiece::Place(int playerNumber, bool sendEvent, bool force) {
    MultipiecePart::Place(playerNumber, sendEvent, force);
    if (honeyAttachmentDontIgnorePickedUp) honeyAttachmentDontIgnorePickedUp->ignorePickedUp = false;
}

void HoneyPiece::PickUp() {
    MultipiecePart::PickUp();
    // A set piece attached to a parent does not survive being picked up; other honey is left to
    // the base.
    if (isSetPiece && ParentPiece) DestroySelf(true, true, true);
}

}  // namespace brambleton
