/*
 * Translates between piece records and the XML elements of a snapshot: block, moved and destroyed.
 * The writers for these append one element to the root. Read walks the root's children once,
 * passes moved and destroyed entries straight to the LevelChanges handlers, and gathers blocks in
 * a BlockReader, whose Finish turns scene IDs into pointers once all blocks are known. Blocks and
 * moves with unusable numbers are logged and skipped, whereas a repeated scene ID throws and ends
 * the whole read.
 */
#include "game/saves/snapshots/snapshot_format.h"

#include <unordered_map>

#include "engine/system/log.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"

namespace brambleton::SnapshotFormat {
namespace {

constexpr int NoID = SaveablePiece::NoID;
constexpr float LargestAngle = 359.99426f;

// Physics breaks down long before a float runs out.
constexpr float MaxCoordinate = 100'000;
constexpr float MaxScale = 1000;
// As a limit for angles and paint, this refuses just infinity and NaN.
constexpr float MaxFloat = std::numeric_limits<float>::max();

using VectorNames = std::array<const char*, 3>;
constexpr VectorNames Position{"pX", "pY", "pZ"};
constexpr VectorNames Rotation{"rX", "rY", "rZ"};
constexpr VectorNames Scale{"sX", "sY", "sZ"};
constexpr VectorNames Relative{"relX", "relY", "relZ"};
constexpr VectorNames Paint{"colR", "colG", "colB"};

void WriteVector(pugi::xml_node node, const VectorNames& names, Vec3 value) {
    for (int axis = 0; axis < 3; ++axis) AddAttribute(node, names[axis], value[axis] + 0.0f);  // Never "-0".
}

void WritePose(pugi::xml_node node, const SaveablePiece& record) {
    WriteVector(node, Position, record.pos);
    WriteVector(node, Rotation, StoredAngles(record.rot));
    WriteVector(node, Scale, record.scale);
}

void WriteLinks(pugi::xml_node node, const SaveablePiece& record) {
    // Links are stored as scene IDs, so the records need theirs before the first is written.
    if (record.parentPiece) {
        AddAttribute(node, "parentID", record.parentPiece->sceneID);
        if (!record.parentAttachmentPoint.empty()) {
            AddAttribute(node, "parentAttachmentPoint", record.parentAttachmentPoint);
        }
    }
    if (record.mainPiece) {
        AddAttribute(node, "mainID", record.mainPiece->sceneID);
        AddAttribute(node, "subElementName", record.subElementName);
    }
    if (!record.parentPath.empty()) {
        AddAttribute(node, "parentPath", record.parentPath);
        WriteVector(node, Relative, record.relativeAttachPosition);
    }
}

// Damage 0 is stored only when alwaysSaveDamage asks for it.
bool SavesDamage(const SaveablePiece& record) {
    return record.damageLevel > 0 || record.alwaysSaveDamage;
}

bool IsTeleporter(int blockID) {
    const auto& teleporter = PlaceableMetadataList::Instance()->teleporterTemplateMetadata;
    // Without a teleporter template no block counts as a teleporter, so its destination is neither
    // written nor read.
    return teleporter && teleporter->blockSerializeIndex() == blockID;
}

/// Reads the vectors of one element, and notes whether all of them can be used.
struct VectorReader {
    Vec3 Read(const VectorNames& names, float defaultValue, float limit) {
        Vec3 value;
        for (int axis = 0; axis < 3; ++axis) {
            value[axis] = ParseAttrFloat(node, names[axis], defaultValue);
            // The negated test also catches NaN, for which the comparison is false. The value is
            // returned all the same, and unusable keeps the name of the last bad attribute until
            // Accept is asked.
            if (!(std::abs(value[axis]) <= limit)) unusable = names[axis];
        }
        return value;
    }

