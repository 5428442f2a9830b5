#pragma once

#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

/// A sign that explains the controls, with or without the line about the book.
/// The game shows its controls in the cursor's hints and on the tablet's help screen, so no scene needs this sign.
class ControlDisplay : public UIGraphic {
public:
    void Describe(Fields& fields) override;
    void Show() override;

    bool ShowInventory = false;

private:
    Ref<Sprite> YButton;
    Ref<Sprite> InventoryText;
};

}  // namespace brambleton
