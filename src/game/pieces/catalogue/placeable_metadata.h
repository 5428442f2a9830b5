#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class MultipiecePart;
class Placeable;

/// What snapshots need in order to make a piece again.
class PlaceableMetadata : public Component {
public:
    void Describe(Fields& fields) override;

    /// The piece's catalogue index, for a variant that of its base, else -1. These two also work on a template.
    int blockSerializeIndex() const;
    Ref<Placeable> placeableRef() const;

    bool isLevelGeometry = false;
    std::vector<Ref<MultipiecePart>> attachmentPoints;  ///< The parts that other pieces can be children of.
    std::vector<Ref<MultipiecePart>> subElements;       ///< The parts that are saved, by name; by default all.
};

}  // namespace brambleton
