#pragma once

#include "engine/assets/call.h"
#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

class Label;
class Tablet;
class TabletDisableGroup;
class TabletLoadedLevelScreen;
class TabletToggleImage;

/// The tablet's home in the treehouse: it names the game mode, opens the mode dialog, and holds the host's lock on it.
class TabletTreehouseMenuHome : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Initialize();
    void UpdateModeText(GameMode mode);
    void UpdateButtonValue();
    void HotseatChanged();
    void OnGameModeLockValueChanged();
    void OnClickMode(PickCursor* cursor);
    void ChangeListener(bool adding);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<Label> modeText;
    Ref<TabletToggleImage> gameModeLock;
    Ref<TabletDisableGroup> gameModeWidgetDisableGroup;
    Ref<Tablet> tablet;
    bool lastUsingHotseat = false;
};

/// The tablet's home in a running level: the pause menu.
class TabletPauseMenuHome : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<TabletLoadedLevelScreen> loadedLevelScreen;
    Ref<TabletButton> loadedLevelButton;
    Ref<TabletButton> saveShareButton;
    Ref<TabletButton> modifiersButton;
};

/// Four buttons that let the host play the loaded level again in another mode. Each `EnablePlayButtons` lets one
/// through.
class TabletPlayButtonController : public Component {
public:
    void Describe(Fields& fields) override;

    /// At most one lobby slot is filled.
    static bool PlayingAlone();

    void EnablePlayButtons();
    void DisablePlayButtons();
    void OnClickPlayInParty(PickCursor*) { PlayIn(GameMode::PARTY, true); }
    void OnClickPlayInCreative(PickCursor*) { PlayIn(GameMode::CREATIVE, true); }
    void OnClickPlayInFreePlay(PickCursor*) { PlayIn(GameMode::FREEPLAY, false); }
    void OnClickPlayInChallenge(PickCursor*) { PlayIn(GameMode::CHALLENGE, false); }

private:
    void PlayIn(GameMode mode, bool needsCompany);

    Ref<TabletButton> modePartyButton;
    Ref<TabletButton> modeCreativeButton;
    Ref<TabletButton> modeFreeplayButton;
    Ref<TabletButton> modeChallengeButton;
    std::vector<Call> ReloadInNewModeCallback;
    bool pressedReloadInNewMode = false;
};

}  // namespace brambleton
