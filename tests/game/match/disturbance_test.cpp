#include "engine/scene/scene.h"
#include "game/core/point_block.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/tablet/screens/tablet_quit_screen.h"
#include "support/match_test.h"
#include "support/virtual_pad.h"

// Party matches in the paddock that someone disturbs at one moment or another: the others must go on to the end of
// the match and back to the treehouse, with no error line on the way.

namespace brambleton {
namespace {

enum class Moment { Pick, Place, Run, Graph, SuddenDeath, End };

std::string Name(Moment moment) {
    switch (moment) {
        case Moment::Pick: return "Pick";
        case Moment::Place: return "Place";
        case Moment::Run: return "Run";
        case Moment::Graph: return "Graph";
        case Moment::SuddenDeath: return "SuddenDeath";
        case Moment::End: return "End";
    }
    return {};
}

const auto AllMoments =
    testing::Values(Moment::Pick, Moment::Place, Moment::Run, Moment::Graph, Moment::SuddenDeath, Moment::End);

std::string MomentName(const testing::TestParamInfo<Moment>& info) {
    return Name(info.param);
}

class DisturbedMatchTest : public MatchTest, public testing::WithParamInterface<Moment> {
protected:
    explicit DisturbedMatchTest(int peerCount) : MatchTest(peerCount) {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 2;
        rules.RunTimerLimit = 4;
        rules.SetGameLimitType(GameLimitType::NONE);
        rules.SetMaxScore(PointBlock(PointBlockType::win, 1).pointValue());
        rules.ComebackStreak = 2;
        using enum PointBlockType;
        for (PointBlockType type : {win, soloWin, comeback, trap, first, second, third, fourth}) {
            rules.SetPointTypeEnabled(type, true);
            rules.SetAlwaysAwardPointType(type, false);
        }
    }

    ~DisturbedMatchTest() override { rules = kept; }

    static VersusControl& Versus() { return Match<VersusControl>(); }

    static bool LocalCharactersMayGo() {
        for (const GamePlayer* player : Versus().CurrentPlayerQueue()) {
            const Character* character = player ? player->CharacterInstance.Get() : nullptr;
            if (character && PlaysHere(player->networkNumber) && character->Waiting) return false;
        }
        return true;
    }

    /// Here, and with a character in the run: a sudden death leaves out those who do not contend.
    static bool Runs(int number) {
        const auto& queue = Versus().CurrentPlayerQueue();
        return PlaysHere(number) && std::ranges::any_of(queue, [number](const GamePlayer* player) {
                   return player && player->networkNumber == number && player->CharacterInstance &&
                          player->CharacterInstance->Enabled();
               });
    }

    /// The players in `arrive` run to the goal, the rest into the pit; those no longer in the match are passed over.
    void PlayRun(int players, std::initializer_list<int> arrive, bool toItsEnd = true) {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        ASSERT_TRUE(WaitUntil(LocalCharactersMayGo, 20));
        for (int number = 1; number <= players; ++number) {
            if (!Runs(number)) continue;
            if (std::ranges::find(arrive, number) != arrive.end())
                RunToGoal(number);
            else
                RunIntoPit(number);
        }
        if (toItsEnd) {
            ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 30));
        }
    }

    /// Runs the match of `players` up to the moment: the graph draws player 2's solo win, and in a sudden death the
    /// first and the last contend.
    void ReachMoment(Moment moment, int players) {
        switch (moment) {
            case Moment::Pick: ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30)); return;
            case Moment::Place:
                ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
                ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 30));
                return;
            case Moment::Run:
                ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
                ASSERT_TRUE(WaitUntil(LocalCharactersMayGo, 20));
                return;
            case Moment::Graph: {
                PlayRun(players, {2}, false);
                const Ref<GraphScoreBoard> graph = Scene::Find<GraphScoreBoard>();
                ASSERT_TRUE(graph);
                ASSERT_TRUE(WaitUntil([&] { return graph->IsActuallyVisible() && graph->DrawingScore; }, 30));
                return;
            }
            case Moment::SuddenDeath:
                PlayRun(players, {1, players});
                ASSERT_TRUE(WaitForPhase(GamePhase::SUDDENDEATH, 30));
                return;
            case Moment::End:
                PlayRun(players, {1});
                ASSERT_TRUE(WaitForPhase(GamePhase::END, 30));
                return;
        }
    }

    /// Player 1 wins whatever run comes next, unless the match is already over; then all are back in the treehouse.
    void FinishWithoutTheCulprit(int players) {
        if (GetParam() == Moment::Graph) {
            ASSERT_TRUE(WaitUntil([] { return !GameControl::Current() || Versus().Phase() != GamePhase::PLAY; }, 30))
                << "the graph hides and the match goes on";
        }
        const auto overOrRunning = [] {
            return !GameControl::Current() || Versus().Phase() == GamePhase::END ||
                   (Versus().Phase() == GamePhase::PLAY || Versus().Phase() == GamePhase::SUDDENDEATH);
        };
        ASSERT_TRUE(WaitUntil(overOrRunning, 90));
        while (GameControl::Current() && Versus().Phase() != GamePhase::END) {
            ASSERT_TRUE(WaitUntil(
                [] {
                    return !GameControl::Current() || Versus().Phase() == GamePhase::END ||
                           ((Versus().Phase() == GamePhase::PLAY || Versus().Phase() == GamePhase::SUDDENDEATH) &&
                            LocalCharactersMayGo());
                },
                90));
            if (!GameControl::Current() || Versus().Phase() == GamePhase::END) break;
            for (int number = 2; number <= players; ++number) {
                if (Runs(number)) RunIntoPit(number);
            }
            if (Runs(1)) RunToGoal(1);  // Last, as the match may end with it.
            ASSERT_TRUE(WaitUntil(
                [] {
                    return !GameControl::Current() ||
                           (Versus().Phase() != GamePhase::PLAY && Versus().Phase() != GamePhase::SUDDENDEATH) ||
                           Versus().Phase() == GamePhase::END;
                },
                30));
        }
        ASSERT_TRUE(WaitUntil([] { return Scene::Name() == LobbyManager::TreehouseScene; }, 60));
    }

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
};

