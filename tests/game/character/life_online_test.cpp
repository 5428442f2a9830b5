/*
 * Checks that death, respawn, corpses and idling look the same on the host and on a client over a
 * poor link, and that coins are accounted for once. Both peers execute each LifeOnline test;
 * branches on IsHost pick who acts, while the checks after them run on both. The last two tests
 * use plain LifeTest and need no second peer.
 */
#include "engine/net/net.h"
#include "game/core/events/player_events.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/items/coin.h"
#include "life_fixture.h"

namespace brambleton {

namespace {

/// Whatever happens, happens to the client's character.
class LifeOnline : public LifeTest {
protected:
    LifeOnline() : LifeTest(2, LinkQuality::Poor) {}

    // Picks the character by its number and so means the same player on both peers, unlike Hero(),
    // which is the local one.
    static Character& Guest() { return *CharacterNumbered(2); }
    static bool IsWarned(const Character& character) {
        return character.GetObject().FindChild("Signs/IdleWarning")->IsActive();
    }

    void GuestDies() {
        // Only the client steers its character into the spikes; both peers then wait until they
        // see it dying.
        if (!peers.IsHost()) {
            ASSERT_TRUE(RunIntoSpikes());
        }
        ASSERT_TRUE(WaitUntil([] { return Guest().Dying(); }));
    }
};

TEST_F(LifeOnline, DeathIsSeenByAllAndCountedOnce) {
    Heard<PlayerKilledEvent> kills;
    StartRun();
    // The host tries to kill a character that belongs to the client. The cause is still "World" at
    // the end, so this call must have had no effect.
    if (peers.IsHost()) Guest().KillCharacter("Crossbow", true, 1, true);
    GuestDies();
    ASSERT_TRUE(WaitUntil([] { return Guest().Dead(); }));
    EXPECT_EQ(Guest().LastDeath.name, "World");
    EXPECT_EQ(Guest().CurrentAnim(), AnimState::DIE);
    // Statistics and the kill event belong to the dying player's own machine, so the host counts
    // none.
    EXPECT_EQ(Stat(Stats::TotalDeaths), peers.IsHost() ? 0 : 1);
    EXPECT_EQ(kills.events.size(), peers.IsHost() ? 0u : 1u);
    peers.Meet();
}

TEST_F(LifeOnline, RespawnCostsOneLifeEverywhere) {
    StartRun();
    GiveLives(RespawnMode::LivesPerRound, 3);
    GuestDies();
    ASSERT_TRUE(WaitUntil([] { return !Guest().Dying(); }));
    // Leaves time for a second deduction to arrive, which would show as 1 life instead of 2.
    RunSeconds(2);
    EXPECT_EQ(Guest().AssociatedGamePlayer()->lives, 2);
    EXPECT_NEAR(Soles(Guest()).x, Start, 0.1f);
    EXPECT_TRUE(Guest().Enabled() && Guest().Visible() && !Guest().Dead() && !Guest().Dying());
    peers.Meet();
}

TEST_F(LifeOnline, CorpseComesAndGoesEverywhere) {
    StartRun(PostDeathBehaviors::Ghost);
    GuestDies();
    ASSERT_TRUE(WaitUntil([] { return Guest().extraCorpse && Guest().isGhost; }));
    RunSeconds(1);
    EXPECT_EQ(Guest().extraCorpse->HasAuthority(), !peers.IsHost());
    EXPECT_NEAR(Guest().extraCorpse->GetObject().Position().x, Guest().GetObject().Position().x, 0.3f);
    peers.Meet();

    if (!peers.IsHost()) Guest().Disable(true);
    // The corpse is itself a character: with two players the list holds three until it is gone.
    EXPECT_TRUE(WaitUntil([] { return Character::AllCharacters().size() == 2; }));
    peers.Meet();
}

TEST_F(LifeOnline, IdlePlayerIsWarnedUntilTheyStir) {
    StartRun();
    Rules().CurrentLobbyAFKAutoKickTime = 14;
    RunSeconds(1.5);
    EXPECT_FALSE(IsWarned(Guest()));
    ASSERT_TRUE(WaitUntil([] { return IsWarned(Guest()); }));
    if (peers.IsHost()) Photograph(Guest(), "life_idle");
    peers.Meet();

    if (!peers.IsHost()) Pad().Tap(JumpButton);
    EXPECT_TRUE(WaitUntil([] { return !IsWarned(Guest()); }, 2));
    EXPECT_FALSE(Guest().HasExceededAFKLimit());
    // The tap restarted the idle time, so the limit of 14 seconds is reached again without input;
    // 16 leaves two to spare.
    EXPECT_TRUE(WaitUntil([] { return Guest().HasExceededAFKLimit(); }, 16));
    peers.Meet();
}

TEST_F(LifeTest, NobodyIsIdleOnTheCouch) {
    StartRun();
    RunSeconds(3);
    EXPECT_EQ(Hero().TimeSpentAFK(), 0);
}

TEST_F(LifeTest, CoinIsDroppedOrBankedOnceAndOnlyByWhoeverGotIt) {
    Heard<CoinPickupEvent> heard;
    HeardMessages<MsgPointAwarded> points;
    StartCourse(2);
    Ref<Object> piece = Object::Create("Coin");
    // The child object carries the network identity, and its id is what the commands below use to
    // name the coin.
    Ref<Object> surrogate = Template<>("net/surrogate").Instantiate({.parent = piece});
    Net::Spawn(*surrogate);
    piece->SetActive(false);
    piece->Add<Coin>();
    const NetId coin = Net::IdOf(surrogate);
    // Forgets earlier events, asks for a drop and returns how many pickup events came of it: 1
    // means the drop was accepted, 0 that it was refused.
    const auto dropsBy = [&](Character& character) {
        heard.events.clear();
        character.CmdDroppedCoin(coin, {}, false);
        RunSeconds(0.1);
        return heard.events.size();
    };

    // Four cases in order: nobody holds the coin, someone else holds it, the holder drops it, and
    // the former holder tries again. Just the third gets through.
    EXPECT_EQ(dropsBy(Hero(0)), 0u);
    Hero(0).CmdRequestGrabCoin(coin);
    RunSeconds(0.1);
    EXPECT_EQ(dropsBy(Hero(1)), 0u);
    EXPECT_EQ(dropsBy(Hero(0)), 1u);
    EXPECT_EQ(dropsBy(Hero(0)), 0u);

    Hero(1).CmdRequestGrabCoin(coin);
    RunSeconds(0.1);
    // Character 0 no longer has the coin and character 1 reports twice, so three calls must yield
    // a single point.
    for (const int index : {0, 1, 1}) Hero(index).CmdFinishedWithCoin(coin);
    RunSeconds(0.1);
    ASSERT_EQ(points.messages.size(), 1u);
    EXPECT_EQ(points.messages[0].PlayerNumber, Hero(1).networkNumber);
}

}  // namespace

}  // namespace brambleton
