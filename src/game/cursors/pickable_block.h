#pragma once

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/menus/pickable.h"

namespace brambleton {

class Placeable;

/// The item that stands for a piece in the party box and the book.
class PickableBlock : public NetComponent, public IPickable {
public:
    /// The template of the item for this kind of piece, made from the piece's art.
    static Ref<PickableBlock> TemplateFor(const Placeable&) {
        Pending();
        return nullptr;
    }

    PickableBlock* ThisPickableBlock() override { return this; }
    NetId netIdValue() const override { return GetNetId(); }
    std::string Name() const override { return GetObject().Name(); }
    InventoryBook* GetInventoryBook() const override { return inventoryBook; }
    int PageNumber() const override { return pageNumber; }
    bool Paused() const override { return paused; }
    bool DeactivatedInBook() const override { return deactivatedInBook; }
    std::vector<Ref<Cursor>>& IHoveredCursors() override { return HoveredCursors; }
    void OnAccept(PickCursor&) override { Pending(); }
    void PlayHoverSound() override { Pending(); }
    std::string SFXEventName() const override {
        Pending();
        return {};
    }

    virtual bool Available() const {
        Pending();
        return true;
    }
    virtual void ActivateItem() { Pending(); }
    virtual void DeactivateItem() { Pending(); }

    Template<Placeable> placeableTemplate;
    std::vector<Ref<Cursor>> HoveredCursors;
    Ref<InventoryBook> inventoryBook;
    int pageNumber = 0;
    bool paused = false;
    bool deactivatedInBook = false;
};

}  // namespace brambleton