    void ReadPose(SaveablePiece& record) {
        record.pos = Read(Position, 0, MaxCoordinate);
        record.rot = FromEuler(Read(Rotation, 0, MaxFloat));
        // Missing scale attributes mean 1, not 0, so the piece keeps its size.
        record.scale = Read(Scale, 1, MaxScale);
    }

    bool Accept() const {
        if (unusable) Log::Error("Skipped a <{}> of the snapshot: its {} is out of range", node.name(), unusable);
        return !unusable;
    }

    pugi::xml_node node;
    const char* unusable = nullptr;
};

void ReadMoved(pugi::xml_node node, const LevelChanges& changes) {
    SaveablePiece state;
    VectorReader vectors{node};
    vectors.ReadPose(state);
    state.placeableID = ParseAttrID(node, "placeableID", NoID);
    state.damageLevel = ParseAttrInt(node, "damageLevel", 0);
    state.alwaysSaveDamage = ParseAttrBool(node, "alwaysSaveDamage", false);
    // The handler isn't called for a pose out of range, so that level piece stays where it is.
    if (vectors.Accept()) changes.moved(ParseAttrStr(node, "path"), state);
}

/// Gathers the blocks, which may name others that come later.
class BlockReader {
public:
    void Read(pugi::xml_node node) {
        auto record = std::make_shared<SaveablePiece>();
        record->sceneID = ParseAttrID(node, "sceneID", NoID);
        if (record->sceneID == NoID) return Log::Error("Couldn't parse scene ID for block");
        // Checked before the block is registered, so a skipped block can't be found as parent or
        // main piece of another.
        if (!ReadVectors(node, *record)) return;

        ReadDetails(node, *record);
        if (!bySceneID.emplace(record->sceneID, record.get()).second) {
            throw std::runtime_error(fmt::format("Two blocks have the scene ID {}", record->sceneID));
        }
        // The IDs are kept as numbers for now, since block 3 may name block 7 as its parent before
        // 7 has been read. The raw pointer stays valid when the shared pointer moves, as the
        // record itself doesn't.
        links.push_back({record.get(), ParseAttrID(node, "parentID", NoID), ParseAttrID(node, "mainID", NoID)});
        records.push_back(std::move(record));
    }

    SaveablePieces Finish() {
        for (const auto& [record, parentID, mainID] : links) {
            // NoID never gets registered, so a block without a parent finds null here; an unknown
            // parent ID ends the same way, without a log entry.
            record->parentPiece = Find(parentID);
            if (mainID == NoID) continue;

            record->mainPiece = Find(mainID);
            if (!record->mainPiece) {
                Log::Error("Could not find main block {} for sub-element {}", mainID, record->sceneID);
            } else if (record->subElementName.empty()) {
                Log::Error("Found sub-element with no subElementName");
            }
        }
        // Empties the reader, so Finish can be called just once.
        return std::move(records);
    }

private:
    struct Links {
        SaveablePiece* record;
        int parentID;
        int mainID;
    };

    static bool ReadVectors(pugi::xml_node node, SaveablePiece& record) {
        VectorReader vectors{node};
        vectors.ReadPose(record);
        record.relativeAttachPosition = vectors.Read(Relative, 0, MaxCoordinate);
        // Three channels are stored, so the fourth is set to 1.
        record.CustomColor = Color::FromVec4({vectors.Read(Paint, 0, MaxFloat), 1});
        return vectors.Accept();
    }

    static void ReadDetails(pugi::xml_node node, SaveablePiece& record) {
        record.blockID = ParseAttrID(node, "blockID", NoID);
        record.subElementName = ParseAttrStr(node, "subElementName");
        record.overrideName = ParseAttrStr(node, "overrideName");
        record.parentAttachmentPoint = ParseAttrStr(node, "parentAttachmentPoint");
        record.parentPath = ParseAttrStr(node, "parentPath");
        record.placeableID = ParseAttrID(node, "placeableID", NoID);
        if (IsTeleporter(record.blockID)) {
            record.teleporterDestinationID = ParseAttrID(node, "teleporterDestinationID", NoID);
        }
        record.clockwise = ParseAttrInt(node, "clockwise", 0) == 1;
        record.damageLevel = ParseAttrInt(node, "damageLevel", 0);
    }

