// A client through the relay claims the host's machine for its players, and an empty seat for its first: the host's
// tablet still lists the two machines apart and still offers to kick the client's.

#include <fmt/format.h>

#include "engine/net/session/net_client.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/protocol.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/tablet/players/tablet_online_player.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "online_players_fixture.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

class MachinesOnTheTablet : public OnlinePlayersTest {
protected:
    MachinesOnTheTablet() : OnlinePlayersTest(2) {}
};

TEST_F(MachinesOnTheTablet, AClientThatClaimsTheHostsMachineOrAnEmptySeatIsStillListedApartAndKickable) {
    GoThroughARelay();
    EnterInTurn();
    for (int peer : {1, 0}) {
        if (peers.Index() == peer) JoinWithPad(Animals::NONE);
        peers.Meet();
    }
    ASSERT_TRUE(WaitUntil([] { return Session().PlayerTracker->NumPlayers() == 4; }));
    ASSERT_TRUE(WaitUntil([] { return ShownRows().size() == 4 && !Row(3).waitingForLocalNumber; }, 20));
    RunSeconds(1);
    const std::vector<int> apart = {1, 4, 2, 3};
    ASSERT_EQ(ShownRows(), apart);

    std::vector<std::unique_ptr<ExpectedLog>> refusals;
    if (peers.IsHost()) {
        for (int player : {2, 3}) {
            refusals.push_back(std::make_unique<ExpectedLog>(
                fmt::format("Player {} may not call its machine 0: its connection's number is 1", player)));
        }
        refusals.push_back(std::make_unique<ExpectedLog>("Player 2 may not sit in seat 0"));
    }
    peers.Meet();
    if (!peers.IsHost()) {
        const uint32_t setMachine = Wire::Hash("LobbyPlayer:Cmd:CmdSetNodeID");
        const uint32_t setSeat = Wire::Hash("LobbyPlayer:Cmd:CmdSetPlayerNumber");
        for (int player : {2, 3}) {
            const NetId id = Session().GetLobbyPlayer(player)->GetNetId();
            NetSession::Client()->Send(EncodeFrame(FrameId::Command, setMachine, id, uint16_t{0}));
        }
        NetSession::Client()->Send(EncodeFrame(FrameId::Command, setSeat, Session().GetLobbyPlayer(2)->GetNetId(), 0));
    }
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal->Count() > 0; }); }));
    RunSeconds(1.5);
    if (peers.IsHost()) {
        // The list as the next player to come or go, or the next scene's screen, would show it.
        PlayersScreen().MarkSlotsDirty();
        Row(2).Initialize(*Session().GetLobbyPlayer(2));
        RunSeconds(0.5);
        EXPECT_EQ(ShownRows(), apart) << "the client's players stand with their own machine";
        EXPECT_TRUE(Usable(RowPart(2, "Main/Kick"))) << "the client's first player can still be kicked";
        Screenshot("tablet_online_players_claimed_machine");
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
