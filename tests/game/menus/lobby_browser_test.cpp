/*
 * Feeds made-up search answers to the lobby browser page and checks which rows it lists, in what
 * order and with what text. Lobby builds a record in JSON, Search switches the matchmaker to
 * searching, delivers the records and ends the search, and RowIds reads back the rows of the
 * current result page. Deliver sends each record through the conversion for back end data, so a
 * malformed one is tested along the same path as a good one. Regions, the region filter and the
 * result page are shared state, set up before the page opens and put back by the destructor.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/render/screen.h"
#include "engine/ui/label.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/input/keyboard_input.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/book_fixture.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/relay_constants.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

class LobbyBrowserTest : public BookFixture {
protected:
    LobbyBrowserTest() {
        // A region filter is an index into this list: 0 is eu, 1 is us, and the -1 that the
        // destructor sets filters nothing.
        RelayConstants::availableRegions = {
            std::make_shared<AvailableRegion>(AvailableRegion{.id = "eu", .name = "Local", .shortName = "LO"}),
            std::make_shared<AvailableRegion>(AvailableRegion{.id = "us", .name = "Local", .shortName = "LO"})};
        PickableNetworkButton::currentResultPage = 0;
        PickableNetworkButton::networkMenuCurrentState = PickableNetworkButton::NetworkPageStates::FindMatch;
        Screen::SetSize({1280, 720});
        // noBackEnd is a member and therefore already in place when this opens the page and the
        // page starts its own search.
        Open("lobby_browser");
        TurnTo(0);
        page = &Page().GetObject();
        list = page->FindInChildren<SteamLobbySearchList>();
    }

    // These values are static or belong to a singleton and would otherwise reach the next test,
    // for example as a filter that hides its lobbies.
    ~LobbyBrowserTest() override {
        RelayConstants::availableRegions.clear();
        GameSettings::GetInstance().RegionFilterIndex = -1;
        PickableNetworkButton::BackToMainNetworkMenu();
    }

    /// Hands the list one lobby of a search answer, as the back end's record gives it.
    void Deliver(const nlohmann::json& record) {
        Matchmaker::LobbyListInfo entry =
            GamesparksMatchmakingLobby::CreateListEntryFromGSData(GSData::FromJson(record.dump()));
        entry.CombinedHealthSkill = entry.LobbyHealthNum;  // as the search scores a lobby whose skills say nothing
        list->AddFoundLobby(entry);
    }

    // The frame after SetSearching(true) lets the list see the search begin before any lobby
    // arrives. The rows are read once it has ended and 2.5 more seconds have passed.
    void Search(const std::vector<nlohmann::json>& records) {
        Matchmaker::Instance().SetSearching(true);
        RunFrames();
        for (const nlohmann::json& record : records) Deliver(record);
        Matchmaker::Instance().SetSearching(false);
        RunSeconds(2.5);
    }

    std::vector<std::string> RowIds() const {
        std::vector<std::string> ids;
        for (const Ref<PickableNetworkButton>& row : list->Rows()) ids.push_back(row->lobbyID);
        return ids;
    }

    // An open party lobby that has not started. Tests change single keys of it to make a lobby
    // full, already playing or broken.
    static nlohmann::json Lobby(const std::string& id, int players, int score, const std::string& region = "eu") {
        return {{"ownerID", id},       {"owner", "Host " + id}, {"numPlayers", players},
                {"matchProgress", 0},  {"lobbyScore", score},   {"unityRelayRegion", region},
                {"gameMode", "PARTY"}, {"limitType", "ROUNDS"}, {"limitAmount", 10},
                {"pointLimit", 2500},  {"lobbyTag", "Fun"},     {"rulePreset", "Standard"}};
    }

    std::string Text(const std::string& path) const { return page->FindChild(path)->Find<Label>()->Text(); }

    // The page's refresh button searches as the page opens, and this game has no back end to ask.
    ExpectedLog noBackEnd{"[Net] Problem enumerating lobby list: No back end", ExpectedLog::Need::Maybe};
    Ref<Object> page;
    Ref<SteamLobbySearchList> list;
};

TEST_F(LobbyBrowserTest, ListsTheLobbiesFoundOpenOnesFirstAndPagesThroughThem) {
    std::vector<nlohmann::json> found;
    // L0 to L6 have 1, 2, 3, 1, 2, 3 and 1 players and scores from 0 to 60. The next two lines
    // then fill L6 up to 4 players and put L2 in the middle of a match.
    for (int i = 0; i < 7; ++i) found.push_back(Lobby("L" + std::to_string(i), 1 + i % 3, i * 10));
    found[6]["numPlayers"] = 4;
    found[2]["matchProgress"] = 30;
    found.push_back(Lobby("L1", 2, 999));  // the same lobby again: its first entry stays
    Search(found);

    EXPECT_EQ(list->SortedLobbiesCount(), 7);
    EXPECT_EQ(list->NumResultPages(), 2);
    // Open lobbies come by falling score, five to a page. L6 has the best score of the seven but
    // is full, so it moves behind them. L1 keeps its score of 10 and its fourth place, where the
    // repeated entry with 999 would have put it first.
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"L5", "L4", "L3", "L1", "L0"}));
    EXPECT_EQ(Text("Sheet/Found"), "(" + Localization::Translate("Network/Public games found") + " 7)");
    const Ref<PickableNetworkButton> first = list->Rows().front();
    EXPECT_EQ(first->GetObject().FindChild("Top/Number")->Find<Label>()->Text(), "1.");
    // The first row is L5, which has 1 + 5 % 3 = 3 players.
    EXPECT_EQ(first->GetObject().FindChild("Top/Players")->Find<Label>()->Text(), "3/4");
    EXPECT_NEAR(first->GetObject().Position().y, page->FindChild("Sheet/Rows/Row0")->Position().y, 1e-3);
    Screenshot("lobby_browser_first_page");

    // Any controller's rotate keys turn the page, and not past either end.
    InputEvent left(1, InputKey::RotateLeft, true, true);
    list->ReceiveEvent(left);
    RunFrames(2);
    EXPECT_EQ(PickableNetworkButton::currentResultPage, 0);
    InputEvent right(1, InputKey::RotateRight, true, true);
    list->ReceiveEvent(right);
    RunFrames(2);
    EXPECT_EQ(PickableNetworkButton::currentResultPage, 1);
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"L6", "L2"})) << "the full lobby, then the one playing";
    // Page 1 is the last of two, so a second step to the right has to leave the index alone.
    list->ReceiveEvent(right);
    RunFrames(2);
    EXPECT_EQ(PickableNetworkButton::currentResultPage, 1);
    Screenshot("lobby_browser_last_page");

    list->ClearList();
    EXPECT_TRUE(list->Rows().empty());
}

TEST_F(LobbyBrowserTest, TheRegionFilterLeavesOutOtherRegionsAndRecordsThatNameNone) {
    GameSettings::GetInstance().RegionFilterIndex = 1;
    ExpectedLog unknown("Problem parsing server region for lobby", ExpectedLog::Need::Maybe);
    nlohmann::json own = Lobby("A", 1, 0, "us");
    own["rulePreset"] = "Hen's rules";  // a player's own preset, which no term names
    // Only A is in the filtered region. B is in the other one, C names none and D names one that
    // is not in the list, and their higher scores must not help them. The number found counts what
    // is left after the filter.
    Search({own, Lobby("B", 1, 50, "eu"), Lobby("C", 2, 10, ""), Lobby("D", 1, 5, "mars")});
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(list->Rows().front()->GetObject().FindChild("Under/Mode")->Find<Label>()->Text(), "Hen's rules");
    EXPECT_EQ(Text("Sheet/Found"), "(" + Localization::Translate("Network/Public games found") + " 1)");
}

TEST_F(LobbyBrowserTest, RecordsWithGarbageInAnyKeyListAsTheyCanWithoutACrash) {
    ExpectedLog warnings("Problem parsing", ExpectedLog::Need::Maybe);
    std::vector<nlohmann::json> found;
    // Wrong types, numbers out of range and a very long text. Some of them suit some keys, such as
    // "x" for a name, so a part of the records is still usable.
    const nlohmann::json garbage[] = {nullptr,
                                      "x",
                                      -7,
                                      1e300,
                                      true,
                                      nlohmann::json::array({1, "a"}),
                                      nlohmann::json::object({{"a", 1}}),
                                      std::string(5000, 'z')};
    // This lobby is never delivered. It supplies the names of the keys to spoil.
    const nlohmann::json keys = Lobby("K", 1, 0);
    int n = 0;
    // 12 keys with 8 values each make 96 records, each with one spoiled key. The running number
    // gives them different owner IDs, so that they are not dropped as repeats, except where
    // ownerID is itself the key being spoiled.
    for (const auto& [key, value] : keys.items()) {
        for (const nlohmann::json& bad : garbage) {
            nlohmann::json record = Lobby("G" + std::to_string(n++), 1, 0);
            record[key] = bad;
            found.push_back(record);
        }
    }
    Search(found);
    // How many survive is left open. Some have to be listed, and one page still holds no more than
    // five rows.
    EXPECT_GT(list->SortedLobbiesCount(), 0);
    EXPECT_LE(list->Rows().size(), 5u);
    for (const Ref<PickableNetworkButton>& row : list->Rows()) EXPECT_TRUE(row);
}

}  // namespace
}  // namespace brambleton
