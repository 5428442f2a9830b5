/*
 * Builds, for each character's art in the scene, one list of its choosable outfits and one of
 * those the player may pick. A cheat unlock or a loaded host lobby starts a rebuild on the next
 * frame, which replaces both lists.
 */
#include "game/character/art/outfits/outfit_manager.h"

#include "engine/scene/scene.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/events/save_events.h"

namespace brambleton {

REGISTER_COMPONENT(OutfitManager);

void OutfitManager::OnStart() {
    GameEventManager::ChangeListener<CheatUnlockEvent, NetworkHostLobbyLoadedEvent>(this, true);
}

void OutfitManager::handleEvent(const GameEvent& event) {
    if (event.Is<CheatUnlockEvent>()) ResetTempUnlocksForDefaultOutfits();
    StartRoutine(RebuildDatabaseNextFrame());
}

Routine OutfitManager::RebuildDatabaseNextFrame() {
    // The delay lets the outfits' own handlers of the same event set Unlocked before it is read.
    // Two events in one frame rebuild twice, each time from cleared lists.
    co_await NextFrame();
    RebuildDatabase();
}

void OutfitManager::RebuildDatabase() {
    characterOutfitsUnlocked.clear();
    characterOutfitsAll.clear();
    characterArtMatchers = Scene::FindAll<ArtMatcher>();
    ProcessForcedOutfits();

    for (const ArtMatcher* art : characterArtMatchers) {
        OutfitsByType& all = characterOutfitsAll[art->character];
        OutfitsByType& unlocked = characterOutfitsUnlocked[art->character];
        for (const Ref<Outfit>& outfit : art->outfits) {
            // The arrays have only NumOutfitTypes places, so a Zombie or FollowOutfit type would
            // index past their end.
            if (!outfit->IsChoosable()) continue;
            const int type = ToInt(outfit->outfitType);
            all[type].push_back(outfit);
            // TempUnlocked is not enough to be listed as unlocked; a locked outfit gets in only as
            // the default of its type.
            if (outfit->Unlocked || art->GetDefaultForcedOutfit(outfit->outfitType) == outfit)
                unlocked[type].push_back(outfit);
        }
    }
}

void OutfitManager::ResetTempUnlocksForDefaultOutfits() {
    for (const ArtMatcher* art : characterArtMatchers) {
        // The list dates from the last rebuild, and an ArtMatcher may have gone since.
        if (!art) continue;
        for (Outfit* outfit : art->defaultOutfits) outfit->TempUnlocked = false;
    }
}

void OutfitManager::ProcessForcedOutfits() {
    for (const ArtMatcher* art : Scene::FindAll<ArtMatcher>()) {
        for (Outfit* outfit : art->defaultOutfits) {
            if (outfit->IsChoosable() && !outfit->Unlocked) outfit->TempUnlocked = true;
        }
    }
}

}  // namespace brambleton
