/*
 * Drives a LobbyPointCounter with game and network events and checks the points that its parts
 * gather. Make spawns a counter with the weights below, Send puts events on the bus, and the tests
 * read the counter's public fields. They do so straight after Send with no frame in between, so
 * the counter has to react while the event is being sent. Its starting values come from
 * GameState::LastLobbyScore and the installed MainUserRecord, which have to be set before Make is
 * called.
 */
#include "game/online/matchmaking/health/lobby_point_counter.h"

#include <gtest/gtest.h>

#include "engine/net/net_message.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/state/game_state.h"
#include "game/input/controller_monitor.h"
#include "game/input/keyboard_input.h"
#include "game/net/messages/session_messages.h"
#include "game/online/matchmaking/main_user_record.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

// Weights of distinct sizes, so that a sum shows which of them went into it.
constexpr const char* Counter = R"(
<object name="Health">
  <LobbyPointCounter PerCharacterUnlock="7" PerLevelUnlock="11" PlayerKickedFromLobby="-3" PlayerKickedFromGame="-30"
      PlayerJoins="2" PlayerDisconnects="-1" PlayerDisconnectsAfterGame="-10" PlayerDisconectsDuringGame="-100"
      QuickGameStart="5" SlowGameStart="-5" PerMinute="1" MatchEndedByHost="-50" PointsGameComplete="40"
      PointsRoundWithWinner="4" GreatAveragePing="3" SlowAveragePing="-2" PoorAveragePing="-6" AFKPenalty="-8"
      MaxPreviousNegative="-100" QuickStartTime="60"/>
</object>)";

// Stands in for the player's save; a test fills the two lists and installs it before making a
// counter. Skill stays empty, as no test here rates anyone.
class FakeProfile final : public MainUserRecord {
public:
    std::vector<bool> LevelsUnlocked() override { return levels; }
    std::vector<bool> CharactersUnlocked() override { return characters; }
    std::optional<Rating> Skill() override { return std::nullopt; }

    std::vector<bool> levels, characters;
};

class LobbyPointCounterTest : public Playtest {
protected:
    void SetUp() override { StartIn("MainMenu"); }
    // LastLobbyScore is static and would otherwise carry over into the next test as a starting
    // score.
    ~LobbyPointCounterTest() override { GameState::LastLobbyScore = 0; }

    Ref<LobbyPointCounter> Make() {
        const Ref<LobbyPointCounter> counter = Spawn(Counter)->Find<LobbyPointCounter>();
        // PreviousScore and Setup are read right after Make, so the counter gets its first frames
        // here.
        RunFrames();
        return counter;
    }

    static void Send(const auto& record) { GameEventManager::SendEvent(record); }
    static void Idle(int number, bool idle) {
        MsgAFKPlayer message;
        message.PlayerNetworkNumber = number;
        message.isAFK = idle;
        // ReadMessage points at the local message, so it is valid only until Send returns.
        Send(NetworkMessageReceivedEvent{.Message = {.id = MsgAFKPlayer::Id}, .ReadMessage = &message});
    }
};

TEST_F(LobbyPointCounterTest, OnlyAMildBadScoreFollowsTheHostIntoItsNextLobby) {
    // The limit is MaxPreviousNegative, -100, and is itself excluded: -99 is carried over, -100
    // starts again from 0. A good score such as 25 is not carried either.
    for (const auto& [remembered, carried] : {std::pair{-40, -40}, {-99, -99}, {-100, 0}, {-150, 0}, {25, 0}}) {
        GameState::LastLobbyScore = remembered;
        const Ref<LobbyPointCounter> counter = Make();
        EXPECT_EQ(counter->PreviousScore, carried) << remembered;
        EXPECT_EQ(counter->Score(), carried);
        counter->GetObject().DestroyNow();
    }
}

TEST_F(LobbyPointCounterTest, SetupCountsWhatTheMainUserUnlockedBeyondTheFreeOnes) {
    FakeProfile profile;
    profile.levels = {true, true, true, true, true, true, false};     // levels 0 to 5
    profile.characters = {true, true, true, true, true, true, true};  // animals 0 to 6
    MainUserRecord* real = MainUserRecord::Find();
    MainUserRecord::Install(profile);
    EXPECT_EQ(Make()->Setup, 0) << "without a main controller there is no profile to read";
    ControllerMonitor::Instance().SetMainMenuController(GameState::GetInstance().Keyboard.Get());
    // Six unlocked levels earn for 3 and seven characters for 2, so three levels and five
    // characters are free: 33 + 14 = 47.
    EXPECT_EQ(Make()->Setup, 3 * 11 + 2 * 7);
    profile.levels = {true};
    profile.characters = {};
    // Fewer unlocks than the free ones give 0, not a negative score.
    EXPECT_EQ(Make()->Setup, 0);
    // The profile lives on this test's stack, so the real record goes back before it ends.
    MainUserRecord::Install(*real);
}

