#include "game/core/rules/rule_catalogue.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"

namespace brambleton {

namespace {

/// Hands whichever catalogue is in use down to the rules.
class RuleCatalogueProvider final : public IRuleCatalogue {
public:
    RuleCatalogueProvider() { Install(*this); }

    int Length() const override { return PlaceableMetadataList::Instance()->AllBlockListLength(); }
    Ref<Placeable> PieceAt(int index) const override {
        return PlaceableMetadataList::Instance()->GetPlaceableByIndex(index);
    }

    std::vector<Ref<Placeable>> FilterOverride(const Placeable& piece) const override {
        std::vector<Ref<Placeable>> bases;
        // Keeps the order, as the first entry is the one that the catalogue takes for a variant's
        // base.
        for (const Template<Placeable>& base : piece.FilterOverride) bases.push_back(base.Get());
        return bases;
    }

    Rarity BaseRarity(const Placeable& piece) const override { return piece.BaseRarity; }
    PieceCategory Category(const Placeable& piece) const override { return piece.Category; }
};

RuleCatalogueProvider provider;

}  // namespace

}  // namespace brambleton
