#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class InventoryPage;
class PickableBlock;
class Placeable;

/// Puts pages for every piece of the catalogue among its object's children, so that a new piece needs no page.
class PiecePages : public Component {
public:
    /// Before the book gathers its pages.
    static constexpr int HookPriority = -1;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    void AddPages(std::span<Placeable* const> pieces, bool freePlayOnly);
    static void OfferDamageStages(InventoryPage& page, PickableBlock& item);

    Template<InventoryPage> pageTemplate;
    int firstPage = 0;     ///< The place among the children.
    bool inLobby = false;  ///< The items are the rules' switches.
    int columns = 1;
    int rows = 1;
    Vec2 firstCell;  ///< The centre of the top left one, on the page.
    float cellSize = 1;
    float largestItem = 1;

    int pagesAdded = 0;
};

}  // namespace brambleton
