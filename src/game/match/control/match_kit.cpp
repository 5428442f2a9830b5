/*
 * Registers the kit as a component and ties its members to named fields, so that the templates and
 * display objects of a round come from content. GameControl instantiates characters, cursors,
 * surrogates and unlock boxes from it.
 */
#include "game/match/control/match_kit.h"

#include "game/character/character.h"
#include "game/cursors/cursor.h"
#include "game/hud/lives_display_controller.h"
#include "game/hud/mods_display_controller.h"
#include "game/match/control/debug_text_overlay.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/elements/pause_fade.h"
#include "game/net/network_surrogate.h"
#include "game/saves/unlocks/unlock_box.h"

namespace brambleton {

REGISTER_COMPONENT(MatchKit);

// The strings are separate from the C++ names, so renaming a member does not rename its field.
void MatchKit::Describe(Fields& fields) {
    fields.Required("CharacterTemplate", CharacterTemplate);
    fields.Required("CursorTemplate", CursorTemplate);
    fields.Required("NetSurrogateTemplate", NetSurrogateTemplate);
    fields.Required("InventoryBookTemplate", InventoryBookTemplate);
    fields.Optional("UnLockBoxTemplate", UnLockBoxTemplate);
    fields.Optional("modsDisplayControllerTemplate", modsDisplayControllerTemplate);
    fields.Required("pauseFade", pauseFade);
    fields.Optional("livesDisplayController", livesDisplayController);
    fields.Required("debugText", debugText);
}

}  // namespace brambleton
