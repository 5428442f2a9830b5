#pragma once

#include "game/core/rules/settings/online_modes.h"
#include "game/core/types/lobby_visibility.h"
#include "game/tablet/screens/tablet_settings_screen.h"

namespace brambleton {

class TabletButton;
class TabletDisableGroup;
class TabletFreezeLobbyGroup;
class TabletTextLabel;

/// The settings of the online lobby: its tag and privacy, which only the host changes and every peer reads, and its
/// code, which anyone may reveal and copy.
class TabletLobbyOptionsScreen : public TabletSettingsScreen {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// On the host: keeps the value, writes it into the lobby record and tells every peer.
    void SetLobbyPrivacy(LobbyVisibility visibility);
    void SetLobbyTag(LobbyTags tag);

    void UpdateButtonValue(TabletRule rule) override;
    void UpdateAllSettingsButtons() override;

    void OnClickShowToggle(PickCursor* cursor);
    void OnClickCopyLobbyCode(PickCursor* cursor);
    /// There are no friends to invite on this platform.
    void OnClickInviteFriends(PickCursor*) {}

    void OnTransitionInBegin() override;

    LobbyVisibility ShownVisibility() const { return shownVisibility; }
    LobbyTags ShownTag() const { return shownTag; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<TabletTextLabel> lobbyTagValueText;
    Ref<TabletTextLabel> lobbyPrivacyValueText;
    Ref<TabletTextLabel> lobbyCodeText;
    Ref<TabletTextLabel> hostDisabledCrossplayText;
    Ref<TabletButton> inviteFriendsButton;
    Ref<TabletDisableGroup> lobbyOptionsGroup;
    Ref<TabletFreezeLobbyGroup> freezeLobbyGroup;
    bool lobbyCodeShown = false;
    LobbyVisibility shownVisibility = LobbyVisibility::PUBLIC;
    LobbyTags shownTag = LobbyTags::Fun;
};

}  // namespace brambleton
