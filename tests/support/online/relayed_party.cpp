/*
 * Runs a party of peers whose session goes through a relay server in a process of its own.
 * `StartServer` has the host start the server roles and tells every peer their ports;
 * `ChooseSession` needs those ports to point the game at the service, find a region and learn the
 * relay's address. The remaining methods play rounds, and bring everyone back into a lobby in a
 * fixed order. Coroutines of the online code are run through `Await`, which turns their outcome
 * into a string.
 */
#include "support/online/relayed_party.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/matchmaking/transporter.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

// Turns the routine's end into text: empty for success, otherwise the exception's message. The
// string is shared because `Await` may give up and return while the routine is still running and
// has yet to write to it.
Routine Ended(Routine routine, std::shared_ptr<std::string> failure) {
    try {
        co_await std::move(routine);
        *failure = "";
    } catch (const std::exception& failed) {
        *failure = failed.what();
    }
}

std::string Milliseconds(double seconds) {
    // Rounds rather than cuts off, so 0.075 s gives "75" even if the product falls a hair below
    // 75.
    return std::to_string(static_cast<int>(std::lround(seconds * 1000)));
}

}  // namespace

// The base class gets a perfect link because the delay and loss are applied inside the relay
// process; giving them to both would count them twice.
RelayedParty::RelayedParty(int players, LinkQuality relayLink, uint64_t seed)
    : PartyRounds(players, LinkQuality::Perfect, seed), relayLink(relayLink) {}

std::string RelayedParty::Await(Routine routine) {
    auto failure = std::make_shared<std::string>("never ended");
    BRTOnlineConnector::Instance()->StartRoutine(Ended(std::move(routine), failure));
    // The starting text marks a routine that hasn't finished, so any other value, empty included,
    // ends the wait.
    if (!WaitForBackground([&] { return *failure != "never ended"; }, 60)) return "never ended";
    return *failure;
}

void RelayedParty::ChooseSession() {
    PartyRounds::ChooseSession();
    GameSettings& settings = GameSettings::GetInstance();
    const std::string service = "http://127.0.0.1:" + std::to_string(regionsPort);
    Preferences::SetText("relayRegionFiles", service + "/region-files");
    Preferences::SetText("relayRegionsHost", service);
    Preferences::SetInt("relayServicePort", regionsPort);
    Preferences::SetInt("relayServiceSsl", 0);
    // `Await` starts its routines on this connector, so it must exist before the first of them.
    if (!BRTOnlineConnector::Instance()) Object::Create("Online Connector")->Add<BRTOnlineConnector>();
    Transporter::Instance().Initialize();

    ASSERT_EQ(Await(RelayConstants::PopulateAvailableRegions()), "");
    ASSERT_EQ(Await(RegionPinger::PingAllRegions()), "");
    ASSERT_TRUE(settings.SelectedRegion);
    EXPECT_EQ(settings.SelectedRegion->id, "local");
    EXPECT_GE(settings.SelectedRegion->ping, 0);

    auto relay = std::make_shared<ServerConnectionData>();
    // The host asks for a free server, while the others look up the one that serves the host's
    // lobby code.
    if (peers.IsHost()) {
        ASSERT_EQ(Await(BRTOnlineConnector::Service().SendGetNextAvailableServer(relay)), "");
    } else {
        // The host's room reaches the region service a moment after it opens.
        ExpectedLog notYet("Status code 404", ExpectedLog::Need::Maybe);
        std::string failure;
        // Tries up to 20 times with half a second between, so the host has about ten seconds, plus
        // the time of the requests. Only the last failure is reported.
        for (int attempt = 0; attempt < 20; ++attempt) {
            failure = Await(BRTOnlineConnector::Service().SendGetServerForGame(LobbyCode, relay));
            if (failure.empty()) break;
            RunSeconds(0.5);
        }
        ASSERT_EQ(failure, "");
    }
    EXPECT_EQ(relay->ip, "127.0.0.1");
    EXPECT_EQ(relay->port, relayPort);
    // With cuttable lines a client connects to its own link, which passes its datagrams on to the
    // relay. The host always goes straight to the relay.
    ChooseRelayedSession(cuttableLines && !peers.IsHost() ? peers.Port() : relay->port);
}

