/*
 * Answers lookups of pieces by index, by name and by variant from lists that a data asset fills.
 * The two lookup maps are built on the first question and then kept, so the lists must be complete
 * before that and must not change afterwards. FindVariantIndex gives a variant's place in its base
 * piece's list, and GetPickableForVariantIndex turns such a place back into an item. The catalogue
 * in use is shared through a static pointer, which constructing or destroying an object moves.
 */
#include "game/pieces/catalogue/placeable_metadata_list.h"

#include "engine/assets/data_asset.h"
#include "engine/system/log.h"
#include "game/pieces/catalogue/placeable_metadata.h"

namespace brambleton {

PlaceableMetadataList* PlaceableMetadataList::Instance() {
    // The constructor runs before LoadData is entered and sets `instance` itself, so nothing is
    // assigned here, and a call to Instance during the load gets this same object instead of
    // starting a second load.
    if (!instance) LoadData("PieceCatalogue", Fields::Of(*new PlaceableMetadataList));
    return instance;
}

PlaceableMetadataList::PlaceableMetadataList() : replaced(std::exchange(instance, this)) {}

// Catalogues must go in the reverse order of their creation. With A and then B made, destroying B
// puts A back in use.
PlaceableMetadataList::~PlaceableMetadataList() {
    instance = replaced;
}

void PlaceableMetadataList::Describe(Fields& fields) {
    fields.Repeated("piece", allBlockTemplates);
    fields.Repeated("variant", extraBlocks);
    fields.Optional("teleporterTemplateMetadata", teleporterTemplateMetadata);
}

Placeable* PlaceableMetadataList::GetPlaceableByIndex(int index) const {
    return IsValidIndex(allBlockTemplates, index) ? allBlockTemplates[index].Get().Get() : nullptr;
}

Object* PlaceableMetadataList::GetTemplateForPlaceableIndex(int index) const {
    const Placeable* piece = GetPlaceableByIndex(index);
    return piece ? &piece->GetObject() : nullptr;
}

Ref<PickableBlock> PlaceableMetadataList::GetPickableByIndex(int index) const {
    const Placeable* piece = GetPlaceableByIndex(index);
    return piece ? piece->GetPickableBlock() : nullptr;
}

int PlaceableMetadataList::GetIndexForPlaceable(std::string_view name) const {
    auto found = NameToIndexMap().find(name);
    return found == NameToIndexMap().end() ? -1 : found->second;
}

const StringMap<int>& PlaceableMetadataList::NameToIndexMap() const {
    if (nameToIndex) return *nameToIndex;
    nameToIndex.emplace();
    for (int index = 0; index < AllBlockListLength(); ++index) {
        const std::string& name = allBlockTemplates[index]->Name;
        // The first of two equal names keeps its place: for pieces A, B, A the map holds A at 0
        // and B at 1, and the third is logged.
        if (!nameToIndex->emplace(name, index).second) Log::Error("The catalogue has two pieces called \"{}\"", name);
    }
    return *nameToIndex;
}

const PlaceableMetadataList::VariantMap& PlaceableMetadataList::PlaceableVariants() const {
    if (variants) return *variants;
    variants.emplace();
    for (const Template<Placeable>& variant : extraBlocks) {
        if (variant->FilterOverride.empty()) continue;
        const Ref<Placeable> base = variant->FilterOverride.front().Get();
        std::vector<Ref<Placeable>>& list = (*variants)[base];
        // The base takes place 0 when its first variant turns up. If X and Y both have B at the
        // front of FilterOverride, the list is B, X, Y, and Y has index 2.
        if (list.empty()) list.push_back(base);
        list.push_back(variant.Get());
    }
    return *variants;
}

int PlaceableMetadataList::FindVariantIndex(const Placeable& variant) const {
    if (variant.FilterOverride.empty()) {
        Log::Error("FindVariantIndex: Supplied placeable has no filter overrides");
    } else if (const Ref<Placeable> base = variant.FilterOverride.front().Get(); !base) {
        Log::Error("FindVariantIndex: Base Placeable is null");
    } else if (const auto* list = PlaceableVariants().find(base)) {
        return IndexOf(*list, Ref<const Placeable>(&variant));
    } else {
        Log::Error("FindVariantIndex: Could not find placeable {} in variant list for {}", variant.Name, base->Name);
    }
    return -1;
}

// Variant index 0 gives the item of the base itself.
Ref<PickableBlock> PlaceableMetadataList::GetPickableForVariantIndex(Placeable* basePiece, int variantIndex) const {
    const Ref<Placeable> base = basePiece;
    if (const auto* list = PlaceableVariants().find(base); !list) {
        Log::Error("GetPickableForVariantIndex: Could not find placeable {} in list of blocks with variants",
                   base->Name);
    } else if (!IsValidIndex(*list, variantIndex)) {
        Log::Error("GetPickableForVariantIndex: Variant index {} seems invalid.", variantIndex);
    } else if (const Ref<Placeable>& variant = (*list)[variantIndex]) {
        return variant->GetPickableBlock();
    } else {
        Log::Error("GetPickableForVariantIndex: Null placeable found");
    }
    return nullptr;
}

}  // namespace brambleton
