#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;
class LobbyPlayer;
class PickCursor;
class TabletButton;
class TabletConnectionQualityBars;
class TabletOnlinePlayersScreen;
class TabletTextLabel;

/// One player's row of the online players screen: the name in the player's colour, the connection, whether it hosts,
/// and the buttons that mute, report and kick. It holds the player weakly, as the player may leave at any moment.
class TabletOnlinePlayer : public Component {
public:
    /// This platform shows no player profiles.
    static constexpr bool PlatformCanShowProfiles = false;

    void Describe(Fields& fields) override;

    void Initialize(LobbyPlayer& player);

    /// Who may kick whom here: shows, hides, enables and labels the kick button.
    void RefreshKickButton();
    void SetVoteKickCount(int amount, int votesRequired);

    void OnClickReport(PickCursor* cursor);
    void OnClickMute(PickCursor* cursor);
    void OnClickKick(PickCursor* cursor);
    void OnClickPlayerName(PickCursor*) {}

    void OnPlayerReported();

    /// Negative, zero or positive as this row sorts before, with or after the other.
    int CompareTo(const TabletOnlinePlayer& other) const { return sortingRank - other.sortingRank; }

    Ref<TabletConnectionQualityBars> connectionQualityBars;
    Ref<LobbyPlayer> lobbyPlayer;
    int networkNumber = 0;  ///< As it was when the row was set up, so that the row can be found after the player left.
    std::string shownName;
    int kickCount = 0;
    bool waitingForLocalNumber = false;
    int sortingRank = 0;

private:
    void OnUpdate() override;

    void OnPlayerInitialized();
    void ShowName();
    void UpdateIcons();
    void ShowReady();
    bool MayReport() const;
    TabletOnlinePlayersScreen* Screen() const;

    Ref<Label> playerNameText;
    Ref<Object> BRTNetIcon;
    Ref<Object> PSNVerifiedIcon;
    Ref<TabletButton> reportButton;
    Ref<TabletButton> muteButton;
    Ref<TabletButton> voteKickButton;
    Ref<TabletButton> playerNameButton;
    Ref<TabletTextLabel> muteButtonLabel;
    Ref<TabletTextLabel> kickButtonLabel;
    Ref<TabletTextLabel> voteKickCountText;
    Ref<TabletTextLabel> hostIndicatorText;
    Ref<Object> secondaryPlayerSpacer;
    Ref<Object> mainContainer;
    Ref<Object> connectingMessageContainer;
    bool playerInitialized = false;
};

}  // namespace brambleton
