/*
 * Turns the pieces of a level into records in two passes. `Visit` goes from each piece down
 * through its children and parts, and makes one record for each that is to be saved; the link
 * methods then connect the records. `visited` joins the passes, as it leads from an object to its
 * record. The records are held by shared pointers, so the plain pointers between them stay valid
 * while the list grows and after it is handed over.
 */
#include "game/saves/snapshots/piece_recorder.h"

#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"
#include "game/pieces/transport/teleporter.h"

namespace brambleton {
namespace {

bool IsRenamedPart(const Placeable& piece) {
    const std::string& original = piece.originalSubElementName;
    return piece.IsSubElement && !original.empty() && original != piece.GetObject().Name();
}

/// Where damage lasts only for a run, a level is saved as its builder left it. False for a piece that is worn away.
bool SettleDamage(Placeable& piece) {
    // This changes the live piece, not just its record. In other modes a piece is left out only if
    // it has `alwaysSaveDamage` and has reached `DestroyedDamageLevel`; without that flag it is
    // kept at whatever damage it has.
    const GameMode mode = GameSettings::GetInstance().GameMode();
    if (mode == GameMode::FREEPLAY || mode == GameMode::CHALLENGE) {
        piece.damageLevel = piece.initialDamage;
        return true;
    }
    return !piece.alwaysSaveDamage || piece.damageLevel < piece.DestroyedDamageLevel;
}

// The pose comes from the piece's original values, not from where the object is now. The fields
// for links keep their defaults until the second pass.
SaveablePiece Describe(Placeable& piece, PlaceableMetadata& metadata, int sceneID) {
    return {
        .blockID = metadata.blockSerializeIndex(),
        .sceneID = sceneID,
        .pos = ToVec3(piece.OriginalPosition),
        .rot = piece.OriginalRotation,
        .scale = piece.OriginalScale,
        .overrideName = IsRenamedPart(piece) ? piece.GetObject().Name() : "",
        .placeableID = piece.ID,
        .clockwise = piece.RotationDirection() == RotationDirections::Clockwise,
        .damageLevel = piece.damageLevel,
        .alwaysSaveDamage = piece.alwaysSaveDamage,
        .placeable = &piece,
        .metadata = &metadata,
        .CustomColor = piece.CustomColor,
    };
}

}  // namespace

SaveablePieces PieceRecorder::Record(const std::vector<Ref<PlaceableMetadata>>& allMetadata) {
    PieceRecorder recorder;
    for (const Ref<PlaceableMetadata>& metadata : allMetadata) {
        if (Placeable* piece = metadata->placeableRef(); piece && !piece->PickedUp()) recorder.Visit(*piece, *metadata);
    }
    // Links wait until all records exist, since a parent or destination may be visited after the
    // piece that points to it. The main piece is linked first, because `LinkToParent` asks whether
    // the record is connected to it.
    for (const auto& record : recorder.records) {
        if (record->placeable->IsSubElement) recorder.LinkToMainPiece(*record);
        recorder.LinkToParent(*record);
        recorder.LinkToDestination(*record);
    }
    // `records` is a member, so without the move the list would be copied.
    return std::move(recorder.records);
}

void PieceRecorder::Visit(Placeable& piece, PlaceableMetadata& metadata) {
    const Object* object = &piece.GetObject();
    // A piece can be reached through its own metadata and through its parent, so the first visit
    // claims it with a null entry and later ones stop here. This also ends a loop among children.
    // The null remains if the piece turns out to be worn away, and its children are then not
    // visited from here.
    if (piece.MarkedForDestruction() || !visited.emplace(object, nullptr).second || !SettleDamage(piece)) return;

    // The count is taken before the record is added, so the scene ID equals the index in
    // `records`: 0 for the first, 2 for the third.
    records.push_back(std::make_shared<SaveablePiece>(Describe(piece, metadata, Count(records))));
    visited[object] = records.back().get();
    for (Placeable* child : piece.GetChildrenAndParts()) {
        if (child->IsSubElement || child->ParentPiece.Get() == &piece) VisitChild(*child);
    }
}

// A part without metadata of its own is recorded with that of its main block. If neither can be
// found, the child is left out with a warning.
void PieceRecorder::VisitChild(Placeable& child) {
    if (PlaceableMetadata* own = child.Find<PlaceableMetadata>()) return Visit(child, *own);

    const MultipiecePart* part = child.Find<MultipiecePart>();
    if (!part) return Log::Warning("Could not find metadata for child block");
    if (!part->MainBlock) return Log::Warning("Found multipart block without main block.");

    PlaceableMetadata* metadata = part->MainBlock->Find<PlaceableMetadata>();
    if (!metadata) return Log::Warning("Could not find metadata for multipart child block");
    Visit(child, *metadata);
}

void PieceRecorder::LinkToMainPiece(SaveablePiece& record) const {
    const MultipiecePart* part = record.placeable->Find<MultipiecePart>();
    if (!part || !part->MainBlock) return Log::Error("Sub-element is not MultipiecePart.");

    const std::string& name = part->GetObject().Name();
    record.mainPiece = RecordOf(part->MainBlock->GetObject());
    if (!record.mainPiece) return Log::Error("Could not find main block for sub-element {}", name);

    // A part is restored out of its main block's template, so it takes that block's ID and is
    // found by its name in the template. A part made as "Arm" and now called "Arm 2" stores "Arm"
    // here and "Arm 2" as the override; one never renamed stores only "Arm".
    record.blockID = record.mainPiece->blockID;
    record.subElementName = IsRenamedPart(*part) ? part->originalSubElementName : name;
    record.overrideSubElementName = record.overrideName;
}

// Tries the links in order: an attachment point of a platform, then the record of the direct
// parent, and last a path in the scene with a local position.
void PieceRecorder::LinkToParent(SaveablePiece& record) const {
    const Object& object = record.placeable->GetObject();
    const Object* parent = object.Parent();
    if (!parent) return;

    const Placeable* above = parent->FindInParents<Placeable>();
    if (above && LinkToAttachmentPoint(record, *above)) return;

    const SaveablePiece* parentRecord = RecordOf(*parent);
    if (parentRecord && parentRecord->placeable->IsSaveable) {
        record.parentPiece = parentRecord;
        return;
    }

    // Whatever the template of the piece above brings along needs no link.
    const bool needsPath = record.placeable->IsSubElement ? !above || !record.IsConnectedToMainPiece()  //
                                                          : !above || parentRecord;
    // A part needs the path if no piece is above it or it is not connected to its main piece. Any
    // other piece needs it if no piece is above it, or if its parent has a record but is not
    // saveable, as a saveable parent has returned earlier.
    if (!needsPath) return;
    record.parentPath = parent->Path();
    record.relativeAttachPosition = object.LocalPosition();
}

bool PieceRecorder::LinkToAttachmentPoint(SaveablePiece& record, const Placeable& above) const {
    if (above.Category != PieceCategory::PLATFORM && above.Category != PieceCategory::MOVINGPLATFORM) return false;

    const Ref<MultipiecePart> part = above.Find<MultipiecePart>();
    const SaveablePiece* main = part && part->MainBlock ? RecordOf(part->MainBlock->GetObject()) : nullptr;
    // The part must be among the main piece's attachment points, because restoring looks it up
    // there by name.
    if (!main || !main->placeable->IsSaveable || !Contains(main->metadata->attachmentPoints, part)) return false;

    // The link goes to the main piece, and the name picks out the part below it.
    record.parentPiece = main;
    record.parentAttachmentPoint = part->GetObject().Name();
    return true;
}

void PieceRecorder::LinkToDestination(SaveablePiece& record) const {
    const Teleporter* teleporter = record.placeable.As<Teleporter>();
    if (!teleporter || !teleporter->Destination) return;
    // Scene IDs stand for the destination, since pointers mean nothing in a stored level. A
    // destination without a record leaves the field as it was.
    if (const auto* other = RecordOf(teleporter->Destination->GetObject())) {
        record.teleporterDestinationID = other->sceneID;
    }
}

const SaveablePiece* PieceRecorder::RecordOf(const Object& object) const {
    // Null both for an object never visited and for a piece left out.
    const auto found = visited.find(&object);
    return found == visited.end() ? nullptr : found->second;
}

}  // namespace brambleton
