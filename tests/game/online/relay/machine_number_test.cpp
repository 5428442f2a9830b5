// Two processes through our relay: each machine's players carry the number that the relay gave it, and a client
// cannot claim another.

#include <fmt/format.h>

#include "engine/net/session/net_client.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/protocol.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

class MachineNumbers : public SessionTest {
protected:
    MachineNumbers() : SessionTest(2) {
        if (peers.IsHost()) roles = std::make_unique<RolesProcess>(Store::SQLite);
        // The host's servers must be up before this exchange, which carries the relay's port. The
        // client has no roles and puts in 0; both read the first entry, the host's.
        relayPort = static_cast<int>(peers.Share(roles ? static_cast<uint64_t>(roles->RelayPort()) : 0)[0]);
    }

    void ChooseSession() override {
        SessionTest::ChooseSession();
        ChooseRelayedSession(relayPort);
    }

    static uint16_t MachineOf(int player) { return Session().GetLobbyPlayer(player)->playerNodeID; }

    std::unique_ptr<RolesProcess> roles;
    int relayPort = 0;
};

TEST_F(MachineNumbers, APlayerTakesItsMachinesNumberFromTheRelayEvenLateAndNoOther) {
    Ref<LobbyPlayer> own;
    if (peers.IsHost()) {
        OpenSession();
        own = JoinWithPad(Animals::HORSE);
    }
    // The client waits here until the host's player has joined, so that the host's is player 1 and
    // the client's player 2 throughout.
    peers.Meet();
    std::optional<OnlineOptions::MatchInfo> named;
    if (!peers.IsHost()) {
        OpenSession();
        // As if the relay's answer that names this machine had been lost, and came again only later.
        named = std::exchange(GameSettings::GetInstance().matchInfo, std::nullopt);
        // OpenSession must have filled matchInfo by now, or there would be no number to hold back.
        // It is emptied before the join, so that the player comes in without one.
        ASSERT_TRUE(named);
        own = JoinWithPad(Animals::FOX);
    }
    ASSERT_TRUE(WaitUntil([] { return Session().GetLobbyPlayers().size() == 2; }, 20));
    RunSeconds(1);
    // 0 is the host's true number, but also what a player shows while its number is unknown.
    EXPECT_EQ(MachineOf(1), 0);
    EXPECT_EQ(MachineOf(2), 0) << "nobody knows the client's number yet";
    peers.Meet();
    if (named) GameSettings::GetInstance().matchInfo = named;
    EXPECT_TRUE(WaitUntil([] { return MachineOf(2) == 1; })) << "the relay numbers its first client 1";
    peers.Meet();

    // The host's number, and one that the relay gave nobody.
    const std::vector<uint16_t> claims = {0, 2};
    std::vector<std::unique_ptr<ExpectedLog>> refusals;
    if (peers.IsHost()) {
        // The expectations must stand before the next meeting lets the client send, and the vector
        // keeps them alive to the end of the test.
        for (uint16_t claim : claims) {
            refusals.push_back(std::make_unique<ExpectedLog>(
                fmt::format("Player 2 may not call its machine {}: its connection's number is 1", claim)));
        }
    }
    peers.Meet();
    if (!peers.IsHost()) {
        const uint32_t setNumber = Wire::Hash("LobbyPlayer:Cmd:CmdSetNodeID");
        for (uint16_t claim : claims) {
            // The frame is put together by hand from the command's hash, so the claim goes out
            // without passing through the client's own LobbyPlayer.
            NetSession::Client()->Send(EncodeFrame(FrameId::Command, setNumber, own->GetNetId(), claim));
        }
    }
    // On the client refusals is empty and the condition holds at once; only the host really waits.
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal->Count() > 0; }); }));
    RunSeconds(1);
    EXPECT_EQ(MachineOf(1), 0);
    EXPECT_EQ(MachineOf(2), 1);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
