#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "game/input/input_receiver.h"
#include "game/online/matchmaking/browser/lobby_list_order.h"

namespace brambleton {

class InventoryBook;
class InventoryPage;
class PickableNetworkButton;

/// The page of the online menu that lists the lobbies a search found, one lobby per id: open ones first, then full
/// ones, then those playing. While a search runs it sorts again every second, and a row appears as soon as its
/// lobby's record is in; a row once shown stays as it is. The page turns with the online menu's page buttons and with
/// any controller's rotate keys.
class SteamLobbySearchList : public Component, public InputReceiver {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& e) override;

    /// The search's listing callback. A lobby already found keeps its first entry.
    void AddFoundLobby(const Matchmaker::LobbyListInfo& lobby);
    /// Takes every row down and forgets what was found.
    void ClearList();

    int SortedLobbiesCount() const { return int(SortedLobbies.size()); }
    int NumResultPages() const;
    int RowsPerPage() const { return int(ResultListPositions.size()); }

    const std::vector<Matchmaker::LobbyListInfo>& Sorted() const { return SortedLobbies; }
    const std::vector<Ref<PickableNetworkButton>>& Rows() const { return listButtons; }

private:
    static constexpr float RebuildInterval = 1;  ///< Seconds of game time.

    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    Routine Rebuild();
    void DestroyRows();
    void ShowPage();
    void ShowRow(const Matchmaker::LobbyListInfo& lobby, int place, int slot);

    Template<PickableNetworkButton> SearchResultTemplate;
    std::vector<Ref<Object>> ResultListPositions;
    Ref<PickableNetworkButton> RefreshButton;
    Ref<PickableNetworkButton> NextButton;
    Ref<PickableNetworkButton> BackButton;
    Ref<PickableNetworkButton> NumberPublicGamesFound;
    Ref<InventoryBook> inventoryBook;
    Ref<InventoryPage> inventoryPage;

    std::vector<Ref<PickableNetworkButton>> listButtons;
    std::vector<std::string> searchResults;
    LobbyListOrder::Found FoundLobbies;
    std::vector<Matchmaker::LobbyListInfo> SortedLobbies;
    int page = 0;
    bool searching = false;
    Routine coro;
    bool pageComplete = true;
};

}  // namespace brambleton
