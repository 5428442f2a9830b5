#pragma once

#include <array>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/character/art/outfits/outfit_type.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class ArtMatcher;
class Character;
class Outfit;

/// The treehouse's lists of what each character can wear, for the outfit picker.
class OutfitManager : public Component, public IGameEventListener {
public:
    using OutfitsByType = std::array<std::vector<Ref<Outfit>>, NumOutfitTypes>;

    void handleEvent(const GameEvent& event) override;

    void RebuildDatabase();
    Routine RebuildDatabaseNextFrame();
    void ResetTempUnlocksForDefaultOutfits();

    /// Lets every animal in the scene show its default outfits, locked or not.
    static void ProcessForcedOutfits();

    OrderedMap<Ref<Character>, OutfitsByType> characterOutfitsUnlocked;
    OrderedMap<Ref<Character>, OutfitsByType> characterOutfitsAll;

private:
    void OnStart() override;

    std::vector<Ref<ArtMatcher>> characterArtMatchers;
};

}  // namespace brambleton
