#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/text/enum_names.h"
#include "game/core/state/game_state.h"
#include "game/match/versus/versus_control.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "support/expected_log.h"
#include "support/online/relayed_party.h"
#include "support/shown_messages.h"

// Four processes, a host and three clients with one player each, play party rounds online: they find each other
// through our region service, the clients by the lobby's code, and meet in a room of our relay, which holds every
// datagram that it passes on for 150 ms, give or take 50, and loses one in ten. Each match is a few rounds on a level
// drawn at random, after which the host takes everyone back to the treehouse and into the next. After every round all
// peers in the match must hold the same pieces and scores.
//
// Each that plays matches plays three rounds; BAD_LINK_ROUNDS=N plays N (at least three where a client is cut off or
// the relay dies), and BAD_LINK_SEED=N draws other levels and other luck (docs/performance.md).

namespace brambleton {
namespace {

constexpr int Players = 4;
constexpr int RoundsPerLevel = 2;

/// A number from the environment, for longer runs by hand.
int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::max(1, std::atoi(text)) : fallback;
}

/// The scenes of the game's own levels.
std::vector<std::string> Levels() {
    std::vector<std::string> scenes;
    for (LevelName level : EnumValues<LevelName>()) {
        if (level < LevelName::RANDOM) scenes.push_back(GameState::GetLevelSceneName(level));
    }
    return scenes;
}

/// The banner of short messages that the game's start-up leaves behind, which says why a session ended.
void ShowUserMessages() {
    if (!Templates::Exists("test/bad_link_messages")) {
        Templates::Define("test/bad_link_messages", R"(<object name="User Messages">
                                <UserMessageManager MessageHolderTemplate="menus/message_holder"/></object>)");
    }
    Template<>("test/bad_link_messages").Instantiate();
}

class FourThroughABadRelay : public RelayedParty {
protected:
    FourThroughABadRelay()
        : RelayedParty(Players, LinkQuality::Bad, Setting("BAD_LINK_SEED", 1)), draw(Setting("BAD_LINK_SEED", 1)) {}

    /// The host stops the relay, which then says what its bad network lost, each time that it ran to a stop.
    ~FourThroughABadRelay() override {
        if (!roles) return;
        RelayProcess().Server().Stop();
        std::istringstream log(RelayProcess().Server().ServerLog());
        for (std::string line; std::getline(log, line);) {
            if (line.find(" datagrams that it was to pass on") != std::string::npos) std::cout << line << "\n";
        }
    }

    /// The same on every peer.
    std::string DrawLevel() { return draw.Pick(levels); }

    /// Into the next level drawn, from the treehouse or, the first time, from the main menu.
    void OpenNextLevel(bool first) {
        const std::string level = DrawLevel();
        played.push_back(level);
        SCOPED_TRACE(level);
        if (first) {
            StartMatch(GameMode::PARTY, 1, level);
        } else {
            // The cover that the game's start-up leaves behind goes with a session that ended.
            if (!LoadingInterstitialSplash::Instance()) Template<>("menus/loading_cover").Instantiate();
            Launch(GameMode::PARTY, level);
        }
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 90)) << "no first round in " << level;
    }

    /// One round to the goal or into the pit, by luck, and the agreement after it, which must take in pieces that
    /// the players placed: most placements fit, so the level holds at least one for each round played in it. A peer
    /// that is `away` only waits for the others to agree.
    void PlayAndAgree(int round, bool away = false, int present = Players) {
        if (!away) PlayRound(round, luck.Value() < 0.5f);
        if (HasFatalFailure()) return;
        const std::string when = fmt::format("after round {} in {}", round, played.back());
        ExpectAllAgree(when, !away, present);
        if (!away) {
            EXPECT_GE(PlayersPieces(), round) << "pieces that the players placed " << when;
        }
    }

    /// Matches of a few rounds each on levels drawn at random, from the round `first` of the run to its `last`. The
    /// first match opens from the main menu, or else from the treehouse.
    void PlayOnRandomLevels(int first, int last, bool fromTheMenu) {
        for (int round = first; round <= last; ++round) {
            const int inLevel = (round - first) % RoundsPerLevel + 1;
            if (inLevel == 1) {
                if (round > first) ReturnToLobby();
                OpenNextLevel(round == first && fromTheMenu);
                if (HasFatalFailure()) return;
            }
            SCOPED_TRACE(fmt::format("round {}, {} of {}", round, inLevel, played.back()));
            PlayAndAgree(inLevel);
            if (HasFatalFailure()) return;
        }
        peers.Meet();
    }

    /// What the host prints at the end of a run.
    void PrintFigures(const std::string& run, int rounds, std::chrono::steady_clock::time_point start) const {
        if (!peers.IsHost()) return;
        const NetTraffic& traffic = Net::Traffic();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << fmt::format(
            "{}: {} rounds on {} in {:.0f} s; the host sent {} packets ({:.0f} kB) and took in {} ({:.0f} kB)\n", run,
            rounds, fmt::join(played, ", "), seconds, traffic.packetsSent, traffic.bytesSent / 1000.0,
            traffic.packetsReceived, traffic.bytesReceived / 1000.0);
    }

    std::vector<std::string> levels = Levels();
    RandomSource draw;
    std::vector<std::string> played;
};

