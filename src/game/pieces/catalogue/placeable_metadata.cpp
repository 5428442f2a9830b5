/*
 * Finds the number under which a piece is entered in the catalogue. The lookup goes by the piece's
 * name, so a rename can change what it finds.
 */
#include "game/pieces/catalogue/placeable_metadata.h"

#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {

REGISTER_COMPONENT(PlaceableMetadata);

void PlaceableMetadata::Describe(Fields& fields) {
    fields.Optional("isLevelGeometry", isLevelGeometry);
    fields.Optional("attachmentPoints", attachmentPoints);
    fields.Optional("subElements", subElements);
}

Ref<Placeable> PlaceableMetadata::placeableRef() const {
    return Find<Placeable>();
}

int PlaceableMetadata::blockSerializeIndex() const {
    const Ref<Placeable> piece = placeableRef();
    if (!piece) return -1;
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    const int index = catalogue.GetIndexForPlaceable(piece->Name);
    // A variant with an entry of its own uses it; the first piece in `FilterOverride` is looked up
    // when that gives a negative index.
    if (index >= 0 || piece->FilterOverride.empty()) return index;
    return catalogue.GetIndexForPlaceable(piece->FilterOverride.front()->Name);
}

}  // namespace brambleton
