/*
 * Declares a row that remembers its player, its system and the last vote count, so that a change
 * in the number of rows can redraw the count without a new message.
 */
#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class ConnectionQualityBars;
class Label;
class LobbyPlayer;
class OnlinePlayerUISystem;
class PickableButton;
class PickCursor;

/// One player's row on the page of online players.
class OnlinePlayerUI : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Setup(LobbyPlayer& player, OnlinePlayerUISystem& system);
    // Keeps the count and changes only the total, as when a row comes or goes.
    void SetVotesRequired(int n) { SetVoteKickCount(kickCount, n); }
    void SetVoteKickCount(int amount, int n);

    Ref<LobbyPlayer> lobbyPlayer;

private:
    void OnLateUpdate() override;

    void KickPlayer();
    void ToggleMutePlayer();
    void ShowReportDialogForPlayer(PickCursor& reporter);

    // Null until Setup, which must come before any button is used.
    Ref<OnlinePlayerUISystem> systemController;
    Ref<PickableButton> PlayerName;
    Ref<PickableButton> MuteButton;
    Ref<PickableButton> KickButton;
    Ref<PickableButton> ReportButton;
    Ref<ConnectionQualityBars> ConnectionBars;
    Ref<Label> KickCountText;
    int kickCount = 0;
};

}  // namespace brambleton