TEST_F(FourThroughABadRelay, FourPeersAgreeOnPiecesAndScoresAfterEveryRoundOnRandomLevels) {
    const int rounds = Setting("BAD_LINK_ROUNDS", 3);
    const auto start = std::chrono::steady_clock::now();
    StartServer();
    PlayOnRandomLevels(1, rounds, true);
    PrintFigures("through the relay", rounds, start);
    peers.Meet();
}

/// The fourth player's machine loses its line to the relay as the second round's placing begins. The host drops the
/// client and plays the round on with the other two; the cut-off game goes back to the menu and says why. Once it
/// has its line back it joins again by the code, as soon as the lobby takes players again, in the treehouse after the
/// match, and all four play the next match. A running match takes no one new.
TEST_F(FourThroughABadRelay, AClientCutOffInMidMatchRejoinsByTheCodeAndAllFourAgreeAgain) {
    const int rounds = std::max(3, Setting("BAD_LINK_ROUNDS", 3));
    const auto start = std::chrono::steady_clock::now();
    ThroughCuttableLines();
    StartServer();
    const bool cutOff = peers.Index() == Players - 1;
    if (cutOff) ShowUserMessages();
    Ref<ShownMessages> shown = Object::Create("Shown messages")->Add<ShownMessages>();
    OpenNextLevel(true);
    ASSERT_FALSE(HasFatalFailure());
    PlayAndAgree(1);
    ASSERT_FALSE(HasFatalFailure());

    // The others hear of it from their own ends as the host sees the client go.
    ExpectedLog clientGone("Client disconnected", ExpectedLog::Need::Maybe);
    if (cutOff) {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
        peers.Unplug();
        // Its end of the session gives up on the host, or on the relay, whichever it misses first.
        ExpectedLog relaySilent("Relay transport: the relay has stopped answering", ExpectedLog::Need::Maybe);
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 60));
        EXPECT_TRUE(shown->Has(Localization::Translate("Network/Disconnected"))) << fmt::format("{}", shown->texts);
        RunSeconds(1.5);
        Screenshot("bad_link_cut_off_client");
        peers.Plug();
    }
    PlayAndAgree(2, cutOff, Players - 1);
    ASSERT_FALSE(HasFatalFailure());
    if (!cutOff) {
        EXPECT_FALSE(Session().PlayerTracker->GetGamePlayer(Players)) << "the cut-off player is out of the match";
        if (peers.IsHost()) {
            EXPECT_EQ(Session().CountClients(), Players - 2);
        }
    }
    peers.Meet();

    // Back in the treehouse the lobby takes players again, and the cut-off game comes back to the same slot.
    if (!cutOff) ReturnToLobby();
    peers.Meet();
    if (cutOff) SeatAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([] { return Session().PlayerTracker->NumPlayers() == Players; }, 60)) << "no rejoin";
    peers.Meet();
    EXPECT_EQ(Session().GetLobbyPlayer(Players)->IsLocalPlayer(), cutOff);

    PlayOnRandomLevels(3, rounds, false);
    PrintFigures("one client cut off and back", rounds, start);
    peers.Meet();
}

