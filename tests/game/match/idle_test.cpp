/*
 * Checks the clocks that stop a stalled run: the idle limit, with its warning first, and the
 * separate clock for a player in agony. The fixtures change shared settings and modifiers before
 * the match starts and put them back when they are destroyed. Each test notes a moment on the
 * unscaled clock, then polls the match and compares the time passed with the configured limits,
 * with some tolerance because it looks at intervals.
 */
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/match/run_timer.h"
#include "game/match/versus/versus_control.h"
#include "support/match_test.h"
#include "support/virtual_pad.h"

// Players who stop playing, and runs kept going by the dead: whole party matches without a box, so that every round
// is a run.

namespace brambleton {
namespace {

class IdleTest : public MatchTest {
protected:
    explicit IdleTest(int peerCount = 1) : MatchTest(peerCount) {
        GameSettings& settings = GameSettings::GetInstance();
        // The settings outlive the test, so the old values are read before any of them is
        // overwritten, and the destructor writes them back.
        keptBox = settings.partyBoxMode;
        keptKickTime = settings.CurrentLobbyAFKAutoKickTime;
        keptRespawns = settings.respawnMode;
        settings.partyBoxMode = PartyBoxMode::Disabled;
        settings.respawnMode = RespawnMode::Off;  // The fallen stay down.
    }
    ~IdleTest() override {
        GameSettings& settings = GameSettings::GetInstance();
        settings.partyBoxMode = keptBox;
        settings.CurrentLobbyAFKAutoKickTime = keptKickTime;
        settings.respawnMode = keptRespawns;
    }

    static bool IsWarned(int number) {
        return CharacterOf(number).GetObject().FindChild("Signs/IdleWarning")->IsActive();
    }

    /// Until the characters played here run; the time then.
    [[nodiscard]] static float UntilReleased() {
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed wait is
        // recorded and the time is returned all the same.
        EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
        EXPECT_TRUE(WaitUntil(
            [] {
                const auto& queue = Match().CurrentPlayerQueue();
                // none_of is true for an empty queue, hence the check before it. Players of other
                // peers are left out, since only those played here matter.
                return !queue.empty() && std::ranges::none_of(queue, [](const auto& player) {
                    return player->IsLocalPlayer() && player->CharacterInstance->Waiting;
                });
            },
            20));
        return Time::Unscaled();
    }

    PartyBoxMode keptBox{};
    int keptKickTime = 0;
    RespawnMode keptRespawns{};
};

class IdleOnlineTest : public IdleTest {
protected:
    IdleOnlineTest() : IdleTest(3) {}
};

// Player 1 plays on the host, player 2 on a client; both leave their pads alone. Player 3 stirs once warned, and
// keeps tapping.
TEST_F(IdleOnlineTest, IdlePlayersAreWarnedThenKilledOrKickedWhileTheOthersPlayOn) {
    constexpr int Limit = 12;
    // The warning comes this long before the limit. It has to fall strictly between the release
    // and the limit, or there would be nothing to wait for: a warning time of 5 would put it at 7
    // seconds.
    const int warningTime = GameSettings::GetInstance().AFKWarningTime;
    ASSERT_GT(warningTime, 0);
    ASSERT_LT(warningTime, Limit);
    GameSettings::GetInstance().CurrentLobbyAFKAutoKickTime = Limit;
    StartMatch(GameMode::PARTY);
    const float released = UntilReleased();
    const int round = Match().RoundNumber();
    const auto since = [released] { return Time::Unscaled() - released; };

    // Index 2 plays player 3, since players are numbered from 1 and peers from 0.
    if (peers.Index() == 2) {
        ASSERT_TRUE(WaitUntil([] { return IsWarned(3); }, Limit));
        PadOf(3).Tap(AcceptButton);
        EXPECT_TRUE(WaitUntil([] { return !IsWarned(3); }, 0.5));
        // Tapping goes on until 15 seconds, three past the limit, so a player whose taps did not
        // count would have been punished by then.
        while (since() < Limit + 3) {
            PadOf(3).Tap(AcceptButton);
            RunSeconds(0.4);
            EXPECT_FALSE(IsWarned(3));
            EXPECT_FALSE(CharacterOf(3).Dying() || CharacterOf(3).Dead());
        }
        // With the other two out, player 3 has to finish for the run to end and the next round to
        // begin.
        RunToGoal(3);
    } else {
        const int idle = peers.Index() + 1;
        ASSERT_TRUE(WaitUntil([] { return IsWarned(1) && IsWarned(2); }, Limit)) << "on every peer";
        EXPECT_NEAR(since(), Limit - warningTime, 0.6);
        const Label& text = *CharacterOf(idle).GetObject().FindChild("Signs/IdleWarning")->FindInChildren<Label>();
        // The text is read as soon as the sign appears, when the countdown must still show its
        // full length.
        EXPECT_TRUE(text.Text().ends_with(" " + std::to_string(warningTime))) << text.Text();
        if (peers.IsHost()) Screenshot("idle_warned");
        if (idle == 1) {
            // The idle player on the host is killed and stays in the match, while the one on the
            // client loses the connection, seen there as the controller going away.
            ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Dying(); }, Limit));
            EXPECT_NEAR(since(), Limit, 0.6);
            EXPECT_EQ(CharacterOf(1).LastDeath.name, "AFK Auto-Kill");
        } else {
            ASSERT_TRUE(WaitUntil([] { return !GameControl::Current(); }, Limit + 2));
            EXPECT_NEAR(since(), Limit, 1.0);
            // This peer has been sent out of the match, so it leaves here and takes no part in the
            // round check or the last meeting.
            return peers.Unplug();
        }
    }

    if (peers.IsHost()) {
        // Two remain in the queue: the killed player 1 still counts as a player, the kicked player
        // 2 does not.
        EXPECT_TRUE(WaitForBackground([] { return Match().CurrentPlayerQueue().size() == 2; })) << "player 2 is gone";
    }
    EXPECT_TRUE(WaitUntil([round] { return Match().RoundNumber() > round; }, 30));
    EXPECT_FALSE(IsWarned(3));
    EXPECT_FALSE(CharacterOf(3).Dying() || CharacterOf(3).Dead());
    peers.Meet();
}

