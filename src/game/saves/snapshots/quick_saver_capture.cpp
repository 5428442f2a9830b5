/*
 * Writes the running scene as a snapshot, and keeps the record of the level's own pieces that this
 * needs. `MemorizeInitialLevelPlaceables` sets the baseline, and from then on the destroy
 * callbacks note which of those pieces are gone. A capture writes placed pieces whole, but of the
 * level's own pieces only those that differ from the baseline, plus the paths of destroyed ones.
 * So the baseline must be taken before such a piece changes, or the change goes unsaved.
 */
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/stages/round_control.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/goal_block.h"
#include "game/pieces/platforms/blocks/crumbling_block.h"
#include "game/saves/snapshots/piece_recorder.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/snapshots/snapshot_format.h"
#include "game/stage/background/custom_background.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr float LeastChange = 0.01f;  ///< World units, degrees or scale.

void WriteCustomisation(pugi::xml_node root) {
    const Level& level = *IRoundControl::Current()->Layout();
    if (const CustomBackground* shown = level.currentCustomBackground) {
        AddAttribute(root, "customLevelBackground", ToInt(shown->background));
    }
    AddAttribute(root, "customLevelMusic", ToInt(level.currentCustomMusic));
    AddAttribute(root, "customLevelAmbience", ToInt(level.currentCustomAmbience));
}

void WriteModifiers(pugi::xml_node root) {
    ModSource selections;
    selections.ReadFromModSettings();
    selections.WriteToXmlNode(root.append_child("mods"));
}

// A block whose index has no template is logged and left out, and the rest of the level is still
// saved.
void WriteBlockIfKnown(pugi::xml_node root, const SaveablePiece& record) {
    if (PlaceableMetadataList::Instance()->GetTemplateForPlaceableIndex(record.blockID)) {
        SnapshotFormat::WriteBlock(root, record);
    } else {
        Log::Error("Couldn't find prefab for index {}", record.blockID);
    }
}

}  // namespace

XmlDocument QuickSaver::GetCurrentXmlSnapshot(bool omitModifiers) {
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("scene");
    AddAttribute(root, "levelSceneName", Scene::Name());
    AddAttribute(root, "saveFormatVersion", 1);
    if (Scene::Name() == SnapshotFormat::BlankLevel) WriteCustomisation(root);
    if (Modifiers::GetInstance().ModsApplied() && !omitModifiers) WriteModifiers(root);

    for (const auto& record : GetSaveablesFromMetadata(Scene::FindAll<PlaceableMetadata>())) {
        const Placeable& piece = *record->placeable;
        if (piece.IsSaveable && !record->metadata->isLevelGeometry) {
            WriteBlockIfKnown(root, *record);
        } else if (const SaveablePiece* initial = FindInitialRecord(piece)) {
            // Damage alone is enough for an entry, even if the piece stayed where it was. A piece
            // that is neither saveable nor in the baseline is passed over.
            if (TransformChanged(*initial, *record) || record->damageLevel > 0 || record->alwaysSaveDamage) {
                SnapshotFormat::WriteMoved(root, *record, piece.GetObject().Path());
            }
        }
    }
    // Destroyed pieces can no longer be found by searching the scene, so their paths come from the
    // list.
    for (const std::string& path : initialDestroyedPaths) SnapshotFormat::WriteDestroyed(root, path);
    return document;
}

SaveablePieces QuickSaver::GetSaveablesFromMetadata(const std::vector<Ref<PlaceableMetadata>>& metadata) {
    return PieceRecorder::Record(metadata);
}

void QuickSaver::MemorizeInitialLevelPlaceables() {
    initialLevelPlaceables = GetSaveablesFromMetadata(Scene::FindAll<PlaceableMetadata>());
    // These paths belong to the previous baseline, and would otherwise end up in captures made
    // against the new one.
    initialDestroyedPaths.clear();
    Log::Info("Memorized {} placeables that are part of the level.", initialLevelPlaceables.size());
}

// Compares the object itself, not its path or id. The result belongs to the list, so do not keep
// it past the next `MemorizeInitialLevelPlaceables`.
const SaveablePiece* QuickSaver::FindInitialRecord(const Placeable& piece) const {
    for (const auto& record : initialLevelPlaceables) {
        if (record->placeable.Get() == &piece) return record.get();
    }
    return nullptr;
}

void QuickSaver::OnPieceDestroyed(Placeable& piece) {
    if (piece.Find<GoalBlock>() || piece.Find<CrumblingBlock>()) OnUnsaveablePieceDestroyed(piece);
}

// A piece outside the baseline needs no entry, since it is simply absent from the next capture.
void QuickSaver::OnUnsaveablePieceDestroyed(Placeable& piece) {
    if (!FindInitialRecord(piece)) return;

    // A piece that a snapshot destroys is listed already.
    std::string path = piece.GetObject().Path();
    if (!Contains(initialDestroyedPaths, path)) initialDestroyedPaths.push_back(std::move(path));
}

// A difference counts only above 0.01: a shift of 0.005 is ignored, and one of 0.02 is a change.
// Of the rotation only z is compared, after both sides have gone through `StoredAngles`.
bool QuickSaver::TransformChanged(const SaveablePiece& initial, const SaveablePiece& current) {
    const float turn = SnapshotFormat::StoredAngles(initial.rot).z - SnapshotFormat::StoredAngles(current.rot).z;
    return glm::distance(initial.pos, current.pos) > LeastChange || std::abs(turn) > LeastChange ||
           glm::distance(initial.scale, current.scale) > LeastChange;
}

std::string QuickSaver::GetHierarchyPath(const Object& node, bool includeLeaf) {
    if (includeLeaf) return node.Path();
    return node.Parent() ? node.Parent()->Path() : "";
}

}  // namespace brambleton
