/*
 * Checks that a LobbySkillTracker keeps a rating per lobby slot and moves the ratings when game
 * results come in. Arrive creates a player and announces it by event, Rate sets its skill later
 * and runs frames so that the tracker can pick it up, and Text or Ratings shows what was kept.
 * Results name game players, who are matched to the ratings by network number. The tracker is
 * spawned in SetUp, before any player is announced.
 */
#include "game/online/matchmaking/skill/lobby_skill_tracker.h"

#include <gtest/gtest.h>

#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class LobbySkillTrackerTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        tracker = Spawn(R"(<object name="Skills"><LobbySkillTracker/></object>)")->Find<LobbySkillTracker>();
        RunFrames();
    }

    /// A lobby player whose skill comes a few frames after it does, as a synchronised field would.
    Ref<LobbyPlayer> Arrive(int number) {
        const Ref<LobbyPlayer> player = Object::Create("Lobby Player " + std::to_string(number))->Add<LobbyPlayer>();
        player->networkNumber = number;
        GameEventManager::SendEvent(LobbyPlayerCreatedEvent{&player->GetObject()});
        RunFrames(3);
        return player;
    }

    static void Rate(const Ref<LobbyPlayer>& player, Rating rating) {
        player->SkillMean = rating.Mean;
        player->SkillStdDev = rating.StandardDeviation;
        RunFrames(2);
    }

    std::string Text() const { return PlayerSkills::Write(tracker->Ratings()); }

    Ref<GamePlayer> Playing(int number) {
        const Ref<GamePlayer> player = Object::Create("Game Player " + std::to_string(number))->Add<GamePlayer>();
        player->networkNumber = number;
        return player;
    }

    static OrderedMap<GamePlayer*, int> Scores(std::initializer_list<std::pair<Ref<GamePlayer>, int>> totals) {
        OrderedMap<GamePlayer*, int> scores;
        for (const auto& [player, total] : totals) scores[player.Get()] = total;
        return scores;
    }

    Ref<LobbySkillTracker> tracker;
};

TEST_F(LobbySkillTrackerTest, RatingsComeWithTheirPlayersAndGoWithThem) {
    const Ref<LobbyPlayer> first = Arrive(1);
    const Ref<LobbyPlayer> second = Arrive(2);
    EXPECT_EQ(Text(), "0") << "nobody is rated until the skill has come";
    Rate(first, {25, 8.333333333333334});
    Rate(second, {30, 5});
    // A count comes first, then mean and deviation for each rated slot. Slot numbers are not
    // written, so once player 1 goes the text holds just player 2's 30,5.
    EXPECT_EQ(Text(), "2,25,8.333333333333334,30,5");

    GameEventManager::SendEvent(LobbyPlayerRemovedEvent{1});
    EXPECT_EQ(Text(), "1,30,5");
    GameEventManager::SendEvent(LobbyPlayerRemovedEvent{9});  // no such slot
    EXPECT_EQ(Text(), "1,30,5");
}

TEST_F(LobbySkillTrackerTest, APlayerWhoLeavesBeforeTheSkillComesIsNotRated) {
    const Ref<LobbyPlayer> leaver = Arrive(3);
    // Destroyed without a LobbyPlayerRemovedEvent, while its skill is still awaited; the wait has
    // to end without a rating.
    leaver->GetObject().Destroy();
    RunFrames(5);
    EXPECT_EQ(Text(), "0");

    // Declared before Rate, because the warning comes in the frames that Rate runs.
    ExpectedLog warning("brings a skill that is no number");
    Rate(Arrive(4), {std::nan(""), 2});
    EXPECT_EQ(Text(), "0");
}

TEST_F(LobbySkillTrackerTest, ResultsMoveTheRatingsOfThePlayersInThem) {
    Rate(Arrive(1), {25, 25.0 / 3});
    Rate(Arrive(2), {25, 25.0 / 3});
    Rate(Arrive(3), {20, 4});
    const Ref<GamePlayer> one = Playing(1), two = Playing(2), three = Playing(3);

    tracker->RecalculateScores(Scores({{one, 10}}));
    EXPECT_EQ(tracker->Ratings()[0]->Mean, 25) << "one result is no game";

    // Slot 3 played no game, so keeps its rating.
    tracker->RecalculateScores(Scores({{one, 3}, {two, 9}}));
    // Slot n is at index n - 1, and the higher total wins. Equal ratings move by the same amount
    // in opposite directions: 25 + 4.3958316930 for the winner, 25 - 4.3958316930 for the loser.
    EXPECT_NEAR(tracker->Ratings()[1]->Mean, 29.3958316930, 1e-7);
    EXPECT_NEAR(tracker->Ratings()[0]->Mean, 20.6041683070, 1e-7);
    EXPECT_EQ(*tracker->Ratings()[2], (Rating{20, 4}));

    // Equal totals share a rank; it reaches the tracker through the bus as well.
    const Rating before = *tracker->Ratings()[2];
    GameEventManager::SendEvent(GameResultsEvent{Scores({{one, 7}, {two, 7}, {three, 12}})});
    // Player 3 wins with 12 over the two who share 7, so its mean rises, and the added result
    // narrows its deviation.
    EXPECT_GT(tracker->Ratings()[2]->Mean, before.Mean);
    EXPECT_LT(tracker->Ratings()[2]->StandardDeviation, before.StandardDeviation);
}

TEST_F(LobbySkillTrackerTest, AGameWithFewerThanTwoRatedPlayersIsLoggedAndChangesNothing) {
    Rate(Arrive(1), {25, 25.0 / 3});
    const Ref<GamePlayer> one = Playing(1), stranger = Playing(4);
    // Player 4 has no LobbyPlayer, so only one rated player is left; the error is logged inside
    // RecalculateScores and does not reach the caller.
    ExpectedLog failure("Exception while updating player skill: a rating needs at least two players");
    tracker->RecalculateScores(Scores({{one, 5}, {stranger, 2}}));
    EXPECT_EQ(tracker->Ratings()[0]->Mean, 25);
}

}  // namespace
}  // namespace brambleton
