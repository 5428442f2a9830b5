/*
 * Switches its object on or off once, at creation; a later change of mode is not followed.
 */
#include "game/stage/decoration/mode_scenery.h"

#include "engine/system/containers.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(ModeScenery);

void ModeScenery::Describe(Fields& fields) {
    fields.Required("modes", modes);
}

void ModeScenery::OnCreate() {
    GetObject().SetActive(Contains(modes, GameSettings::GetInstance().GameMode()));
}

}  // namespace brambleton
