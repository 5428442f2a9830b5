#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/system/containers.h"
#include "game/lobby/treehouse/usable_prop.h"
#include "game/menus/outfits/outfit_station.h"

namespace brambleton {

class OutfitController;
class OutfitManager;

/// The treehouse's wardrobe. An animal that uses it is held still beside it while its player picks outfits; with
/// nothing unlocked yet it shows itself closed and lets nobody in.
class OutfitChangeProp : public UsableProp, public IOutfitStation {
public:
    void Describe(Fields& fields) override;
    bool Use(LobbyPlayer* lobbyPlayer, InputKey key) override;
    void Release(bool unFreeze) override;

    InputKey OpeningKey() const override { return usedInputKey; }
    void ForgetOpeningKey() override { usedInputKey = InputKey::NoKey; }

    /// Whether the main user has unlocked any outfit at all.
    static bool OutfitsAvailable();

private:
    void OnStart() override;
    void OnUpdate() override;
    void ShowAvailability();

    Ref<brambleton::OutfitManager> outfitManager;  ///< Content calls it "OutfitManager".
    Template<OutfitController> outfitControllerTemplate;
    std::string audioString;
    std::string exitAudioString;
    Image SpriteAvailable;
    Image SpriteUnAvailable;

    /// One picker for each animal, made at its first visit and kept for the run.
    static inline OrderedMap<Ref<Character>, Ref<OutfitController>> OutfitControllers;
};

}  // namespace brambleton
