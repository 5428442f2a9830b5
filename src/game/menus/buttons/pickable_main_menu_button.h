/*
 * Declares a main menu button whose `job` selects what a press does and when the button shows.
 */
#pragma once

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// One of the simple jobs of the main menu's pages.
class PickableMainMenuButton : public PickableButton {
public:
    // The order matters: `Refresh` tests the range from ExitProgramMessage to ExitProgramNo, so
    // those three must stay adjacent.
    enum class MenuButtonJobs {
        StartGame,
        JoinOnline,
        Options,
        Credits,
        ExitProgram,
        ExitProgramMessage,
        ExitProgramYes,
        ExitProgramNo,
        VersionNumber,
        Twitter,
        Reddit,
        Store,
        SpecialMessage,
        ChallengeTimesWarning,
        Gamertag,
        BanMessage,
        Discord,
    };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    void Enable(bool onOff) override;

    static void QuitGame();

    MenuButtonJobs job = MenuButtonJobs::StartGame;

private:
    void Refresh() override;
    static void OpenSpecialMessage();

    // Shared by all these buttons, so that pressing one can reveal the others.
    static inline bool showExitgameMessage = false;
};

}  // namespace brambleton
