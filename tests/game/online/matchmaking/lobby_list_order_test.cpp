/*
 * Checks how the lobbies found by a search are ordered, filtered by region and split into pages.
 * Each test writes its lobbies as a short table, which Found turns into the map that the sorter
 * takes, and Ids reduces the sorted result to names that compare in one line. The tests share no
 * state and need no scene.
 */
#include "game/online/matchmaking/browser/lobby_list_order.h"

#include <gtest/gtest.h>

#include "game/online/matchmaking/available_region.h"

namespace brambleton {
namespace {

using Info = Matchmaker::LobbyListInfo;

struct Lobby {
    std::string id;
    int players = 1;
    int progress = 0;
    int score = 0;
    std::string region;
};

LobbyListOrder::Found Found(const std::vector<Lobby>& lobbies) {
    LobbyListOrder::Found found;
    for (const Lobby& l : lobbies) {
        Info info;
        info.sLobbyID = l.id;
        info.Players = l.players;
        info.matchProgress = l.progress;
        info.CombinedHealthSkill = l.score;
        // An empty region leaves the pointer null, which is how the sorter sees a lobby of unknown
        // region.
        if (!l.region.empty())
            info.RelayServerRegion = std::make_shared<AvailableRegion>(AvailableRegion{.id = l.region});
        found[l.id] = info;
    }
    return found;
}

std::vector<std::string> Ids(const std::vector<Info>& sorted) {
    std::vector<std::string> ids;
    for (const Info& info : sorted) ids.push_back(info.sLobbyID);
    return ids;
}

TEST(LobbyListOrderTest, OpenLobbiesBestFirstThenFullThenRunningLeastAlongFirst) {
    const auto found = Found({
        {.id = "A", .score = 40},
        {.id = "run30", .progress = 30},
        {.id = "full", .players = 4, .score = 500},
        {.id = "top", .score = 90},
        {.id = "run-100", .progress = -100},
        {.id = "B", .score = 40},
        {.id = "run10", .players = 4, .progress = 10},
        {.id = "low", .players = 3, .score = -20},
    });
    // State outranks score: full has 500 points but follows low with -20, and run10 counts as
    // running although it has four players. Among running lobbies -100 is the least progress, so
    // run-100 leads.
    EXPECT_EQ(Ids(LobbyListOrder::Sort(found, nullptr)),
              (std::vector<std::string>{"top", "A", "B", "low", "full", "run-100", "run10", "run30"}));
}

TEST(LobbyListOrderTest, RegionFilterLeavesOutOtherAndUnknownRegions) {
    const auto found = Found({
        {.id = "eu", .region = "eu"},
        {.id = "us", .region = "us"},
        {.id = "unknown"},  // a record whose region no longer exists, or named none
        {.id = "eu2", .progress = 5, .region = "eu"},
    });
    const std::vector regions{std::make_shared<AvailableRegion>(AvailableRegion{.id = "us"}),
                              std::make_shared<AvailableRegion>(AvailableRegion{.id = "eu"})};
    EXPECT_EQ(LobbyListOrder::FilterRegion(-1, regions), nullptr);
    EXPECT_EQ(LobbyListOrder::FilterRegion(2, regions), nullptr) << "a list that has shrunk filters nothing";
    // The choice is an index into regions, so 1 is eu and 2 is one past the end.
    const auto europe = LobbyListOrder::FilterRegion(1, regions);
    ASSERT_NE(europe, nullptr);
    EXPECT_EQ(Ids(LobbyListOrder::Sort(found, europe.get())), (std::vector<std::string>{"eu", "eu2"}));
    EXPECT_EQ(LobbyListOrder::Sort(found, nullptr).size(), 4u);
    const AvailableRegion nameless{};
    EXPECT_TRUE(LobbyListOrder::Sort(found, &nameless).empty()) << "a region without id matches no lobby";
}

TEST(LobbyListOrderTest, PagesCountAtLeastOne) {
    // Pages round up, so 7 lobbies in rows of 3 need 3; no lobbies still make one page, and 0 rows
    // count as 1, giving 5.
    for (const auto& [count, rows, pages] : {std::tuple{7, 3, 3}, {6, 3, 2}, {1, 3, 1}, {0, 3, 1}, {5, 0, 5}}) {
        EXPECT_EQ(LobbyListOrder::PageCount(count, rows), pages) << count << " in rows of " << rows;
    }
}

}  // namespace
}  // namespace brambleton
