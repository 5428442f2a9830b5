#pragma once

#include <string>

#include "game/core/types/animals.h"
#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class Label;

/// The victory banner, with the winner's name. Some languages word and place its lines by the animal.
class WinMessage : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    void SetWinnerNameSprite(const std::string& characterName, Animals animal, bool isWearingSkin);
    /// Each shadow sits a little right of and below its text.
    void SetWordPositions(Vec3 secondLinePosition, Vec3 namePosition);

    /// The terms of the two lines, by the current language.
    static std::string FirstLineTerm(std::string_view language, Animals animal, bool isWearingSkin);
    static std::string SecondLineTerm(std::string_view language, Animals animal);

private:
    Ref<Label> characterNameText;
    Ref<Label> characterNameTextShadow;
    Ref<Label> secondLineText;
    Ref<Label> secondLineTextShadow;
    Ref<Label> youreTheText;
    Ref<Label> youreTheTexShadow;
    Vec3 StandardPositionSecondLine{0};
    Vec3 OtherPositionSecondLine{0};
    Vec3 StandardPositionAnimal{0};
    Vec3 OtherPositionAnimal{0};
};

}  // namespace brambleton
