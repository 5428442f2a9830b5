#pragma once

#include <string>
#include <vector>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/character/art/outfits/outfit_type.h"

namespace brambleton {

class Animator;
class Label;
class Outfit;
class Sprite;

/// One row of the outfit picker: the outfit of one type that is chosen, arrows to either side, and where it is in
/// the list.
class OutfitRowController : public Component {
public:
    void Describe(Fields& fields) override;

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void Select(bool selected);
    void Right();
    void Left();
    void setText(const std::string& amount);

    /// Nothing without an outfit. A skin shows no picture, since the animal itself is the picture.
    void setOutfitImage(const Outfit* outfit);

    /// What stands for no outfit.
    void setOutfitImage(const Image& sprite, Color color, float scale);

    Ref<Sprite> OutfitImage;
    Ref<Sprite> leftArrow;
    Ref<Sprite> RightArrow;
    Ref<Label> amountText;
    std::vector<Ref<Label>> captions;  ///< Shown and hidden with the row.
    OutfitType outfitType = OutfitType::Accessory;

private:
    void OnCreate() override;
    void OnStart() override;

    void SetShown(bool shown);

    Ref<Animator> animator;
};

}  // namespace brambleton
