/*
 * Turns the lobbies a search found into the browser's list: FilterRegion resolves the setting to a
 * region, Sort filters and orders by it, and PageCount divides the result into pages.
 */
#include "game/online/matchmaking/browser/lobby_list_order.h"

#include <algorithm>

#include "game/online/matchmaking/available_region.h"

namespace brambleton::LobbyListOrder {
namespace {

constexpr int FullLobby = 4;  ///< Players.

bool InRegion(const Matchmaker::LobbyListInfo& lobby, const AvailableRegion& filter) {
    // An empty id matches nothing, not even a filter whose own id is empty.
    return lobby.RelayServerRegion && !lobby.RelayServerRegion->id.empty() && lobby.RelayServerRegion->id == filter.id;
}

}  // namespace

std::shared_ptr<AvailableRegion> FilterRegion(int regionFilterIndex,
                                              const std::vector<std::shared_ptr<AvailableRegion>>& regions) {
    if (regionFilterIndex < 0 || regionFilterIndex >= int(regions.size())) return nullptr;
    return regions[regionFilterIndex];
}

std::vector<Matchmaker::LobbyListInfo> Sort(const Found& found, const AvailableRegion* filter) {
    std::vector<Matchmaker::LobbyListInfo> open, full, running;
    for (const auto& [id, lobby] : found) {
        if (filter && !InRegion(lobby, *filter)) continue;
        // Progress is tested first, so a full lobby that is already playing is listed with the
        // running ones.
        if (lobby.matchProgress != 0) {
            running.push_back(lobby);
        } else if (lobby.Players == FullLobby) {
            full.push_back(lobby);
        } else {
            open.push_back(lobby);
        }
    }
    std::ranges::stable_sort(open, std::greater{}, &Matchmaker::LobbyListInfo::CombinedHealthSkill);
    std::ranges::stable_sort(running, std::less{}, &Matchmaker::LobbyListInfo::matchProgress);
    open.insert(open.end(), full.begin(), full.end());
    open.insert(open.end(), running.begin(), running.end());
    return open;
}

int PageCount(int sortedCount, int rowsPerPage) {
    // Rounds up: with 5 rows, 10 lobbies give 9 / 5 + 1 = 2 pages and 11 give 3. The max avoids a
    // division by zero.
    return (sortedCount - 1) / std::max(rowsPerPage, 1) + 1;
}

}  // namespace brambleton::LobbyListOrder
