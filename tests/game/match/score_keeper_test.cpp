/*
 * Checks how ScoreKeeper turns awarded point blocks into totals and when it counts a player as due
 * for a comeback. The fixture seats three players in an empty level, fixes a win at 50 points and
 * the comeback streak at 2, and then sets up the shared keeper. PlayRun stands for one run: it
 * queues blocks, lets two frames pass and tallies them, after which the tests read totals and
 * streaks.
 */
#include "game/match/scoring/score_keeper.h"

#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

using enum PointBlockType;

class ScoreKeeperTest : public SessionTest {
protected:
    ScoreKeeperTest() {
        OpenSession();
        for (Animals animal : {Animals::HORSE, Animals::SHEEP, Animals::FOX}) JoinWithPad(animal);
        EnterLevel("Empty");
        for (int number = 1; number <= 3; ++number) {
            PlayerAt(number)->CharacterInstance =
                Template<Character>("character/character").Instantiate({.active = false});
        }
        rules.SetPointTypeValue(win, 50);
        rules.ComebackStreak = 2;
        keeper.Setup();
    }

    static GamePlayer* PlayerAt(int number) { return Session().PlayerTracker->GetGamePlayer(number); }

    void PlayRun(std::initializer_list<PointBlock> points) {
        for (const PointBlock& point : points) keeper.AwardPoint(point, false);
        RunFrames(2);
        keeper.TallyPointBlockAllPlayers(true);
    }

    GameSettings& rules = GameSettings::GetInstance();
    ScoreKeeper& keeper = ScoreKeeper::Instance();
};

TEST_F(ScoreKeeperTest, TallyAppliesHandicapsAndSkipsWhoLeft) {
    PlayerAt(2)->Handicap = 53;
    keeper.MarkPlayerDisconnected(PlayerAt(3));
    rules.SetPointTypeEnabled(coin, false);
    // Player 2's two wins come to 52, not 53: at a handicap of 53 a win of 50 is worth 26.5, which
    // is cut to 26 for each block before adding. The block for number 0 belongs to none of the
    // three players.
    PlayRun({{win, 1}, {coin, 1}, {win, 2}, {win, 2}, {win, 3}, {trap, 0}});
    EXPECT_EQ(keeper.GetPlayerTotal(PlayerAt(1)), 50);
    EXPECT_EQ(keeper.GetPlayerTotal(PlayerAt(2)), 52);
    EXPECT_EQ(keeper.GetPlayerTotal(PlayerAt(3)), 0);
    EXPECT_TRUE(keeper.NewPointBlocks().empty());
    EXPECT_FALSE(keeper.SpecialPointCheck(*PlayerAt(1)));
}

TEST_F(ScoreKeeperTest, ComebackNeedsAStreakAndAGapOfMoreThanOneWin) {
    PlayRun({{win, 1}, {win, 2}});
    PlayRun({});
    EXPECT_EQ(keeper.GetPlayerLoseStreak(3), 1) << "A run without points changes no streak";
    // The totals are now 100, 50 and 0. Player 3 has the streak of 2, but the nearest rival is
    // just 50 ahead, and the gap has to be larger than that. The next run lifts player 2 to 100,
    // which opens it.
    PlayRun({{win, 1}});
    EXPECT_FALSE(keeper.IsPlayerInLoseStreak(3)) << "Exactly one win behind";
    PlayRun({{win, 2}});
    EXPECT_TRUE(keeper.IsPlayerInLoseStreak(3));
    EXPECT_FALSE(keeper.IsPlayerInLoseStreak(1));
    keeper.MarkPlayerDisconnected(PlayerAt(1));
    EXPECT_FALSE(keeper.IsPlayerInLoseStreak(3));
}

}  // namespace
}  // namespace brambleton
