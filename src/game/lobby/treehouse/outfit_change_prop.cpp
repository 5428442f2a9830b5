/*
 * Runs the wardrobe: its sprite and its willingness to be used both hang on whether the main
 * user's save has an unlocked outfit. A successful Use first claims the prop through UsableProp,
 * then finds or makes the animal's picker, points it at this visit and shows it. Release hands the
 * prop back through the base class and adds the exit sound.
 */
#include "game/lobby/treehouse/outfit_change_prop.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/object.h"
#include "game/character/character.h"
#include "game/menus/outfits/outfit_controller.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"

namespace brambleton {

REGISTER_COMPONENT(OutfitChangeProp);

void OutfitChangeProp::Describe(Fields& fields) {
    UsableProp::Describe(fields);
    fields.Optional("OutfitManager", outfitManager);
    fields.Required("outfitControllerTemplate", outfitControllerTemplate);
    fields.Optional("audioString", audioString);
    fields.Optional("exitAudioString", exitAudioString);
    fields.Required("SpriteAvailable", SpriteAvailable);
    fields.Required("SpriteUnAvailable", SpriteUnAvailable);
}

bool OutfitChangeProp::OutfitsAvailable() {
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    const StatCountArray* outfits = &save.GetStat(Stats::OutfitsUnlocked);
    // One count above zero is enough: {0, 0, 1} gives true, while {0, 0} or an empty list gives
    // false.
    return outfits && std::ranges::any_of(outfits->values, [](int count) { return count > 0; });
}

void OutfitChangeProp::OnStart() {
    ShowAvailability();
}

void OutfitChangeProp::OnUpdate() {
    ShowAvailability();
    // With nothing unlocked the hover tint is left out, so a closed wardrobe does not light up
    // when an animal stands at it.
    if (OutfitsAvailable()) Tint();
}

void OutfitChangeProp::ShowAvailability() {
    if (spriteRenderer) spriteRenderer->image = OutfitsAvailable() ? SpriteAvailable : SpriteUnAvailable;
}

bool OutfitChangeProp::Use(LobbyPlayer* lobbyPlayer, InputKey key) {
    // The outfit check comes first because UsableProp::Use already freezes the animal and marks
    // the prop as used. Once that call succeeds characterUsing is set, so it can be dereferenced
    // below.
    if (!OutfitsAvailable() || !UsableProp::Use(lobbyPlayer, key)) return false;
    Character& character = *characterUsing;

    Ref<OutfitController>* known = OutfitControllers.find(characterUsing);
    Ref<OutfitController> picker = known ? *known : nullptr;
    if (!picker) {
        picker = outfitControllerTemplate.Instantiate();
        OutfitControllers[characterUsing] = picker;
    }
    // A picker outlives the visit that made it, and the map is shared by every wardrobe, so these
    // fields are written again each time, for a reused picker too.
    picker->outfitManager = outfitManager;
    picker->outfitChangeProp = this;
    picker->player = lobbyPlayer;
    picker->characterUsing = characterUsing;

    const Vec3 at = GetObject().Position();
    character.GetObject().SetPosition(Vec3(at.x, at.y, 0));
    // The animal has to be moved first, since the picker takes its place from the animal's new
    // position.
    picker->GetObject().SetPosition(character.GetObject().Position());
    picker->SetUseController(ControllerOf(*lobbyPlayer));
    picker->Show();
    if (!audioString.empty()) Audio::Post(audioString, GetObject());
    return true;
}

void OutfitChangeProp::Release(bool unFreeze) {
    UsableProp::Release(unFreeze);
    if (!exitAudioString.empty()) Audio::Post(exitAudioString, GetObject());
}

}  // namespace brambleton
