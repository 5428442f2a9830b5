/*
 * Makes objects depend on the setting `RudErozevBuild`. The first two components read it once, at
 * the start, while the third acts on every update and does nothing when the setting is off.
 */
#include "game/platform/filters/rud_erozev_build_filters.h"

#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

REGISTER_COMPONENT(RudErozevBuildExcluder);
REGISTER_COMPONENT(RudErozevBuildIncluder);
REGISTER_COMPONENT(RudErozevBuildCharacterExcluder);

void RudErozevBuildExcluder::OnStart() {
    if (GameSettings::GetInstance().RudErozevBuild) GetObject().SetActive(false);
}

void RudErozevBuildIncluder::OnStart() {
    if (!GameSettings::GetInstance().RudErozevBuild) GetObject().SetActive(false);
}

void RudErozevBuildCharacterExcluder::OnUpdate() {
    if (!GameSettings::GetInstance().RudErozevBuild) return;
    const Ref<LobbyStartPoint> start = Find<LobbyStartPoint>();
    if (!start) return;

    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    // Repeated on each update, so an unlock that is gained meanwhile is taken back.
    save.GetStat(Stats::CharactersUnlocked).Set(ToInt(start->AssociatedCharacter), false);
    // The check of `Enabled` keeps `Disable` from being called again on a character that is
    // already off.
    if (Character* character = FindInChildren<Character>(); character && character->Enabled()) character->Disable(true);
}

}  // namespace brambleton
