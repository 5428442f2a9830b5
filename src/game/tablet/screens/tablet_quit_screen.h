#pragma once

#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class TabletButton;
class TabletDisableGroup;
class TabletTextLabel;

/// Offers to go back to the treehouse, back to the main menu, or out of the game, as fits the place. Once an action is
/// chosen every further click is ignored.
class TabletQuitScreen : public TabletScreen {
public:
    enum class DisplayMode { MainMenu, Treehouse, InGameHost, InGameClient };

    void Describe(Fields& fields) override;

    void Initialize(DisplayMode mode);

    void OnClickReturnToTreehouse(PickCursor* cursor);
    void OnClickReturnToMainMenu(PickCursor* cursor);
    void OnClickQuitToDesktop(PickCursor* cursor);
    void OnClickCancel(PickCursor* cursor) { OnClickBurger(cursor); }

    /// Fades every player back to the treehouse.
    static void ReturnToLobby();
    static void QuitGame();

    bool Triggered() const { return triggered; }

private:
    void OnUpdate() override;
    void Trigger();

    Ref<TabletButton> quitMobileButton;
    Ref<TabletButton> mainMenuQuitButton;
    Ref<TabletButton> backToTreehouseButton;
    Ref<TabletButton> quitToDesktopButton;
    bool showingChallengeTimesWarning = false;  ///< As the screen is made: hidden until a time waits.
    Ref<TabletTextLabel> challengeTimesWarning;
    Ref<TabletTextLabel> quitConfirmation;
    Ref<TabletDisableGroup> buttonDisableGroup;
    bool triggered = false;
};

}  // namespace brambleton