void RelayedParty::StartServer() {
    // The relay holds datagrams for real milliseconds, which the game must count at the same speed.
    peers.PaceToTheWallClock();
    if (peers.IsHost()) {
        const std::vector<std::string> badLink = {
            "--relay-test-delay",  Milliseconds(relayLink.delay),
            "--relay-test-jitter", Milliseconds(relayLink.jitter),
            "--relay-test-loss",   std::to_string(static_cast<int>(std::lround(relayLink.loss * 100)))};
        if (relayApart) {
            roles = std::make_unique<RolesProcess>(Store::SQLite, std::vector<std::string>{}, Roles::BackEndAndRegions);
            // The second process is built from the first, so the back end and regions must already
            // have been started.
            relayAlone = std::make_unique<RolesProcess>(*roles, badLink, Roles::Relay);
        } else {
            roles = std::make_unique<RolesProcess>(Store::SQLite, badLink);
        }
        RelayProcess().WaitForRelay();
    }
    const std::vector<uint64_t> ports =
        peers.Share(roles ? RelayProcess().RegionsPort() * 65536ull + RelayProcess().RelayPort() : 0);
    regionsPort = static_cast<int>(ports[0] / 65536);
    relayPort = static_cast<int>(ports[0] % 65536);
    if (cuttableLines) peers.CarryClientsTo(relayPort);
}

void RelayedParty::PlayRoundsAndAgree(int rounds) {
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        PlayRound(round, Self() == round);
        // A fatal assertion leaves only the function it stands in, so the loop has to stop by
        // itself.
        if (HasFatalFailure()) return;
        ExpectAllAgree(fmt::format("after round {}", round));
    }
    peers.Meet();
}

bool RelayedParty::IsBackAtMainMenu() {
    return Scene::Name() == "MainMenu" && !LobbyManager::instance() && !Net::IsRunning();
}

void RelayedParty::SeatAgain() {
    OpenSession();
    if (HasFatalFailure()) return;
    // The peer's index starts at 0 and the animals at 1, so peer 0 takes the animal with value 1.
    const Animals animal = static_cast<Animals>(peers.Index() + 1);
    const std::vector<Player*> seated = PlayerManager::GetInstance().SeatedPlayers();
    // With nobody seated, the player joins by pad as at first. A player who kept the seat has no
    // need to join, so the code waits for the new lobby player and then sets its animal and status
    // directly.
    if (seated.empty()) {
        Join(*GameState::GetInstance().Controllers.back(), animal);
        return;
    }
    const Player& player = *seated.front();
    ASSERT_TRUE(WaitUntil([&] { return player.AssociatedLobbyPlayer() != nullptr; }));
    Ref<LobbyPlayer> lobbyPlayer = player.AssociatedLobbyPlayer();
    lobbyPlayer->DoCharacterPickedEvent(animal, true);
    lobbyPlayer->SetPlayerStatus(LobbyStatus::CHARACTER);
}

void RelayedParty::GatherAgain() {
    // One peer sits down per turn and all meet before the next, so they enter in the order of
    // their indices: with three players, peer 2 waits through two meetings first.
    for (int peer = 0; peer < players; ++peer) {
        if (peer == peers.Index()) SeatAgain();
        peers.Meet();
    }
    const auto seated = [this] {
        const std::vector<Ref<LobbyPlayer>> lobby = Session().GetLobbyPlayers();
        // The count is needed as well, because `all_of` also holds for an empty lobby.
        return static_cast<int>(lobby.size()) == players && std::ranges::all_of(lobby, [](const LobbyPlayer* player) {
                   return player->PlayerStatus() >= LobbyStatus::CHARACTER;
               });
    };
    // Not fatal, so a peer that waited in vain still comes to the last meeting instead of leaving
    // the others there alone.
    EXPECT_TRUE(WaitUntil(seated, 30)) << "not all are back in the lobby";
    peers.Meet();
}

}  // namespace brambleton
