/*
 * Collects the lobbies a search reports, keyed by id, and builds one page of rows from them in a
 * routine. The update starts that routine when the shared page number changes or a search begins,
 * and then steps it. Each pass filters and sorts all lobbies, refreshes the count and adds the
 * rows that can be shown, until the page is complete and the search is over. Controller keys turn
 * the page through the same buttons that a cursor would press.
 */
#include "game/menus/lobby_browser/steam_lobby_search_list.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/input/mouse.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/relay_constants.h"

namespace brambleton {

REGISTER_COMPONENT(SteamLobbySearchList);

void SteamLobbySearchList::Describe(Fields& fields) {
    fields.Required("SearchResultTemplate", SearchResultTemplate);
    fields.Required("ResultListPositions", ResultListPositions);
    fields.Optional("RefreshButton", RefreshButton);
    fields.Required("NextButton", NextButton);
    fields.Required("BackButton", BackButton);
    fields.Required("NumberPublicGamesFound", NumberPublicGamesFound);
    fields.Optional("inventoryBook", inventoryBook);
    fields.Optional("inventoryPage", inventoryPage);
}

void SteamLobbySearchList::OnStart() {
    FoundLobbies.clear();
    Controller::AddGlobalReceiver(this);
}

void SteamLobbySearchList::OnDestroy() {
    Controller::RemoveGlobalReceiver(this);
}

void SteamLobbySearchList::AddFoundLobby(const Matchmaker::LobbyListInfo& lobby) {
    if (!FoundLobbies.contains(lobby.sLobbyID)) FoundLobbies[lobby.sLobbyID] = lobby;
}

void SteamLobbySearchList::ClearList() {
    DestroyRows();
    FoundLobbies.clear();
}

// The list of shown ids is cleared along with the rows, or the next pass would take those lobbies
// for shown and skip them. The found lobbies stay, so a page can be rebuilt without a new search.
void SteamLobbySearchList::DestroyRows() {
    for (const Ref<PickableNetworkButton>& row : listButtons) {
        if (row) row->GetObject().Destroy();
    }
    listButtons.clear();
    searchResults.clear();
}

int SteamLobbySearchList::NumResultPages() const {
    return LobbyListOrder::PageCount(SortedLobbiesCount(), int(ResultListPositions.size()));
}

void SteamLobbySearchList::OnUpdate() {
    // The page number lives in the button class, so a turn is noticed by comparison. It starts a
    // rebuild even when no search is running, because the rows of the old page must go.
    if (page != PickableNetworkButton::currentResultPage) {
        page = PickableNetworkButton::currentResultPage;
        // This must be set before the routine runs, since its loop ends once the flag is false. It
        // also keeps the branch below from starting another routine at every update of a search.
        searching = true;
        coro = Rebuild();
    } else if (!searching && Matchmaker::Instance().Searching()) {
        searching = true;
        coro = Rebuild();
    }
    if (coro && !coro.Step()) coro = {};
}

Routine SteamLobbySearchList::Rebuild() {
    DestroyRows();
    Matchmaker& matchmaker = Matchmaker::Instance();
    while (searching) {
        const auto filter = LobbyListOrder::FilterRegion(GameSettings::GetInstance().RegionFilterIndex,
                                                         RelayConstants::AVAILABLE_REGIONS());
        SortedLobbies = LobbyListOrder::Sort(FoundLobbies, filter.get());
        NumberPublicGamesFound->buttonText->SetText("(" + Localization::Translate("Network/Public games found") + " " +
                                                    std::to_string(SortedLobbies.size()) + ")");
        ShowPage();
        if (!SortedLobbies.empty() && matchmaker.LoadingSearchIndicator) matchmaker.LoadingSearchIndicator = false;
        // This relies on the flag that ShowPage has just set. A page turned to after the search
        // has ended still gets one pass, and more while a lobby's info is outstanding.
        if (pageComplete && !matchmaker.Searching()) searching = false;
        if (FoundLobbies.empty() && !GameState::OnlineDebugMode) {
            for (const Ref<PickableNetworkButton>& row : std::exchange(listButtons, {})) {
                if (row) row->GetObject().Destroy();
            }
        }
        co_await Seconds(RebuildInterval);
    }
}

void SteamLobbySearchList::ShowPage() {
    const int rows = int(ResultListPositions.size());
    pageComplete = true;
    // With 6 rows, page 1 covers indices 6 to 11, and index 7 becomes place 8 in slot 1. A last
    // page with fewer lobbies stops at the end of the list.
    for (int i = page * rows; i < int(SortedLobbies.size()) && i < (page + 1) * rows; ++i) {
        const Matchmaker::LobbyListInfo& lobby = SortedLobbies[i];
        if (!lobby.InfoReceived) {
            // The slot stays empty for now, and the incomplete page keeps the routine going so
            // that a later pass can fill it.
            pageComplete = false;
            continue;
        }
        // Passes repeat over the same page, so without this test each would add a second row for
        // the same lobby.
        if (std::ranges::find(searchResults, lobby.sLobbyID) != searchResults.end()) continue;
        searchResults.push_back(lobby.sLobbyID);
        ShowRow(lobby, i + 1, i - page * rows);
    }
}

void SteamLobbySearchList::ShowRow(const Matchmaker::LobbyListInfo& lobby, int place, int slot) {
    // The row is created inactive so that its lobby, parent and page are set before it is
    // activated.
    const Ref<PickableNetworkButton> row = SearchResultTemplate.Instantiate({.active = false});
    row->SetSearchResultInfo(lobby, place);
    row->GetObject().SetParent(&GetObject(), Keep::LocalPose);
    if (inventoryPage) row->PutOnPage(inventoryBook.Get(), inventoryPage->PageNumber());
    row->GetObject().SetActive(true);
    if (const Ref<Object>& position = ResultListPositions[slot]) row->GetObject().SetPosition(position->Position());
    listButtons.push_back(row);
}

void SteamLobbySearchList::ReceiveEvent(InputEvent& e) {
    if (e.PlayerBitMask == 0) return;
    // A keyboard event that comes while the wheel is turning does not turn the page.
    if (e.Sender && e.Sender->IsKeyboard() && Mouse::Wheel() != 0) return;
    // With 3 pages, the left key works on pages 1 and 2 and the right key on pages 0 and 1.
    if (e.IsPress(InputKey::RotateLeft) && PickableNetworkButton::currentResultPage >= 1) {
        BackButton->AcceptWithoutCursor();
    } else if (e.IsPress(InputKey::RotateRight) && PickableNetworkButton::currentResultPage < NumResultPages() - 1) {
        NextButton->AcceptWithoutCursor();
    }
}

}  // namespace brambleton
