#pragma once

#include <optional>
#include <vector>

#include "engine/assets/template.h"
#include "engine/system/containers.h"
#include "game/pieces/placeable.h"

namespace brambleton {

class PlaceableMetadata;

/// The catalogue of pieces, from the data asset "PieceCatalogue". Messages and files name a piece by its index here.
/// Every piece that it answers with is a template.
class PlaceableMetadataList {
public:
    /// Each list begins with the base piece.
    using VariantMap = OrderedMap<Ref<Placeable>, std::vector<Ref<Placeable>>>;

    /// Never null: the game's catalogue, loaded on first use. Any other stands in for it while it exists.
    static PlaceableMetadataList* Instance();

    PlaceableMetadataList();
    ~PlaceableMetadataList();
    PlaceableMetadataList(const PlaceableMetadataList&) = delete;
    PlaceableMetadataList& operator=(const PlaceableMetadataList&) = delete;

    void Describe(Fields& fields);

    int AllBlockListLength() const { return Count(allBlockTemplates); }

    /// These three give null outside the list.
    Placeable* GetPlaceableByIndex(int index) const;
    Object* GetTemplateForPlaceableIndex(int index) const;
    Ref<PickableBlock> GetPickableByIndex(int index) const;

    /// -1 for an unknown name.
    int GetIndexForPlaceable(std::string_view name) const;
    const StringMap<int>& NameToIndexMap() const;

    const VariantMap& PlaceableVariants() const;

    /// Its place in its base piece's list, or -1.
    int FindVariantIndex(const Placeable& variant) const;
    /// The item of a variant of `basePiece`, the piece that a base item is taken from.
    Ref<PickableBlock> GetPickableForVariantIndex(Placeable* basePiece, int variantIndex) const;

    std::vector<Template<Placeable>> allBlockTemplates;
    std::vector<Template<Placeable>> extraBlocks;  ///< Variants: a base piece with something stuck to it.
    Template<PlaceableMetadata> teleporterTemplateMetadata;

private:
    static inline PlaceableMetadataList* instance = nullptr;

    PlaceableMetadataList* replaced;
    mutable std::optional<StringMap<int>> nameToIndex;
    mutable std::optional<VariantMap> variants;
};

}  // namespace brambleton
