#pragma once

#include <functional>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class CanvasGroup;
class GameSparksQuery;
class Object;
class TabletButton;
class TabletDisableGroup;
class TabletTextLabel;
class UiImage;

/// The online buttons of the main menu home: it shows on them, every frame, whether the back end can be reached, and
/// puts a ban notice in their place when the main user is banned. It also runs the main user's check before online
/// play opens.
class TabletMainMenuOnlineIndicator : public Component, public IGameEventListener {
public:
    using Response = std::function<void(bool)>;
    using BeforeChecks = std::function<void()>;
    using AfterChecks = std::function<void(bool)>;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Shows the spinners as told; the groups are enabled with the buttons.
    void SetPlayOnlineButtonState(bool spinnerActive, bool buttonActive);
    void ResetForcedSet() { recheckingPermissions = false; }
    /// While set, the state no longer follows the back end.
    void SetRechecking(bool value) { recheckingPermissions = value; }
    bool Rechecking() const { return recheckingPermissions; }
    bool BanMessageEnabled() const { return banMessageEnabled; }

    /// Checks the main user and, once that passes, calls `onResponse` with true; a banned user hears false, and a back
    /// end that is down answers nothing.
    void OnClickPlayOnlineButton(Response onResponse);

    /// The main user's check. Unforced, it answers at once from the session as it stands, and only a connected
    /// session answers `onResponse`. Forced, it waits on `runner` until the session has connected or given up.
    static void EnsureMainUserOnlinePermissionsValid(Response onResponse, BeforeChecks before, AfterChecks after,
                                                     Component& runner, bool force);

    void EnableBanMessage();
    /// Negative hours stand for a ban for good.
    void ShowBan(int hoursToGo, const std::string& banReason);
    void HideBan();

    /// Asks the back end why and for how long the main user is banned, and hands the answer to `show` while `owner`
    /// lives: -1 hours for a ban for good. A failed answer is logged and shows nothing.
    static void RequestBanInfo(Component& owner, std::function<void(int hoursToGo, const std::string& reason)> show);
    /// The time left of a temporary ban in days and hours, where a ban about to end reads as one hour.
    static std::string BanTimeText(int hoursToGo);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void MirrorSession();
    void FollowCursorsWithBanNotice();
    static Routine WaitForGameSparks(Response onResponse);

    std::vector<Ref<TabletDisableGroup>> playOnlineDisableGroups;
    std::vector<Ref<TabletButton>> playOnlineButtons;
    std::vector<Ref<UiImage>> playOnlineSpinners;
    Ref<CanvasGroup> banMessageCanvasGroup;
    Ref<Object> banTextContainer;
    Ref<UiImage> banTipSpinner;
    Ref<TabletTextLabel> bannedMessage;
    Ref<TabletTextLabel> banTipText;
    Ref<TabletTextLabel> banTipPermanentText;
    Ref<TabletTextLabel> banReasonText;
    bool banMessageEnabled = false;
    bool recheckingPermissions = false;
};

}  // namespace brambleton
