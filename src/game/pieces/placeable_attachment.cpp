/*
 * Joins pieces to each other and takes them apart. Two structures are kept side by side: the tree
 * of `ParentPiece` and `ChildPieces`, mirrored in the scene's objects, and the `AttachmentGroup`
 * of links that glued pieces share. `GlueToSupports` goes from the placement probes to a link and
 * then to a parent, while lifting a piece undoes both and seats its riders again. In between, each
 * step of an attached piece pulls it back to the position recorded when it was attached.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

/// The square of the distance by which an attached piece may stray before it is put back.
constexpr float AttachSlack = 0.001f;

}  // namespace

// Being a copy, it lets callers detach children while they walk it.
std::vector<Ref<Placeable>> Placeable::LiveChildren() const {
    std::vector<Ref<Placeable>> children = ChildPieces;
    std::erase_if(children, [](const Placeable* child) { return !child; });
    return children;
}

Placeable& Placeable::GetTopPiece() {
    return ParentPiece ? ParentPiece->GetTopPiece() : *this;
}

bool Placeable::IsCarriedBy(const Placeable& ancestor) const {
    return ParentPiece && (ParentPiece.Get() == &ancestor || ParentPiece->IsCarriedBy(ancestor));
}

void Placeable::GlueToSupports() {
    bool attached = false;
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (!probe || !probe->NeedsSupport()) continue;
        // A parent outranks whatever the probe touches, so once a support has taken the piece as
        // its child, the remaining probes resolve to that same support.
        Ref<Placeable> support = ParentPiece;
        if (!support && probe->CollidingObject) support = probe->CollidingObject->Find<Placeable>();
        if (!support || support->pickedUp || (isSetPiece && !support->isSetPiece)) continue;

        // The link comes first because `AttachPiece` compares the piece's group with that of its
        // former parent, and detaches it if they differ.
        LinkTo(*support);
        if (AttachesToParent && Group == support->Group) support->AttachedBy.insert(this);
        if (!attached && GetObject().Parent().Get() != &support->GetObject()) {
            support->AttachPiece(*this);
            attached = true;
        }
    }
}

void Placeable::LinkTo(Placeable& support) {
    if (const std::shared_ptr<AttachmentGroup> joined = support.Group) {
        if (joined == Group && joined->HasLink(support, *this)) return;
        // Held in a local so that the old group outlives any change to `Group` while the link is
        // added, and can still be merged.
        const std::shared_ptr<AttachmentGroup> former = Group;
        joined->AddLink(support, *this, false);
        if (former) AttachmentGroup::MergeGroups(joined, former);
    } else if (Group) {
        Group->AddLink(*this, support, false);
    } else {
        AttachmentGroup::Create(support, *this);
    }
}

void Placeable::LeaveGroup() {
    if (Group) Group->RemovePlaceable(*this);
    Group = nullptr;
}

void Placeable::AttachPiece(Placeable& piece) {
    // Both the pieces and the scene objects are checked, as either may be nested without the
    // other. A loop of parents would make `GetTopPiece` and `IsCarriedBy` recurse without end.
    if (IsCarriedBy(piece) || GetObject().IsUnder(piece.GetObject())) return;

    if (Ref<Placeable> former = piece.ParentPiece) {
        // Leaving a parent of another group also takes the piece out of its own group. Within one
        // group only the old parent's list entry goes, so the links survive the change of parent.
        if (former->Group != piece.Group) former->DetachPiece(piece, true);
        if (former.Get() != this) std::erase(former->ChildPieces, Ref<Placeable>(&piece));
    }
    if (!Contains(ChildPieces, Ref<Placeable>(&piece))) ChildPieces.push_back(&piece);
    if (!piece.dontChangeArtLayers) {
        piece.spriteSortOrder.setSortOrder(spriteSortOrder.currentBaseOrder);
        if (!dontChangeArtLayers) {
            for (const Ref<Sprite>& sprite : FindAllInChildren<Sprite>()) SpriteAssignmentRule(sprite);
        }
    }
    piece.ParentPiece = this;
    // A piece that stood alone may be resting, and would then not be held in place on its new
    // parent.
    piece.SetIdle(Hook::Step, false);
    piece.GetObject().SetParent(&GetObject());
    IgnoreCollisionsUpward(piece, true);
    // Read after `SetParent`, so that it is in the parent's space, where `HoldAttachPosition`
    // compares it.
    piece.relativeAttachPosition = piece.GetObject().LocalPosition();
    piece.OriginalPosition = piece.GetObject().Position2D();
}

void Placeable::DetachPiece(Placeable& piece, bool removeFromGroup) {
    if (removeFromGroup) piece.LeaveGroup();
    std::erase(ChildPieces, Ref<Placeable>(&piece));
    // The piece may already hang on another parent; then its pose and parent are left alone and
    // only the stale entry here is dropped.
    if (piece.ParentPiece.Get() == this) {
        piece.ParentPiece = nullptr;
        piece.GetObject().SetParent(nullptr);
        piece.relativeAttachPosition = Vec3(0);
    }
    IgnoreCollisionsUpward(piece, false);
    if (Group && Group->links.empty()) Group = nullptr;
}

void Placeable::DetachAllChildren(bool keepAttachments) {
    for (const Ref<Placeable>& child : LiveChildren()) {
        if (!keepAttachments || !child->AttachesToParent) DetachPiece(*child, true);
    }
}

void Placeable::DetachChildrenForPickup(bool detachFromParent) {
    std::vector<Ref<Placeable>> riders;
    for (const Ref<Placeable>& child : GetChildrenAndParts()) {
        if (child->AttachesToParent) {
            // A part of this piece may have stuck to some other piece.
            const bool strayed = child->ParentPiece && child->ParentPiece.Get() != this;
            // The seat is worked out before detaching, which zeroes `relativeAttachPosition`. With
            // this piece at (10, 0), unturned and unscaled, a strayed rider at (11, 2) gets the
            // seat (1, 2).
            const Vec3 seat =
                strayed ? GetObject().WorldToLocal(child->GetObject().Position()) : child->relativeAttachPosition;
            if (strayed) child->ParentPiece->DetachPiece(*child, true);
            if (child->Group == Group) child->LeaveGroup();
            child->Group = nullptr;
            child->relativeAttachPosition = seat;
            riders.push_back(child);
        } else if (auto part = child.As<MultipiecePart>(); part && part->MainBlock.Get() == this && part->Group) {
            // Passing false keeps the part on its own parent while its group and riders are dealt
            // with.
            part->DetachChildrenForPickup(false);
        }
    }

    SetPickedUp(true);
    LeaveGroup();
    if (detachFromParent && ParentPiece) ParentPiece->DetachPiece(*this, true);

    // Breaking up a group lets go of everything, so the riders are seated again.
    for (const Ref<Placeable>& rider : riders) {
        // A rider comes along by itself: even the children that ride on it are let go.
        if (!rider->ChildPieces.empty()) rider->DetachAllChildren(false);
        if (!Contains(ChildPieces, rider)) ChildPieces.push_back(rider);
        rider->ParentPiece = this;
        rider->SetIdle(Hook::Step, false);
        rider->GetObject().SetParent(&GetObject());
    }
}

void Placeable::IgnoreCollisionsUpward(Placeable& piece, bool ignore) {
    for (const Ref<CheckColliding>& own : ActiveCollidersNew) {
        for (const Ref<CheckColliding>& other : piece.ActiveCollidersNew) {
            // Each pair is set separately, so 2 probes here and 3 on the piece make 6 calls,
            // repeated for every ancestor further up.
            if (own && other) own->SetIgnoreCollision(*other, ignore);
        }
    }
    if (ParentPiece) ParentPiece->IgnoreCollisionsUpward(piece, ignore);
}

void Placeable::HoldAttachPosition() {
    if (disabled || !KeepRelativeAttachPosition) return;
    if (!ParentPiece || ParentPiece->markedForDestruction || !GetObject().Parent()) return;

    const Vec3 drift = GetObject().LocalPosition() - relativeAttachPosition;
    // The slack is a squared distance: a drift of 0.03 gives 0.0009 and is left, while 0.04 gives
    // 0.0016 and is undone.
    if (glm::dot(drift, drift) > AttachSlack) GetObject().SetLocalPosition(relativeAttachPosition);
}

LayerMask Placeable::AttachmentColliderMask() {
    static const LayerMask mask = LayerMask::Named({"Placed", "Fixed"});
    return mask;
}

std::vector<Ref<Placeable>> Placeable::GetPiecesAtAttachPoints() {
    std::vector<Ref<Placeable>> found;
    for (const Ref<CheckColliding>& probe : reverseAttachments) {
        // Without a recorded contact the area is searched directly. The `placed` test applies only
        // to recorded contacts.
        if (!probe->CollidingObject) {
            FindPiecesUnder(*probe, found);
        } else if (Ref<Placeable> piece = probe->CollidingObject->Find<Placeable>(); piece && piece->placed) {
            found.push_back(piece);
        }
    }
    return found;
}

void Placeable::FindPiecesUnder(CheckColliding& probe, std::vector<Ref<Placeable>>& found) const {
    // The buffer is shared by all calls, so this must not be entered again while the hits are
    // being walked.
    static std::vector<Ref<Collider>> hits;
    const BoxCollider& box = *probe.Find<BoxCollider>();
    const OrientedBox area{probe.GetObject().LocalToWorld(ToVec3(box.Offset())), box.Size(), probe.GetObject().Angle()};
    Physics::OverlapBox(area, {AttachmentColliderMask(), Triggers::Hit}, hits);

    for (const Ref<Collider>& hit : hits) {
        // The probe must accept both the object that was hit and the piece above it, which may be
        // different objects.
        if (!probe.CheckCollidingObject(hit->GetObject())) continue;
        Ref<Placeable> piece = hit->FindInParents<Placeable>();
        if (piece && piece.Get() != this && probe.CheckCollidingObject(piece->GetObject())) found.push_back(piece);
    }
}

}  // namespace brambleton
