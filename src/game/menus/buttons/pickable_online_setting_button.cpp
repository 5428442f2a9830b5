/*
 * Registers the button and describes its job and its two links to the player list after the base
 * class's fields; all three are optional, so content may omit them.
 */
#include "game/menus/buttons/pickable_online_setting_button.h"

#include "game/menus/online_players/online_player_ui.h"
#include "game/menus/online_players/online_player_ui_system.h"

namespace brambleton {

REGISTER_COMPONENT(PickableOnlineSettingButton);

void PickableOnlineSettingButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("relatedOnlinePlayerUI", relatedOnlinePlayerUI);
    fields.Optional("relatedOnlinePlayerUISystem", relatedOnlinePlayerUISystem);
}

}  // namespace brambleton