    const SaveablePiece* Find(int sceneID) const {
        const auto found = bySceneID.find(sceneID);
        return found == bySceneID.end() ? nullptr : found->second;
    }

    SaveablePieces records;
    std::vector<Links> links;
    std::unordered_map<int, const SaveablePiece*> bySceneID;
};

bool HasRoom(int& count, std::string_view kind) {
    // With MaxElements already accepted, the next element logs the message and is refused. The
    // count then moves past the limit, so later ones are refused silently.
    if (count == MaxElements) Log::Error("The snapshot has over {} <{}> elements; the rest are skipped", count, kind);
    return count++ < MaxElements;
}

}  // namespace

Vec3 StoredAngles(Quat rotation) {
    Vec3 angles = ToEuler(rotation);
    for (int axis = 0; axis < 3; ++axis) {
        // Angles a hair below 360 are stored as small negatives, 359.999 as about -0.001, so
        // near-zero turns stay near zero.
        if (angles[axis] > LargestAngle) angles[axis] -= 360;
    }
    return angles;
}

void WriteBlock(pugi::xml_node root, const SaveablePiece& record) {
    // Needs the live piece, not just the record: it decides whether clockwise and paint are
    // written.
    const Placeable& piece = *record.placeable;
    pugi::xml_node node = root.append_child("block");
    AddAttribute(node, "sceneID", record.sceneID);
    AddAttribute(node, "blockID", record.blockID);
    WritePose(node, record);
    WriteLinks(node, record);
    if (!record.overrideName.empty()) AddAttribute(node, "overrideName", record.overrideName);
    AddAttribute(node, "placeableID", record.placeableID);
    if (record.teleporterDestinationID != NoID && IsTeleporter(record.blockID)) {
        AddAttribute(node, "teleporterDestinationID", record.teleporterDestinationID);
    }
    if (piece.RotationDirection() != RotationDirections::None) AddAttribute(node, "clockwise", int{record.clockwise});
    if (piece.canSetCustomColor) WriteVector(node, Paint, record.CustomColor.ToVec4());
    if (SavesDamage(record)) {
        AddAttribute(node, "damageLevel", record.damageLevel);
        AddAttribute(node, "alwaysSaveDamage", record.alwaysSaveDamage);
    }
}

void WriteMoved(pugi::xml_node root, const SaveablePiece& record, const std::string& path) {
    pugi::xml_node node = root.append_child("moved");
    AddAttribute(node, "placeableID", record.placeableID);
    AddAttribute(node, "path", path);
    WritePose(node, record);
    if (SavesDamage(record)) AddAttribute(node, "damageLevel", record.damageLevel);
}

void WriteDestroyed(pugi::xml_node root, const std::string& path) {
    AddAttribute(root.append_child("destroyed"), "path", path);
}

SaveablePieces Read(pugi::xml_node root, const LevelChanges& changes) {
    BlockReader blocks;
    int blockCount = 0;
    int movedCount = 0;
    int destroyedCount = 0;
    for (pugi::xml_node node : root.children()) {
        const std::string_view kind = node.name();
        // HasRoom comes second in the condition, so a counter moves just for elements of its own
        // kind. Elements of other names are ignored.
        if (kind == "block" && HasRoom(blockCount, kind)) blocks.Read(node);
        // Handlers run here in document order; if a later block throws, their effects remain.
        if (kind == "moved" && HasRoom(movedCount, kind)) ReadMoved(node, changes);
        if (kind == "destroyed" && HasRoom(destroyedCount, kind)) changes.destroyed(ParseAttrStr(node, "path"));
    }
    return blocks.Finish();
}

}  // namespace brambleton::SnapshotFormat
