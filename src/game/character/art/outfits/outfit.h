#pragma once

#include <string>
#include <vector>

#include "engine/render/color_shift.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "game/character/art/outfits/outfit_type.h"
#include "game/core/events/game_event.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Sprite;

/// One thing that one animal can wear. It lies under that animal's `ArtMatcher`, which draws it.
class Outfit : public Component, public IGameEventListener {
public:
    using OutfitType = brambleton::OutfitType;
    static constexpr int NumOutfitTypes = brambleton::NumOutfitTypes;

    void Describe(Fields& fields) override;
    void Validate() const override;
    void handleEvent(const GameEvent& event) override;

    Animals AssociatedCharacter() const;

    /// Its bit in the animal's entry of the statistic "OutfitsUnlocked".
    int OutfitMaskNumber() const;

    bool IsChoosable() const { return ToInt(outfitType) < NumOutfitTypes; }
    bool IsAvailable() const { return Unlocked || TempUnlocked; }

    /// The outfit whose worn and unlock state this one shows: itself, unless it follows another.
    const Outfit& Leader() const { return followThisOutfit ? *followThisOutfit : *this; }

    /// The outfit on its own, for the picker: centred, and one unit along its longer side.
    Image UISprite() const;
    void ApplyHSVMaterialProperties(Sprite& renderer) const;

    /// A new sprite on top of `body`, which draws nothing until it is matched.
    Ref<Sprite> MakeSprite(const Sprite& body) const;

    /// Gives `worn` the outfit's picture for the frame that `body` shows, with that body's colour and place in the
    /// order.
    void Match(Sprite& worn, const Sprite& body, int frame);

    OutfitType outfitType = OutfitType::Accessory;
    bool on = false;
    bool Unlocked = false;      ///< By this device's main user, whoever wears it.
    bool TempUnlocked = false;  ///< May be shown all the same.
    bool hidesAnimalBody = false;
    bool ZombieEyesForSkinX = false;  ///< A zombie look that is made for the animal's skin.
    bool specialCharacterSoundFx = false;
    Ref<Outfit> followThisOutfit;
    Vec2 UISpriteOffset;
    float UISpriteScale = 1;

    /// Made by the `ArtMatcher` when the outfit is first worn.
    Ref<Sprite> outputSpriteRenderer;

private:
    void OnCreate() override;

    bool IsBehind(int frame) const;

    std::string part;  ///< See `OutfitPartFlag`.
    std::string art;   ///< A puppet on the animal's rig.
    bool BehindLayer = false;
    int LayerNumber = 1;                       ///< How far from the body it lies in the drawing order.
    std::vector<std::string> InvertFrontBack;  ///< The poses in which it changes sides.
    ColorShift shift;

    std::vector<std::string> poses;    ///< By frame; filled when it is first drawn.
    std::vector<Image> outputSprites;  ///< Likewise.
};

}  // namespace brambleton
