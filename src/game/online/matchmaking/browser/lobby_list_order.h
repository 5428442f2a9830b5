#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/system/containers.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {

struct AvailableRegion;

/// The order in which the lobby browser lists what its searches found.
namespace LobbyListOrder {

using Found = OrderedMap<std::string, Matchmaker::LobbyListInfo>;

/// The region that the filter setting names among the known regions, or null for none: -1, or an index past the
/// list, lists every region.
std::shared_ptr<AvailableRegion> FilterRegion(int regionFilterIndex,
                                              const std::vector<std::shared_ptr<AvailableRegion>>& regions);

/// Lobbies waiting in their treehouse, healthiest and best matched first; then full ones; then those playing, the
/// least far along first. Equal lobbies keep the order in which they were found. With a filter, a lobby of another
/// region, or of none that is known, is left out.
std::vector<Matchmaker::LobbyListInfo> Sort(const Found& found, const AvailableRegion* filter);

/// An empty list still has one page.
int PageCount(int sortedCount, int rowsPerPage);

}  // namespace LobbyListOrder

}  // namespace brambleton