TEST_F(LobbyPointCounterTest, TimeInTheTreehouseAndQuickStartsEarnPoints) {
    const Ref<LobbyPointCounter> counter = Make();
    Send(NetworkPlayerConnectEvent{.NetworkNumber = 2});
    RunSeconds(59);
    Send(GameStartEvent{});
    // 59 s is inside QuickStartTime, 60, and short of a full minute, so only QuickGameStart
    // counts.
    EXPECT_EQ(counter->PlaySpeed, 5) << "quick";
    EXPECT_EQ(counter->Connection, 2);
    RunSeconds(200);
    EXPECT_EQ(counter->PlaySpeed, 5) << "minutes in a level count for nothing";
    Send(GameEndEvent{.GameCompleted = true});
    // 59 + 61.5 = 120.5 s of waiting makes two full minutes, and 61.5 s alone is over the 60 s
    // limit for a quick start.
    RunSeconds(61.5);
    Send(GameStartEvent{});
    EXPECT_EQ(counter->PlaySpeed, 5 + 2 - 5) << "two minutes, with the 59 s before the first game, and a slow start";
    Send(GameEndEvent{.GameCompleted = false});
    EXPECT_EQ(counter->GamePoints, 40);
    EXPECT_EQ(counter->EarlyQuit, -50);

    // 150 s earn two minutes, and the half minute left over counts toward the third.
    const int before = counter->PlaySpeed;
    RunSeconds(150);
    EXPECT_EQ(counter->PlaySpeed, before + 2);
    RunSeconds(30.5);
    EXPECT_EQ(counter->PlaySpeed, before + 3);
}

TEST_F(LobbyPointCounterTest, KicksAndLeaversCostByWhereAndWhenTheyLeft) {
    const Ref<LobbyPointCounter> counter = Make();
    for (int n = 1; n <= 4; ++n) Send(NetworkPlayerConnectEvent{.NetworkNumber = n});
    Send(NetworkPlayerDisconnectEvent{.NetworkNumber = 2});
    EXPECT_EQ(counter->Connection, 4 * 2 - 1) << "left before playing";
    Send(NetworkPlayerDisconnectEvent{.NetworkNumber = 3, .Kicked = true});
    // A kick goes to Kicks alone; Connection gets no disconnect penalty for it, as the later sums
    // show.
    EXPECT_EQ(counter->Kicks, -3);

    Send(GameStartEvent{});
    Send(NetworkPlayerDisconnectEvent{.NetworkNumber = 4, .Kicked = true});
    EXPECT_EQ(counter->Kicks, -3 - 30);
    Send(RoundCompleteEvent{.PointsAwarded = true});
    Send(RoundCompleteEvent{.PointsAwarded = false});
    EXPECT_EQ(counter->GamePoints, 4);
    Send(GameEndEvent{.GameCompleted = true});
    Send(NetworkPlayerDisconnectEvent{.NetworkNumber = 1});
    EXPECT_EQ(counter->Connection, 4 * 2 - 1 - 10) << "left after playing";

    Send(NetworkPlayerConnectEvent{.NetworkNumber = 1});
    Send(GameStartEvent{});
    Send(NetworkPlayerDisconnectEvent{.NetworkNumber = 1});
    // Five joins earn 10, and the three departures without a kick cost 1, 10 and 100, so
    // Connection is -101.
    EXPECT_EQ(counter->Connection, 5 * 2 - 1 - 10 - 100) << "left during a game";
    EXPECT_EQ(counter->Score(), counter->Kicks + counter->Connection + counter->PlaySpeed + counter->GamePoints);
}

TEST_F(LobbyPointCounterTest, IdlePlayersCostUntilTheyLeaveAndBadNumbersAreIgnored) {
    const Ref<LobbyPointCounter> counter = Make();
    Idle(2, true);
    Idle(3, true);
    EXPECT_EQ(counter->AFK, 2 * -8);
    Send(NetworkPlayerDisconnectEvent{.NetworkNumber = 3});
    EXPECT_EQ(counter->AFK, -8);
    {
        ExpectedLog warning("AFK message coming from a player 0, this is invalid. IsAFK = True");
        Idle(0, true);
    }
    // 5 is the first number past the four players of a lobby; it and the others are logged and
    // leave AFK as it was.
    for (const int number : {-1, 5, 1000}) {
        ExpectedLog warning("AFK message coming from a player " + std::to_string(number));
        Idle(number, true);
    }
    EXPECT_EQ(counter->AFK, -8);
    Idle(2, false);
    EXPECT_EQ(counter->AFK, 0);
}

TEST_F(LobbyPointCounterTest, DetailsSpellOutEveryPart) {
    const Ref<LobbyPointCounter> counter = Make();
    counter->Setup = 30;
    counter->Kicks = -10;
    counter->Connection = 5;
    counter->PlaySpeed = 12;
    counter->GamePoints = 40;
    counter->Ping = 8;
    counter->PreviousScore = -20;
    // Letters repeat, so position tells the parts apart: C5 is Connection and C40 GamePoints, P12
    // is PlaySpeed and P-20 PreviousScore. The sum is 30 - 10 + 5 + 12 + 40 + 8 - 20 = 65.
    EXPECT_EQ(counter->DetailedScoreDebug(), "S30 K-10 C5 P12 Q0 C40 PNG8 AFK0 P-20");
    EXPECT_EQ(counter->Score(), 65);
}

TEST_F(LobbyPointCounterTest, WithoutAnOnlineSessionNothingIsRemembered) {
    GameState::LastLobbyScore = -40;
    const Ref<LobbyPointCounter> counter = Make();
    Send(NetworkPlayerConnectEvent{.NetworkNumber = 2});
    EXPECT_EQ(counter->Score(), -40 + 2);
    EXPECT_EQ(GameState::LastLobbyScore, -40) << "no session: nothing is written";
}

}  // namespace
}  // namespace brambleton
