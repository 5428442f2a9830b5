#include "game/menus/book/piece_pages.h"

#include "game/cursors/pickable_block.h"
#include "game/menus/book/crumble_block_damage_level_setter.h"
#include "game/menus/book/inventory_damage_buttons.h"
#include "game/menus/book/inventory_page.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/pieces/platforms/blocks/crumbling_block.h"

namespace brambleton {

REGISTER_COMPONENT(PiecePages);

void PiecePages::Describe(Fields& fields) {
    fields.Required("pageTemplate", pageTemplate);
    fields.Optional("firstPage", firstPage);
    fields.Optional("inLobby", inLobby);
    fields.Optional("columns", columns);
    fields.Optional("rows", rows);
    fields.Optional("firstCell", firstCell);
    fields.Optional("cellSize", cellSize);
    fields.Optional("largestItem", largestItem);
}

void PiecePages::OnCreate() {
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    std::vector<Placeable*> dealt;
    std::vector<Placeable*> neverDealt;
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        Placeable* piece = catalogue.GetPlaceableByIndex(index);
        (piece->isSetPiece || piece->BaseRarity == Rarity::NeverPick ? neverDealt : dealt).push_back(piece);
    }
    std::ranges::stable_sort(dealt, {}, &Placeable::Category);
    AddPages(dealt, false);
    if (!inLobby) AddPages(neverDealt, true);
}

void PiecePages::AddPages(std::span<Placeable* const> pieces, bool freePlayOnly) {
    for (int first = 0; first < Count(pieces); first += columns * rows) {
        // Asleep until it is filled, because a page takes stock as it is created.
        const Ref<InventoryPage> page = pageTemplate.Instantiate({.parent = &GetObject(), .active = false});
        page->pageType =
            std::min(static_cast<PageTypes>(ToInt(PageTypes::InventoryPage1) + pagesAdded), PageTypes::InventoryPage9);
        page->FreeplayOnly = freePlayOnly;
        page->GetObject().SetSiblingIndex(firstPage + pagesAdded++);

        for (int cell = 0; cell < columns * rows && first + cell < Count(pieces); ++cell) {
            const Ref<PickableBlock> item =
                Instantiate(*pieces[first + cell]->GetPickableBlock(), {.parent = &page->GetObject()});
            item->InLobby = inLobby;
            item->GetObject().SetLocalPosition(firstCell + cellSize * Vec2(cell % columns, -(cell / columns)));
            item->GetObject().SetLocalScale(Vec3(std::min(1.3f, largestItem * item->BlockProbabilityScale)));
            if (pieces[first + cell]->Find<CrumblingBlock>()) OfferDamageStages(*page, *item);
        }
        page->GetObject().SetActive(true);
    }
}

/// Lets the page's damage buttons choose how broken a crumbling piece is taken, and show it.
void PiecePages::OfferDamageStages(InventoryPage& page, PickableBlock& item) {
    const Ref<InventoryDamageButtons> buttons = page.Find<InventoryDamageButtons>();
    if (!buttons || item.ArtSprites.empty()) return;
    const Ref<CrumbleBlockDamageLevelSetter> setter = item.GetObject().Add<CrumbleBlockDamageLevelSetter>();
    setter->ShowFor(item, *item.ArtSprites.front());
    buttons->Add(*setter);
}

}  // namespace brambleton
