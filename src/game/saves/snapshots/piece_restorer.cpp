/*
 * Rebuilds pieces from their records in passes over the whole list, so that each pass can rely on
 * what the one before did for every other record. Whole pieces are reused or made from templates,
 * and parts are then claimed by name from the main pieces they came with. Once poses are set,
 * pieces are hung under their parents and moved to their stored local positions. Template parts
 * that no record claimed are destroyed. `record.placeable` carries the result from pass to pass,
 * and is null where no piece could be had.
 */
#include "game/saves/snapshots/piece_restorer.h"

#include "engine/scene/lifecycle/guard.h"
#include "engine/system/log.h"
#include "game/core/events/save_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/util/quarter_turn.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/multipiece_part.h"
#include "game/pieces/transport/teleporter.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/snapshots/snapshot_format.h"

namespace brambleton {
namespace {

constexpr int NoID = SaveablePiece::NoID;
constexpr int MaxDepth = 64;  ///< Objects from a root down to a leaf.

/// No piece has it, so other peers find nothing to destroy when they hear of a discarded part.
constexpr int DiscardedID = -9'999'999;

// A leaf counts as 1, an object with one level of children as 2.
int Height(const Object& object) {
    int below = 0;
    for (int index = 0; index < object.ChildCount(); ++index) below = std::max(below, Height(object.Child(index)));
    return below + 1;
}

void SetPose(Object& object, const SaveablePiece& record) {
    Vec3 angles = SnapshotFormat::StoredAngles(record.rot);
    // The z angle ends exactly on a quarter turn, even if the stored one is slightly off.
    angles.z = SnapToQuarterTurn(angles.z);
    object.Teleport(record.pos);
    object.SetRotation(FromEuler(angles));
    object.SetLocalScale(record.scale);
}

void Paint(const SaveablePiece& record) {
    if (record.placeable->canSetCustomColor) record.placeable->SetColor(record.CustomColor);
}

void Damage(const SaveablePiece& record) {
    const bool isChallenge = GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE;
    // Zero damage is passed on only in a challenge or for a piece that always saves it; otherwise
    // the piece keeps the level it has.
    if (record.damageLevel != 0 || record.placeable->alwaysSaveDamage || isChallenge) {
        record.placeable->SetInitialDamageLevel(record.damageLevel, true);
    }
}

// Does nothing for a piece that has its surrogate already, or on a peer without authority. The
// request names the piece by ID, so the stored ID must be in place before.
void RequestSurrogate(const Placeable& piece) {
    if (!piece.IsNetworked || piece.NetSurrogate) return;
    IRoundControl* control = IRoundControl::Current();
    if (control && control->HasAuthority()) control->SpawnNetSurrogate(piece.ID);
}

MultipiecePart* FindNamed(const std::vector<Ref<MultipiecePart>>& parts, const std::string& name) {
    for (MultipiecePart* part : parts) {
        if (part && part->GetObject().Name() == name) return part;
    }
    return nullptr;
}

// With an attachment point, the piece hangs on that part and not on the parent piece itself. If
// the name is not found, the piece stays unlinked.
void LinkToParentPiece(const SaveablePiece& record) {
    const SaveablePiece& parent = *record.parentPiece;
    Placeable* top = parent.placeable;
    if (const std::string& point = record.parentAttachmentPoint; !point.empty()) {
        top = parent.metadata ? FindNamed(parent.metadata->attachmentPoints, point) : nullptr;
        if (!top) return Log::Error("Could not find parent attachment point {}", point);
    }
    QuickSaver::LinkPlaceables(top, record.placeable);
}

}  // namespace

PieceRestorer::PieceRestorer(const SaveablePieces& records, const SaveablePieces& levelPieces, bool asUnsaveable)
    : records(records), levelPieces(levelPieces), asUnsaveable(asUnsaveable) {}

// The order matters. Teleporters and parts need all main pieces to exist, a local position has
// meaning only under the right parent, and unused parts are known only after `Link` has taken the
// claimed ones out.
void PieceRestorer::Restore() {
    ForEachRecord(&PieceRestorer::Create);
    ForEachRecord(&PieceRestorer::RestoreDirections);
    ForEachRecord(&PieceRestorer::RestorePose);
    ForEachRecord(&PieceRestorer::Link);
    ForEachRecord(&PieceRestorer::Seat);
    DestroyUnusedParts();
    ForEachRecord(&PieceRestorer::Place);
    // `TakeID` raises this number in both `Create` and `RestorePose`, so it is final only after
    // those passes.
    Placeable::SetInitialSequenceID(highestSequenceNumber);
    GameEventManager::SendEvent(QuicksaverLevelFinishedLoading{});
}

// Refuses a link that would close a loop or make the tree too deep. The height of the child is
// added to the depth of the parent: a child with one level below it counts 2, so under a parent at
// depth 62 it makes 64 and passes, and at depth 63 it is refused.
bool PieceRestorer::MayHangUnder(const Object& parent, const Object& child) {
    int depth = Height(child);
    for (const Object* above = &parent; above; above = above->Parent()) ++depth;
    if (!parent.IsUnder(child) && depth <= MaxDepth) return true;

    Log::Error("Skipped a link of the snapshot: {} cannot hang under {}", child.Name(), parent.Name());
    return false;
}

void PieceRestorer::ForEachRecord(void (PieceRestorer::*step)(SaveablePiece&)) {
    for (const auto& record : records) Guard(record->placeable, "Restoring a piece", [&] { (this->*step)(*record); });
}

void PieceRestorer::Create(SaveablePiece& record) {
    // Parts come into being with their main piece's template, and `ClaimPart` picks them up later.
    if (!record.subElementName.empty()) return;

    const Object* original = PlaceableMetadataList::Instance()->GetTemplateForPlaceableIndex(record.blockID);
    if (!original) {
        return Log::Error("Could not find prefab for block ID {} (scene ID {})", record.blockID, record.sceneID);
    }
    // Caught for each record, so that one piece that fails does not stop the others.
    try {
        SetUp(record, ReuseOrInstantiate(record, *original));
    } catch (const std::exception& failure) {
        Log::Error("Exception while instantiating object {} ({}): {}", record.sceneID, original->Name(),
                   failure.what());
    }
}

// A piece of the level with the same ID is taken over instead of being doubled, unless it is about
// to be destroyed.
Object& PieceRestorer::ReuseOrInstantiate(const SaveablePiece& record, const Object& original) const {
    for (const auto& own : levelPieces) {
        const Placeable* piece = own->placeableID == record.placeableID ? own->placeable.Get() : nullptr;
        if (piece && !piece->MarkedForDestruction()) return piece->GetObject();
    }
    return *Instantiate(original, {.position = record.pos});
}

void PieceRestorer::SetUp(SaveablePiece& record, Object& object) {
    record.metadata = object.Find<PlaceableMetadata>();
    record.placeable = object.Find<Placeable>();
    Placeable& piece = *record.placeable;

    SetPose(object, record);
    // The ID comes before `RequestSurrogate`, which sends it.
    TakeID(record);
    if (!record.overrideName.empty()) object.SetName(record.overrideName);
    if (asUnsaveable) piece.IsSaveable = false;
    RequestSurrogate(piece);
    // A teleporter saved without a destination must not find itself one, so this is set before the
    // piece is placed.
    if (Teleporter* teleporter = piece.Find<Teleporter>(); teleporter && record.teleporterDestinationID == NoID) {
        teleporter->preventAutoConnectOnSpawn = true;
    }
    piece.Place(0, true, true);
    Paint(record);
    Damage(record);
    // Every part counts as unused until `Link` strikes it out. If a template has four parts and
    // the records claim three, the fourth is destroyed.
    unusedParts.insert(record.metadata->subElements.begin(), record.metadata->subElements.end());
}

void PieceRestorer::TakeID(const SaveablePiece& record) {
    // Without a stored ID the piece keeps its own, which does not count towards the highest
    // number.
    if (record.placeableID == NoID) return;
    record.placeable->ID = record.placeableID;
    highestSequenceNumber = std::max(highestSequenceNumber, record.placeable->GetOriginalSequenceID());
}

void PieceRestorer::RestoreDirections(SaveablePiece& record) {
    Placeable* piece = record.placeable;
    if (!piece) return;

    if (Teleporter* teleporter = piece->Find<Teleporter>()) {
        // A pass of its own, since the destination may come later in the list than this
        // teleporter. A piece is never linked to itself.
        for (const auto& other : records) {
            if (other->sceneID != record.teleporterDestinationID || other->placeable == record.placeable) continue;
            teleporter->startupLinkedTeleporter = other->placeable.As<Teleporter>();
        }
    }
    if (piece->RotationDirection() != RotationDirections::None) {
        using enum RotationDirections;
        piece->SetRotationDirection(record.clockwise ? Clockwise : CounterClockwise);
    }
}

// Needs the main record as `Create` left it, with its metadata filled in. The part is looked up by
// its name in the template, so the override is applied only after that. It takes over `IsSaveable`
// from the main piece, and so follows `asUnsaveable` too.
void PieceRestorer::ClaimPart(SaveablePiece& record) {
    const SaveablePiece* main = record.mainPiece;
    Placeable* part = main && main->metadata ? FindNamed(main->metadata->subElements, record.subElementName) : nullptr;
    if (!part) return Log::Error("Could not find sub-element for saveable {}", record.sceneID);

    record.placeable = part;
    record.metadata = main->metadata;
    TakeID(record);
    part->IsSaveable = main->placeable->IsSaveable;
    if (!record.overrideSubElementName.empty()) part->GetObject().SetName(record.overrideSubElementName);
    Paint(record);
}

void PieceRestorer::RestorePose(SaveablePiece& record) {
    if (!record.subElementName.empty()) ClaimPart(record);
    if (!record.placeable) {
        return Log::Error("Could not set transforms for saveable {} because placeable was not set.", record.sceneID);
    }
    Object& object = record.placeable->GetObject();
    SetPose(object, record);
    // Takes the rotation that `SetPose` has snapped, not the one in the record.
    record.placeable->OriginalRotation = object.Rotation();
}

void PieceRestorer::Link(SaveablePiece& record) {
    // Must come before `DestroyUnusedParts`, or claimed parts would be destroyed with the rest.
    if (record.mainPiece) unusedParts.erase(record.placeable.As<MultipiecePart>());
    // A path takes precedence over a parent record.
    if (!record.parentPath.empty()) {
        LinkToPath(record);
    } else if (record.parentPiece) {
        LinkToParentPiece(record);
    }
}

void PieceRestorer::LinkToPath(SaveablePiece& record) {
    Object* parent = QuickSaver::GetTransformFromHierarchyPath(record.parentPath);
    if (!parent || !record.placeable) return;

    Object& object = record.placeable->GetObject();
    if (!MayHangUnder(*parent, object)) {
        // With the path cleared, `Seat` passes the piece over. It keeps its world position, since
        // the stored local one belongs to a parent it does not have.
        record.parentPath.clear();
    } else if (Placeable* top = parent->Find<Placeable>()) {
        // A parent that is itself a piece is linked as one; any other object only becomes the
        // parent in the scene.
        QuickSaver::LinkPlaceables(top, record.placeable);
    } else {
        object.SetParent(parent);
    }
}

void PieceRestorer::Seat(SaveablePiece& record) {
    Placeable* piece = record.placeable;
    if (!piece || record.parentPath.empty()) return;

    // The local position is set first, because the original position is then read back in world
    // terms. Under an unturned, unscaled parent at x 10, a local x of 2 gives 12.
    piece->GetObject().SetLocalPosition(record.relativeAttachPosition);
    piece->OriginalPosition = piece->GetObject().Position2D();
    piece->relativeAttachPosition = record.relativeAttachPosition;
}

void PieceRestorer::DestroyUnusedParts() {
    // Parts that are gone or have no main block are dropped first, as the loop below uses each
    // pointer without a test.
    std::erase_if(unusedParts, [](const MultipiecePart* part) { return !part || !part->MainBlock; });
    for (const Ref<MultipiecePart>& part : unusedParts) {
        Log::Info("Destroying unused sub-element {}", part->GetObject().Name());
        // Set before the part is destroyed, so that the news of its end carries this ID and not
        // that of a real piece.
        part->ID = DiscardedID;
        if (!part->MarkedForDestruction()) part->DestroySelf(false, false, true);
    }
    if (IRoundControl* control = IRoundControl::Current(); control && !unusedParts.empty()) {
        // Removes the marked parts now, before the last pass places the remaining pieces.
        control->DestroyMarkedPiecesNow();
    }
}

void PieceRestorer::Place(SaveablePiece& record) {
    if (!record.placeable) {
        Log::Error("Error while trying to restore saveable: placeable is null (block ID: {}, placeable ID: {})",
                   record.blockID, record.placeableID);
    } else if (!record.placeable->Placed()) {
        record.placeable->Place(0, !record.mainPiece, true);
    }
}

}  // namespace brambleton