/// The relay dies as the second round's placing begins, and every peer goes back to the menu saying so. The relay runs
/// in a process of its own, and the back end and the region service stay up in another through it all, as in a
/// deployment whose relays are machines apart. The relay comes back on its port over the same database, the region
/// service names it again, and the four meet through it again by the code and play on.
TEST_F(FourThroughABadRelay, AfterTheRelayComesBackTheFourMeetThroughItAgainAndPlayOn) {
    const int rounds = std::max(3, Setting("BAD_LINK_ROUNDS", 3));
    const auto start = std::chrono::steady_clock::now();
    WithARelayApart();
    StartServer();
    Ref<ShownMessages> shown = Object::Create("Shown messages")->Add<ShownMessages>();
    OpenNextLevel(true);
    ASSERT_FALSE(HasFatalFailure());
    PlayAndAgree(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    peers.Meet();

    {
        const std::string relayGone = Localization::Translate("Network/Disconnected");
        const std::string hostGone = "The connection to the game was lost.";
        ExpectedLog clientGone("Client disconnected", ExpectedLog::Need::Maybe);
        if (peers.IsHost()) RelayProcess().Server().Kill();
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 60));
        EXPECT_TRUE(shown->Has(hostGone) || shown->Has(relayGone)) << fmt::format("{}", shown->texts);
        peers.Meet();
    }
    if (peers.IsHost()) {
        EXPECT_TRUE(roles->Server().Running()) << "the back end and the region service went with the relay";
        RelayProcess().Server().Start();
        RelayProcess().WaitForRelay();
    }
    peers.Meet();

    GatherAgain();
    ASSERT_FALSE(HasFatalFailure());
    PlayOnRandomLevels(2, rounds, false);
    PrintFigures("the relay restarted", rounds, start);
    if (peers.IsHost()) {
        EXPECT_TRUE(roles->Server().Running()) << "the back end and the region service stopped";
    }
    peers.Meet();
}

/// The four meet in the treehouse through the relay, the host ends the session, and they meet again, as many times as
/// BAD_LINK_JOINS says. Every client that enters the relay's room must be welcomed by the host each time.
TEST_F(FourThroughABadRelay, EveryClientThatEntersTheRoomIsWelcomedEachTime) {
    const int joins = Setting("BAD_LINK_JOINS", 2);
    const auto start = std::chrono::steady_clock::now();
    StartServer();
    for (int join = 1; join <= joins; ++join) {
        SCOPED_TRACE(fmt::format("meeting {}", join));
        join == 1 ? Gather() : GatherAgain();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Session().GetLobbyPlayers().size(), static_cast<size_t>(Players));
        if (peers.IsHost()) {
            EXPECT_EQ(Session().CountClients(), Players - 1);
        }
        peers.Meet();

        ExpectedLog hostGone("AbortGameInProgress called with reason", ExpectedLog::Need::Maybe);
        ExpectedLog clientGone("Client disconnected", ExpectedLog::Need::Maybe);
        if (peers.IsHost()) LobbyManagerManager::Instance().AbortGameInProgress("Meeting over");
        ASSERT_TRUE(WaitUntil(IsBackAtMainMenu, 60));
        peers.Meet();
    }
    if (peers.IsHost()) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << fmt::format("{} meetings of four through the relay in {:.0f} s\n", joins, seconds);
    }
}

}  // namespace
}  // namespace brambleton
