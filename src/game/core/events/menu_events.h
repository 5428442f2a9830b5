#pragma once

#include <string>

#include "engine/system/math/color.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/levels/level_name.h"
#include "game/core/types/background_type.h"

/// Menus, options and the customising of levels. Player numbers are network numbers.
namespace brambleton {

enum class TabletRule;

/// A player opens or closes the rule book.
struct PlayerInGameRuleEvent {
    PlayerInGameRuleEvent(bool entered, int playerNumber, int targetPageNumber, bool soundEffect)
        : Entered(entered), PlayerNumber(playerNumber), TargetPageNumber(targetPageNumber), SoundEffect(soundEffect) {}
    PlayerInGameRuleEvent(bool entered, int playerNumber, bool soundEffect)
        : PlayerInGameRuleEvent(entered, playerNumber, 0, soundEffect) {}

    bool Entered;
    int PlayerNumber;
    int TargetPageNumber;
    bool SoundEffect;
};

/// The book of menu pages is shown or hidden.
struct NoteBookDisplayEvent {
    bool Opened = false;
};

struct InventoryPageDisplayEvent {
    int pageNumber = 0;
};

/// A click on nothing, which closes whatever has popped up.
struct PickCursorClickedBackgroundEvent {};

struct SpecialUIEvent {
    enum class SpecialUI { NOITEMSELECTED, SCOREBOARDDELAY, REFRESHSEARCH };

    SpecialUI SpecialUIType{};
};

struct UndergroundComputerOpenedEvent {};

struct LanguageChangeEvent {
    std::string LanguageString;
};

/// The rules or modifiers in effect have changed.
struct ModifiersChangedEvent {
    TabletRule rule{};  ///< `None` for a general change.
};

struct ClearChatEvent {};

struct SetpieceColorChangeEvent {
    Color NewColor;
};

struct SetCustomBackgroundEvent {
    BackgroundType NewBackground{};
};

struct SetCustomMusicEvent {
    LevelName NewLevelMusic{};
};

struct SetCustomAmbienceEvent {
    LevelName NewLevelAmbience{};
};

}  // namespace brambleton
