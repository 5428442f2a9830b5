#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/menus/pickable.h"

namespace brambleton {

/// The base of every menu button that a pick cursor can press.
class PickableButton : public Component, public IPickable {
public:
    PickableBlock* ThisPickableBlock() override { return nullptr; }
    NetId netIdValue() const override { return 0; }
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

    bool IsButtonAllowed() const {
        Pending();
        return true;
    }
    bool CursorInsideMaskedArea(Vec3 /*point*/) const {
        Pending();
        return true;
    }

    std::vector<Ref<Cursor>> HoveredCursors;
    Ref<InventoryBook> inventoryBook;
    int pageNumber = 0;
    bool paused = false;
    bool deactivatedInBook = false;
};

}  // namespace brambleton
