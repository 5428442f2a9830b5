/*
 * Carries a piece through its life: held, put down, running, switched off and destroyed. Each
 * state method chooses the collider set for its phase, sets the art and guides to match, and,
 * except for Disable, passes the change on to the live children. Place also records the snapped
 * pose that ResetTransform later goes back to. DestroySelf marks a piece so that its end runs only
 * once, and the methods that enable placed or running pieces pass over children so marked.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/core/events/piece_events.h"
#include "game/core/state/game_state.h"
#include "game/core/util/quarter_turn.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

constexpr float LeastDebrisScale = 0.1f;

/// A rider has to feel the piece that it is carried with, though that piece is picked up too.
void FeelTheCarrier(const Placeable& piece) {
    // Only required probes are changed. With a parent, ignorePickedUp becomes false and the
    // carrier counts as support; a piece held on its own keeps ignoring whatever else is in hand.
    for (const Ref<CheckColliding>& probe : piece.PlacementCollidersNew) {
        if (probe && probe->Required) probe->ignorePickedUp = !piece.ParentPiece;
    }
}

}  // namespace

// Children get false for the guides, so only the piece on which this is called can show them.
void Placeable::EnablePlacement(bool showGuides) {
    disabled = false;
    SwitchColliderTo(ColliderModeEnum::PlacementPhase);
    FeelTheCarrier(*this);
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->SetEnabled(true);
    }
    ShowGuides(showGuides);
    NormalizeScale();
    for (const Ref<Placeable>& child : LiveChildren()) child->EnablePlacement(false);
}

// Unlike Enable, this leaves the disabled flag, the hovering cursors and the scale as they are.
void Placeable::EnablePlaced() {
    SwitchColliderTo(ColliderModeEnum::PlacedPhase);
    ShowArtInLevel();
    for (const Ref<Placeable>& child : LiveChildren()) {
        if (!child->markedForDestruction) child->EnablePlaced();
    }
    ShowGuides(false);
}

void Placeable::Enable() {
    disabled = false;
    HoveredCursors().clear();
    SwitchColliderTo(ColliderModeEnum::RunPhase);
    ShowArtInLevel();
    ShowGuides(false);
    NormalizeScale();
    for (const Ref<Placeable>& child : LiveChildren()) {
        if (!child->pickedUp && !child->markedForDestruction) child->Enable();
    }
    // Stacking comes after the children are enabled, so the final sort orders are counted from
    // this piece's base order.
    StackChildren();
}

// Children are not disabled in turn, but the sprite search goes through everything below this
// object, so their art vanishes too. Clearing placed matters to DestroySelf, which reads that flag
// to choose between hiding and deleting.
void Placeable::Disable() {
    placed = false;
    disabled = true;
    HoveredCursors().clear();
    SwitchColliderTo(ColliderModeEnum::NoColliders);
    for (const Ref<Sprite>& sprite : FindAllInChildren<Sprite>()) sprite->SetEnabled(false);
    NormalizeScale();
}

// Drops any size left over from scaling but keeps mirroring: (-1.2, 0.9, 1) becomes (-1, 1, 1).
void Placeable::NormalizeScale() {
    const Vec3 scale = GetObject().LocalScale();
    GetObject().SetLocalScale({Sign(scale.x), Sign(scale.y), Sign(scale.z)});
}

void Placeable::Place(int playerNumber, bool sendEvent, bool) {
    placedByPlayerNumber = playerNumber;
    SetPickedUp(false);
    placed = true;
    // The pose is recorded before gluing, sorting and the children's placement, so those steps
    // already work with the snapped angle.
    SnapAndRecordPose();
    ShowGuides(false);
    Log::Debug("Placing {}", UsefulName());

    GlueToSupports();
    SwitchColliderTo(ColliderModeEnum::PlacedPhase);
    // Children are placed with sendEvent false, so a piece with children sends one event for the
    // whole placement, and sends it before they are placed.
    if (sendEvent) GameEventManager::SendEvent(PiecePlacedEvent{playerNumber, this});
    if (!dontChangeArtLayers && !dontFollowParentLayer) {
        spriteSortOrder.setSortOrder(GameState::GetInstance().CurrentSortOrderNumber());
    }
    PlaceChildren(playerNumber);
}

// Snapping must come first, or OriginalRotation would hold the loose angle. Only x and y of the
// position are kept.
void Placeable::SnapAndRecordPose() {
    Object& object = GetObject();
    object.SetAngle(SnapToQuarterTurn(object.Angle()));
    OriginalPosition = object.Position2D();
    OriginalRotation = object.Rotation();
    OriginalScale = object.LocalScale();
}

// Two passes over one list: every child is placed before the first link is made. A child already
// in this piece's group is not linked again.
void Placeable::PlaceChildren(int playerNumber) {
    const std::vector<Ref<Placeable>> children = LiveChildren();
    for (const Ref<Placeable>& child : children) child->Place(playerNumber, false, true);
    for (const Ref<Placeable>& child : children) {
        if (!child->AttachesToParent) continue;
        if (!Group) {
            AttachmentGroup::Create(*this, *child);
        } else if (child->Group != Group) {
            Group->AddLink(*this, *child, false);
        }
    }
}

// Calling this twice is harmless to the flag, which is set only on a change, while the colliders
// and probes are set again each time, here and in the children.
void Placeable::PickUp() {
    if (!pickedUp) SetPickedUp(true);
    SwitchColliderTo(ColliderModeEnum::PlacementPhase);
    FeelTheCarrier(*this);
    for (const Ref<Placeable>& child : LiveChildren()) child->PickUp();
}

void Placeable::ResetTransform(int) {
    GetObject().SetPosition(ToVec3(OriginalPosition));
    GetObject().SetRotation(OriginalRotation);
    GetObject().SetLocalScale(OriginalScale);
}

void Placeable::ApplyTransformFromMessage(const MsgBookPiecePicked& pieceMsg) {
    if (!pieceMsg.SetTransform) return;
    GetObject().SetPosition(pieceMsg.PiecePosition);
    GetObject().SetLocalRotation(pieceMsg.PieceRotation);
    GetObject().SetLocalScale(pieceMsg.PieceScale);
    SetRotationDirection(pieceMsg.PieceRotationDirection);
}

// The offset is mirrored first and turned second. An offset of (1, 2) on a piece with x scale -1
// becomes (-1, 2), and a quarter turn anticlockwise makes that (-2, -1). InvertFlipOffsetHorizonal
// leaves x unmirrored.
Vec3 Placeable::GetTransformedPlacementOffset() const {
    const Vec3 scale = GetObject().LocalScale();
    const Vec2 mirror(InvertFlipOffsetHorizonal ? 1 : Sign(scale.x), Sign(scale.y));
    const Vec3 offset = ToVec3(PlacementOffset * mirror);
    return IgnoreOffsetInRotation ? offset : GetObject().Rotation() * offset;
}

void Placeable::DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) {
    if (!destroyChildren) {
        // Children are let go first. Those still live afterwards that attach to their parent end
        // here with it: smoke, then Disable, then the mark.
        DetachAllChildren(true);
        for (const Ref<Placeable>& child : LiveChildren()) {
            if (!child->AttachesToParent) continue;
            child->CreateSmokePoof();
            child->Disable();
            child->markedForDestruction = true;
        }
    }
    // Detaching stands before the check for an earlier destruction, so it also happens for a piece
    // that is already marked.
    if (ParentPiece) ParentPiece->DetachPiece(*this, true);
    if (markedForDestruction || IsBeingDestroyed()) return;

    if (useSmoke) CreateSmokePoof();
    if (!SFXDestruction.empty()) Audio::Post(SFXDestruction, GetObject());
    markedForDestruction = true;
    // A placed piece is only hidden and its object stays; one that was never placed, or was
    // disabled since, is deleted.
    if (placed) {
        Disable();
    } else {
        GetObject().Destroy();
    }
    if (sendNetworkSignal) AnnounceDestruction();
}

void Placeable::AnnounceDestruction() const {
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session || !Net::IsConnected()) return;

    MsgPieceDestroyed message;
    message.BlockID = ID;
    message.SceneLoadNumber = LobbyManagerManager::Instance().SceneLoadCounter;
    message.MachineNetworkNumber = session->ALocalNetworkNumber();
    Net::SendToHost(message);
}

// Returns at once. The destruction runs after the given seconds and is announced to the host.
void Placeable::DestroySelfIn(bool destroyChildren, bool useSmoke, float time) {
    StartRoutine(DestroyLater(destroyChildren, useSmoke, time));
}

Routine Placeable::DestroyLater(bool destroyChildren, bool useSmoke, float time) {
    co_await Seconds(time);
    DestroySelf(destroyChildren, useSmoke, true);
}

void Placeable::CreateSmokePoof() {
    // The flag is set even when there is no debris template, or when the size test below returns
    // early, so a piece gets one attempt at smoke.
    if (std::exchange(smokePoofused, true) || !explosionSmokeDebris) return;

    const Object& object = GetObject();
    float scale = 1;
    if (scaleSmokeDebris) {
        // Starts as a point at the piece and grows over every collider found. Extents of (3, 4, 0)
        // give a scale of 5; without colliders it stays 0 and no debris appears.
        Bounds bounds{object.Position(), Vec3(0)};
        for (const Ref<ColliderModeControl>& control : AllColliderControls) {
            if (Ref<Collider> collider = control ? control->Find<Collider>() : nullptr) {
                bounds.Encapsulate(collider->WorldBounds());
            }
        }
        scale = glm::length(bounds.Extents());
        if (scale <= LeastDebrisScale) return;
    }
    Ref<Object> debris =
        explosionSmokeDebris.Instantiate({.position = object.Position(), .rotation = object.Rotation()});
    debris->SetLocalScale(object.LocalScale() * scale);
}

}  // namespace brambleton