// Player 1 reaches the goal; player 2 is killed and hops on in agony, which would keep the run going for ever. A clock
// of two seconds' quiet and then three to go ends it, whatever the run clock had left.
class AgonyTest : public IdleTest {
protected:
    AgonyTest() {
        Modifiers& mods = Modifiers::GetInstance();
        // The values go in by position and have to follow the order of the fields in kept. They
        // are read before the first change below.
        kept = {mods.PostDeathBehaviorMode, mods.agonyTimeLimitInvisible, mods.agonyTimeLimit, mods.ModsApplied(),
                GameSettings::GetInstance().RunTimerLimit};
        mods.PostDeathBehaviorMode = ToInt(PostDeathBehaviors::Agony);
        mods.agonyTimeLimitInvisible = 2;
        mods.agonyTimeLimit = 3;
        // The modifiers are switched on after their values are set; the destructor restores the
        // switch last in the same way.
        mods.SetModsApplied(true);
    }
    ~AgonyTest() override {
        Modifiers& mods = Modifiers::GetInstance();
        mods.PostDeathBehaviorMode = kept.mode;
        mods.agonyTimeLimitInvisible = kept.quiet;
        mods.agonyTimeLimit = kept.limit;
        mods.SetModsApplied(kept.applied);
        GameSettings::GetInstance().RunTimerLimit = kept.runTimerLimit;
    }

    void PlayOutAnAgony(int runTimerLimit) {
        // The limit is set before the match starts, so the run clock begins with it.
        GameSettings::GetInstance().RunTimerLimit = runTimerLimit;
        StartMatch(GameMode::PARTY, 2);
        (void)UntilReleased();
        const int round = Match().RoundNumber();

        // With player 1 at the goal and player 2 dying, nothing but the agony keeps the run open.
        RunToGoal(1);
        CharacterOf(2).KillCharacter("Crossbow", false, 1, false);
        ASSERT_TRUE(WaitUntil([] { return CharacterOf(2).Dying(); }));
        const float alone = Time::Unscaled();
        // The value -1 means not seen yet, so that later passes of the loop do not overwrite the
        // first sighting.
        float clockStarted = -1;
        float runEnded = -1;
        float longestAgony = 0;
        // The bound of 20 seconds ends the loop even if the round never changes, and the checks
        // below then fail.
        while (Match().RoundNumber() == round && Time::Unscaled() - alone < 20) {
            // A hop each quarter of a second keeps the player busy, so the run cannot end merely
            // because the player lies still.
            PadOf(2).Tap(AcceptButton);
            RunSeconds(0.25);
            longestAgony = std::max(longestAgony, CharacterOf(2).agonyTimer);
            const float left = Scene::FindAll<RunTimer>().front()->TimeLeft();
            // Only a clock with at most three seconds left counts as the agony clock. With a run
            // limit of 60 the run clock still shows far more than that at this point and is passed
            // over.
            if (clockStarted < 0 && left > 0 && left <= 3) clockStarted = Time::Unscaled() - alone;
            if (runEnded < 0 && Match<VersusControl>().IsRunClockTripped()) runEnded = Time::Unscaled() - alone;
        }
        EXPECT_GT(longestAgony, 0) << "the hops keep the agony going";
        EXPECT_NEAR(clockStarted, 2, 0.6) << "the clock shows after the quiet delay";
        // Two quiet seconds and three on the clock make five. The tolerance of 0.6 leaves room for
        // the quarter-second steps of the loop.
        EXPECT_NEAR(runEnded, 5, 0.6) << "and runs for its own limit";
        EXPECT_GT(Match().RoundNumber(), round) << "the next round follows";
    }

    struct {
        int mode, quiet, limit;
        bool applied;
        int runTimerLimit;
    } kept{};
};

TEST_F(AgonyTest, AgonyLeftAloneEndsOnAClockOfItsOwn) {
    PlayOutAnAgony(0);
}

TEST_F(AgonyTest, AgonyEndsOnItsClockBeforeALongRunClockWould) {
    // About five seconds into the agony a run clock of 60 would still have most of its time left,
    // so an end at that point has to come from the agony clock.
    PlayOutAnAgony(60);
}

}  // namespace
}  // namespace brambleton
