/*
 * Runs each match on three peers at once and checks that they agree on scene, ids, level and
 * players before building starts, or that the match goes on without a peer that drops out on the
 * way. The peers execute the same test body and take different branches by index or by being the
 * host. Meet lines them up, so that what one has prepared is in place before another acts on it.
 * The last test needs no peers and feeds a SnapshotReceiver by hand.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <set>

#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "engine/system/math/random.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/match/control/snapshot_receiver.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/network_surrogate.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// The margin of ten seconds lets the host's full time limit run out before a test gives up
// waiting.
constexpr double LongerThanTheHostWaits = GameControl::PeerTimeLimit + 10;

/// An empty level with that many letters of noise, which compress to about 0.6 bytes each.
std::string PaddedSnapshot(int letters) {
    // The fixed seed gives every peer the same text, so a client can compare the level it received
    // with one it built itself.
    RandomSource random(7);
    std::string noise;
    for (int count = 0; count < letters; ++count) noise += static_cast<char>('a' + random.Range(0, 26));
    return R"(<scene levelSceneName="test/paddock" saveFormatVersion="1" noise=")" + noise + R"("/>)";
}

/// Every live piece on this peer, by path and id, one a line in the order of their paths; a second piece with an id
/// already listed fails the test.
std::string NumberedPieces() {
    std::vector<std::string> lines;
    std::set<int> taken;
    for (const Placeable* piece : Placeable::AllPlaceables()) {
        // Pieces on their way out are skipped, since peers need not be rid of them in the same
        // frame.
        if (piece->IsBeingDestroyed()) continue;
        const std::string path = piece->GetObject().Path();
        EXPECT_TRUE(taken.insert(piece->ID).second) << path << " shares the id " << piece->ID;
        lines.push_back(fmt::format("{} {}", path, piece->ID));
    }
    // Sorting makes the text independent of the order in which a peer's pieces are listed, so
    // equal texts mean equal numbering.
    std::ranges::sort(lines);
    return fmt::format("{}\n", fmt::join(lines, "\n"));
}

/// Of the three peers, the last is the one that misbehaves.
class HandshakeTest : public MatchTest {
protected:
    explicit HandshakeTest(LinkQuality quality = LinkQuality::Perfect) : MatchTest(3, quality) {}

    bool IsCulprit() const { return peers.Index() == 2; }

    void ExpectMatchWithoutTheCulprit(double seconds = LongerThanTheHostWaits) {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, seconds));
        // Building may begin while the lost player is still in the queue, so the drop to two gets
        // a wait of its own.
        EXPECT_TRUE(WaitUntil([] { return Match().CurrentPlayerQueue().size() == 2; }, 15));
        RunFrames(2);
        EXPECT_EQ(Character::AllCharacters().size(), 2u);
        peers.Meet();
    }

    /// The peer stays connected, but its round controller does nothing more.
    static Log::Listener HangAfterReportingTheScene() {
        // This hangs on the wording of a log line: if that text changes, the peer no longer
        // stalls. Callers keep the returned listener in a local variable until their test ends.
        return Log::Listener([](Log::Level, std::string_view line) {
            if (line.starts_with("Marking scene init")) Match().DeclareSessionDead();
        });
    }

    static void ExpectToBeSentAway() {
        // Both halves count: the menu has to be up and the connection closed.
        EXPECT_TRUE(WaitUntil([] { return Scene::Name() == "MainMenu" && !Net::IsRunning(); }, LongerThanTheHostWaits));
        RunSeconds(0.5);  // Its goodbye has to get out before the process ends.
    }
};

class PoorLinkHandshakeTest : public HandshakeTest {
protected:
    PoorLinkHandshakeTest() : HandshakeTest(LinkQuality::Poor) {}
};

TEST_F(PoorLinkHandshakeTest, ALargeLevelArrivesInChunksAndSurrogatesWaitForIt) {
    Gather();
    // At about 0.6 bytes a letter this is still some 90,000 bytes when compressed, which keeps the
    // clients loading long enough for the host to act in the meantime.
    const std::string level = PaddedSnapshot(150'000);
    if (peers.IsHost()) QuickSaver::levelPortalXml = level;
    Launch(GameMode::FREEPLAY);
    Placeable& goal = *Scene::FindPath("Goal")->Find<Placeable>();
    if (peers.IsHost()) {
        ASSERT_TRUE(WaitUntil([] { return Match().PlayersStillLoadingSnapshot(); }));
        // Asked for while the clients are still loading, the surrogate must not be linked yet. It
        // has to be there once building starts.
        Match().SpawnNetSurrogate(goal.ID);
        RunFrames(3);
        EXPECT_FALSE(goal.NetSurrogate);
        EXPECT_EQ(Match().Phase(), GamePhase::NONE);
    }

    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
    EXPECT_TRUE(QuickSaver::lastLoadedXml == level);
    EXPECT_TRUE(goal.NetSurrogate);
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 3u);
    EXPECT_FALSE(Session().AllLocal);
    peers.Meet();
}

TEST_F(HandshakeTest, ClientsTakeTheHostsIdsAndSkipPathsThatLeadToNoPiece) {
    StartMatch(GameMode::FREEPLAY);
    ExpectedLog unresolved("could not be resolved: Nowhere", ExpectedLog::Need::Maybe);
    // Only clients expect this message: the host sends the ids and leaves its own pieces as they
    // are.
    std::optional<ExpectedLog> skipped;
    if (!peers.IsHost()) skipped.emplace("PropagateBlockIDs: Could not find placeable");
    // Everyone has to be listening to the log before the host sends.
    peers.Meet();
    // Two of the three paths lead to no piece, which makes two skips; Goal becomes 4440 on the
    // clients. The skipped entries must not shift the pairing of paths and ids.
    if (peers.IsHost()) Match().RpcPropagateBlockIDs({"Nowhere", "Level", "Goal"}, {10, 20, 4440});
    RunFrames(10);
    EXPECT_EQ(Scene::FindPath("Goal")->Find<Placeable>()->ID == 4440, !peers.IsHost());
    EXPECT_TRUE(!skipped || skipped->Count() == 2);
    peers.Meet();
}

// A game that has been to the menu and back, or that left a session and joined it again, has numbered other pieces
// than the rest meanwhile. The belt of the works is a piece of the level whose three blocks are pieces of their own,
// which the host's message does not name.
TEST_F(HandshakeTest, EveryPeerNumbersTheLevelsPiecesAndTheirPartsAlikeWhateverItNumberedBefore) {
    // Each peer starts counting somewhere else, so their numbers can agree only if the match
    // brings them into line.
    Placeable::SetInitialSequenceID(std::array{12, 500, 37}.at(peers.Index()));
    StartMatch(GameMode::FREEPLAY, 1, "MetalPlant");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    const std::string pieces = NumberedPieces();
    // Without this check the peers could agree on a list that lacks the belt's blocks.
    EXPECT_NE(pieces.find("Belt/Block2 "), std::string::npos) << pieces;
    // The peers exchange a hash of the list instead of the list, and each compares its own with
    // that of peer 0. One that differs prints its pieces.
    const std::vector<uint64_t> digests = peers.Share(std::hash<std::string>{}(pieces));
    EXPECT_EQ(digests.at(peers.Index()), digests.at(0)) << "peer " << peers.Index() << " numbers\n" << pieces;
    peers.Meet();
}

TEST_F(HandshakeTest, AClientWhoseLobbyRecordNeverAnswersStopsAskingItForTheMatchId) {
    Gather();
    // Without a back end the record reads nothing and answers no one.
    std::optional<ExpectedLog> gaveUp;
    if (IsCulprit()) {
        Matchmaker::Instance().CurrentLobby = GamesparksMatchmakingLobby::CreateNewLobby("the host's lobby", false);
        gaveUp.emplace("The lobby record gave no match id in 5 reads");
    }
    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // The match has already reached building here, so a silent record must not hold it up; giving
    // up may come later.
    if (gaveUp) {
        EXPECT_TRUE(WaitForBackground([&] { return gaveUp->Count() == 1; }, 10));
    }
    peers.Meet();
}

TEST_F(HandshakeTest, AReloadBringsEveryoneBackIntoTheLevel) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // This Ref goes empty when the first controller is destroyed, which is how the wait below
    // tells a new controller from the old one.
    const Ref<GameControl> first = GameControl::Current();
    peers.Meet();
    if (peers.IsHost()) {
        Net::SendToAll(MsgPrepareToReloadScene());
        // The warning needs time to reach the clients before the scene changes under them.
        RunSeconds(0.5);
        Session().reloadingScene = true;
        Net::ChangeScene(Paddock);
    }

    ASSERT_TRUE(WaitUntil([&] { return !first && GameControl::Current(); }));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_FALSE(Session().reloadingScene);
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 3u);
    EXPECT_EQ(Character::AllCharacters().size(), 3u);
    peers.Meet();
}

TEST_F(HandshakeTest, APeerThatDiesBeforeItLoadsIsLeftBehind) {
    Gather();
    // It leaves before the launch, so the others have to start without any report from it.
    if (IsCulprit()) return peers.Unplug();
    Launch(GameMode::FREEPLAY);
    ExpectMatchWithoutTheCulprit();
}

TEST_F(HandshakeTest, APeerThatNeverReportsItsSceneIsKicked) {
    Gather();
    Launch(GameMode::FREEPLAY);
    if (!IsCulprit()) return ExpectMatchWithoutTheCulprit();
    // The controller is stopped right after the launch, so the host waits in vain for the scene
    // report.
    Match().DeclareSessionDead();
    ExpectToBeSentAway();
}

TEST_F(HandshakeTest, APeerThatNeverSetsUpIsKicked) {
    Gather();
    Launch(GameMode::FREEPLAY);
    if (!IsCulprit()) return ExpectMatchWithoutTheCulprit();
    // Here the scene is still reported and the peer stalls just after that, one step later than in
    // the test before.
    const Log::Listener hang = HangAfterReportingTheScene();
    ExpectToBeSentAway();
}

TEST_F(HandshakeTest, APeerThatNeverLoadsTheLevelIsKicked) {
    Gather();
    // A level to send adds the loading step to the handshake. At 100 letters it is small, so the
    // stalled peer and not the size is what holds things up.
    if (peers.IsHost()) QuickSaver::levelPortalXml = PaddedSnapshot(100);
    Launch(GameMode::FREEPLAY);
    if (!IsCulprit()) return ExpectMatchWithoutTheCulprit();
    const Log::Listener hang = HangAfterReportingTheScene();
    ExpectToBeSentAway();
}

TEST_F(HandshakeTest, ClientsThatCannotReadTheLevelLeaveAndTheHostGoesOn) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ExpectedLog unreadable("Could not parse XML", ExpectedLog::Need::Maybe);
    ExpectedLog failed("snapshot XML failed",
                       peers.IsHost() ? ExpectedLog::Need::Maybe : ExpectedLog::Need::AtLeastOnce);
    peers.Meet();
    if (!peers.IsHost()) return ExpectToBeSentAway();

    bool wentOn = false;
    // These two bytes travel like any snapshot but are no complete XML, so both clients fail to
    // read them and leave. The host has to get its callback and end up alone in the queue.
    Match().CompressAndSendSnapshotBytes({'<', 's'}, [&] { wentOn = true; });
    ASSERT_TRUE(WaitUntil([&] { return wentOn && Match().CurrentPlayerQueue().size() == 1; }));
}

TEST_F(HandshakeTest, OnlineAPauseStopsOnlyItsPlayerAndTheHostTakesEveryoneHome) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Press(2, PauseButton);
    peers.Meet();
    EXPECT_FALSE(GameState::GetInstance().Paused);
    // The pause belongs to one character: this is true on the peer where player 2 plays and false
    // on the other two.
    EXPECT_EQ(CharacterOf(2).SoftPaused(), PlaysHere(2));
    peers.Meet();

    if (peers.IsHost()) Match().EndGame();
    EXPECT_TRUE(WaitUntil(LobbyManager::IsInTreehouse));
    peers.Meet();
}

TEST(SnapshotReceiverTest, TakesNothingButWhatWasAnnounced) {
    SnapshotReceiver receiver;
    // Three chunks are dropped: one before any announcement, one that would make four bytes where
    // three were announced, and one after the snapshot is complete.
    ExpectedLog dropped("Dropped a snapshot chunk");
    EXPECT_FALSE(receiver.Begin(SnapshotReceiver::MaxLength + 1));
    EXPECT_FALSE(receiver.Append({1}));

    ASSERT_TRUE(receiver.Begin(9));
    receiver.Append({9, 9});
    // A new announcement discards what came before: the two bytes of the unfinished nine must not
    // show up in the result.
    ASSERT_TRUE(receiver.Begin(3));
    EXPECT_FALSE(receiver.Append({1, 2}));
    // Two bytes are held and one is missing, so this chunk is too long. It is dropped whole and
    // leaves 1 and 2 in place, and the single 3 then completes the snapshot.
    EXPECT_FALSE(receiver.Append({7, 7}));
    EXPECT_EQ(receiver.Append({3}), Bytes({1, 2, 3}));
    EXPECT_FALSE(receiver.Append({4}));
    EXPECT_EQ(dropped.Count(), 3);
}

}  // namespace
}  // namespace brambleton
