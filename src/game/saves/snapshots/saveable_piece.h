#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "engine/system/math/color.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Placeable;
class PlaceableMetadata;

/// One piece on its way into a snapshot or out of one.
struct SaveablePiece {
    static constexpr int NoID = -1;

    /// Whether it is a part that still lies under its main piece.
    bool IsConnectedToMainPiece() const;

    int blockID = 0;  ///< In the catalogue.
    int sceneID = 0;  ///< Among the records of its snapshot.
    Vec3 pos;
    Quat rot = NoRotation;
    Vec3 scale;
    std::string parentPath;  ///< For a piece that hangs under something that is not saved.
    std::string parentAttachmentPoint;
    Vec3 relativeAttachPosition;
    const SaveablePiece* parentPiece = nullptr;
    const SaveablePiece* mainPiece = nullptr;
    std::string subElementName;
    std::string overrideSubElementName;  ///< Never stored.
    std::string overrideName;
    int placeableID = NoID;
    int teleporterDestinationID = NoID;
    bool clockwise = false;
    int damageLevel = 0;
    bool alwaysSaveDamage = false;
    Ref<Placeable> placeable;
    Ref<PlaceableMetadata> metadata;  ///< For a part, that of its main piece.
    Color CustomColor = Color::Clear;
};

/// Records point at others of their list.
using SaveablePieces = std::vector<std::shared_ptr<SaveablePiece>>;

}  // namespace brambleton
