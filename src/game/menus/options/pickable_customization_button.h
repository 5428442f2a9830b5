#pragma once

#include "game/core/levels/level_name.h"
#include "game/core/types/background_type.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// Chooses the colour of new pieces, or the level's background, music or ambience. It only announces the choice.
class PickableCustomizationButton : public PickableButton {
public:
    enum class CustomizationType { BlockColors, Background, Music, Ambience };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void OnAccept(PickCursor& cursor) override;

private:
    void OnStart() override;
    void Refresh() override;

    CustomizationType customizationType = CustomizationType::BlockColors;
    bool Defaultcolor = false;  ///< Pieces start in this button's colour.
    BackgroundType CustomBackgroundToSet{};
    LevelName MusicFromLevel = LevelName::BLANKLEVEL;
};

}  // namespace brambleton
