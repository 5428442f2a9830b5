/*
 * Shows the whole display and then, unless ShowInventory is set, switches its two inventory parts
 * off.
 */
#include "game/menus/elements/control_display.h"

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(ControlDisplay);

void ControlDisplay::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("ShowInventory", ShowInventory);
    fields.Required("YButton", YButton);
    fields.Required("InventoryText", InventoryText);
}

void ControlDisplay::Show() {
    UIGraphic::Show();
    if (ShowInventory) return;
    // This follows the base class's Show so that the disabling has the last word.
    YButton->SetEnabled(false);
    InventoryText->SetEnabled(false);
}

}  // namespace brambleton
