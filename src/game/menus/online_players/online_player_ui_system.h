#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class InventoryPage;
class Label;
class LobbyPlayer;
class OnlinePlayerUI;
class ReportUserDialog;

/// The book's page of the players in an online game, where they can be muted, kicked and reported.
class OnlinePlayerUISystem : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    int GetNumOnlinePlayerUIs() const;

    /// Asks whether this peer's players mean it.
    void GetReadyToConfirmKick(LobbyPlayer& player);

    bool CanReport() const { return reportUserDialog; }
    void DisplayReportDialog(LobbyPlayer& reporter, LobbyPlayer& reportedUser);
    void HideReportDialog();

private:
    void OnStart() override;

    void AddNewPlayer(LobbyPlayer& player);
    void RemovePlayer(int networkNumber);
    void ArrangeRows();
    void VoteToKickPlayer();
    void DonotKickPlayer();

    Template<OnlinePlayerUI> OnlinePlayerUITemplate;
    std::array<Ref<Object>, 4> SlotPositions;
    Ref<InventoryPage> inventoryPage;
    Ref<Object> playerListContainer;
    Ref<Object> prompt;
    Ref<Label> AreYouSureMessage;
    Ref<ReportUserDialog> reportUserDialog;

    std::array<Ref<OnlinePlayerUI>, 4> OnlinePlayerUis;  ///< By network number.
    Ref<LobbyPlayer> lobbyPlayerUpForKick;
};

}  // namespace brambleton