/// Three peers, the last of which is the culprit.
class RemoteDisturbanceTest : public DisturbedMatchTest {
protected:
    RemoteDisturbanceTest() : DisturbedMatchTest(3) {}

    bool IsCulprit() const { return peers.Index() == 2; }

    void Disturb(const std::function<void()>& culpritGoes) {
        StartMatch(GameMode::PARTY);
        ReachMoment(GetParam(), 3);
        if (IsCulprit()) return culpritGoes();
        FinishWithoutTheCulprit(3);
        peers.Meet();
    }

    static void LeaveForTheMenu() {
        EXPECT_TRUE(WaitUntil([] { return Scene::Name() == "MainMenu"; }, 30));
        RunSeconds(0.5);  // Its goodbye has to get out before the process ends.
    }
};

class RemotePlayerLeaves : public RemoteDisturbanceTest {};

TEST_P(RemotePlayerLeaves, TheOthersFinishTheMatch) {
    Disturb([] {
        Matchmaker::Instance().ReturnToMainMenu(std::nullopt);
        LeaveForTheMenu();
    });
}

INSTANTIATE_TEST_SUITE_P(Disturbance, RemotePlayerLeaves, AllMoments, MomentName);

class RemotePeerFallsSilent : public RemoteDisturbanceTest {};

TEST_P(RemotePeerFallsSilent, TheOthersFinishTheMatch) {
    Disturb([this] { peers.Unplug(); });
}

INSTANTIATE_TEST_SUITE_P(Disturbance, RemotePeerFallsSilent, AllMoments, MomentName);

class PlayerPausesAndLeaves : public RemoteDisturbanceTest {};

TEST_P(PlayerPausesAndLeaves, TheOthersFinishTheMatch) {
    Disturb([this] {
        Press(3, PauseButton);
        RunSeconds(0.5);
        const Character* character = PlayerOf(3).CharacterInstance.Get();
        EXPECT_TRUE(!character || character->SoftPaused()) << "online a pause stops only its player";
        const Ref<TabletQuitScreen> quit = Scene::Find<TabletQuitScreen>(Inactive::Include);
        ASSERT_TRUE(quit);
        quit->OnClickReturnToMainMenu(nullptr);
        LeaveForTheMenu();
    });
}

INSTANTIATE_TEST_SUITE_P(Disturbance, PlayerPausesAndLeaves, AllMoments, MomentName);

/// A couch match of three whose second pad is unplugged at the moment; the others play on, and it comes back.
class LocalPadUnplugged : public DisturbedMatchTest {
protected:
    // Couch players run one after another, and the clock would catch the last one before the goal.
    LocalPadUnplugged() : DisturbedMatchTest(1) { rules.RunTimerLimit = 0; }
};

TEST_P(LocalPadUnplugged, TheOthersFinishTheMatch) {
    StartMatch(GameMode::PARTY, 3);
    ReachMoment(GetParam(), 3);
    PadOf(2).Unplug();
    RunSeconds(3);
    EXPECT_FALSE(GameState::GetInstance().Paused && GetParam() != Moment::End) << "nobody is left waiting";
    PadOf(2).Plug();
    FinishWithoutTheCulprit(3);
}

INSTANTIATE_TEST_SUITE_P(Disturbance, LocalPadUnplugged, AllMoments, MomentName);

}  // namespace
}  // namespace brambleton
