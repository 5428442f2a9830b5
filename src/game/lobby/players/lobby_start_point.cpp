/*
 * Switches off the animal waiting here if the main user's save does not have it unlocked.
 */
#include "game/lobby/players/lobby_start_point.h"

#include "engine/scene/objects/object.h"
#include "game/character/character.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

REGISTER_COMPONENT(LobbyStartPoint);

void LobbyStartPoint::Describe(Fields& fields) {
    fields.Required("AssociatedCharacter", AssociatedCharacter);
}

void LobbyStartPoint::OnStart() {
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    // The animal's enum value is its index in the saved array. This is looked up once, at the
    // start, so a later unlock does not switch the animal on here.
    if (save.CheckStatBoolArray(Stats::CharactersUnlocked, static_cast<int>(AssociatedCharacter))) return;
    const Ref<Character> character = GetObject().FindInChildren<Character>();
    if (character && !character->picked) character->Disable(false);
}

}  // namespace brambleton
