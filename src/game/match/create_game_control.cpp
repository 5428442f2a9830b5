/*
 * Starts a round by spawning the controller for the chosen game mode. Only the host does so, and
 * clients get theirs through Net::Spawn. The templates are filled in by Describe, one for each
 * mode, and OnCreate picks by the mode's number.
 */
#include "game/match/create_game_control.h"

#include "engine/net/net.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/match/game_control.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/grid/graphpaper.h"
#include "game/stage/level.h"

namespace brambleton {

REGISTER_COMPONENT(CreateGameControl);

void CreateGameControl::Describe(Fields& fields) {
    fields.Required("MainCamera", MainCamera);
    fields.Required("UICamera", UICamera);
    // The fields follow the enum, so a mode's name there is also its field name.
    for (const auto& mode : EnumTable::Of<GameMode>().Entries()) {
        fields.Optional(mode.name, GameModeTemplates.at(mode.value));
    }
}

void CreateGameControl::OnCreate() {
    if (!Net::IsHost()) return;
    // A missing level or graph paper is only logged, and the controller is spawned all the same.
    if (!Scene::Find<Level>(Inactive::Include)) Log::Error("Missing level layout reference");
    if (!Scene::Find<Graphpaper>(Inactive::Include)) Log::Error("Missing graph paper reference");

    const GameMode mode = GameSettings::GetInstance().GameMode();
    // The range is checked before the template is looked up.
    if (!IsValidIndex(GameModeTemplates, ToInt(mode)) || !GameModeTemplates[ToInt(mode)]) {
        return Log::Error("No round controller template for the game mode {}", EnumName(mode));
    }
    Ref<GameControl> control = GameModeTemplates[ToInt(mode)].Instantiate();
    control->AssociatedScene = Scene::Name();
    Net::Spawn(control->GetObject());
}

}  // namespace brambleton
