#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/character/art/outfits/outfit_manager.h"
#include "game/character/art/outfits/outfit_type.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Character;
class Controller;
class IOutfitStation;
class LobbyPlayer;
class Outfit;
class OutfitRowController;
class Sprite;

/// The wardrobe's picker beside a character: a row for each type of outfit, each turning through what the player has
/// unlocked for that animal. Every step dresses the character at once and shows it to everyone; leaving the picker
/// stores the choice with the lobby player.
///
/// Up goes to the row of the next type and down to the one before, so lay the rows out from `Accessory` at the bottom
/// to `Skin` at the top.
class OutfitController : public Component, public InputReceiver {
public:
    void Describe(Fields& fields) override;

    Controller* UseController() const { return useController; }
    void SetUseController(Controller* controller);

    void Show();
    void Hide();

    /// With `unFreeze` the character can move again; otherwise it is left held, in the menu.
    virtual void Release(bool unFreeze);

    void ReceiveEvent(InputEvent& event) override;

    using OutfitList = std::vector<Ref<Outfit>>;
    const OutfitList* GetUnlockedOutfitListForCharacter(Character& character, OutfitType type) const;
    const OutfitList* GetAllOutfitListForCharacter(Character& character, OutfitType type) const;
    Ref<Outfit> GetOutfitForCharacter(Character& character, OutfitType type, int index) const;

    /// Wears the outfit at `whichOutfit` in the list and takes off the others; -1 takes off all.
    static void SetOutfitsOnOff(int whichOutfit, const OutfitList* list);

    int SelectedRow() const { return row; }
    int Column(OutfitType type) const { return column[ToInt(type)]; }

    std::vector<Ref<OutfitRowController>> outfitRowControllers;  ///< The row at position i shows type i.
    Ref<IOutfitStation> outfitChangeProp;
    Ref<LobbyPlayer> player;
    Ref<Character> characterUsing;
    Ref<OutfitManager> outfitManager;

private:
    void OnUpdate() override;

    void ReadWornOutfits();
    void ChooseStartingRow();
    void Recount();
    void updateImages();
    void StepRight(OutfitRowController& rowController);
    void StepLeft(OutfitRowController& rowController);
    void StepRow(int direction);
    void Close(InputEvent& event, bool unFreeze);
    bool HasForcedDefault(OutfitType type) const;
    bool TypeHasNoOutfits(int index) const;
    OutfitType TypeOfRow(int index) const;

    Ref<Controller> useController;
    int row = 1;
    std::array<int, NumOutfitTypes> column{};  ///< 0 for none, k for the k-th unlocked outfit.
    std::array<int, NumOutfitTypes> numOutfits{};
    int numRows = 4;
    Image nullSprite;
    Color nullSpriteColor = Color::White;
    float nullSpriteScale = 1;
    Ref<Sprite> backgroundSprite;
};

}  // namespace brambleton
