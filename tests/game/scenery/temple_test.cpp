/*
 * Checks two pieces of a temple level: a bridge of crumbling blocks and a golden idol whose
 * lifting sets off a boulder. The bridge is tested by sending game events directly and looking at
 * the blocks right after each. The idol is tested in played rounds, where a character is put on it
 * to pick it up and then run into the pit to let it go. The last test does this over a poor link
 * between two peers and counts the requests that were refused.
 */
#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/platforms/blocks/crumbling_block.h"
#include "game/scenery/props/coin_idol.h"
#include "game/scenery/props/crumbling_block_controller.h"
#include "quick_rounds.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

constexpr const char* Temple = "test/stage/temple";

class CrumblingBridge : public Playtest {
protected:
    CrumblingBridge() { StartIn(Temple); }
    // The mode belongs to a shared settings object that outlives the test, so it is put back for
    // the tests that follow.
    ~CrumblingBridge() override { GameSettings::GetInstance().SetGameMode(mode); }

    static std::vector<Ref<CrumblingBlock>> Blocks() { return Scene::Find<CrumblingBlockController>()->LevelBlocks(); }
    static void Break() {
        // Any level other than 0 counts as damaged for Mended below.
        for (const Ref<CrumblingBlock>& block : Blocks()) block->SetDamageLevel(2);
    }
    // An empty list would count as mended, which is why the test first makes sure that there are
    // three blocks.
    static bool Mended() {
        for (const Ref<CrumblingBlock>& block : Blocks()) {
            if (block->damageLevel != 0) return false;
        }
        return true;
    }

    // Initialised before the constructor's body runs, so it holds the mode from before StartIn.
    const GameMode mode = GameSettings::GetInstance().GameMode();
};

TEST_F(CrumblingBridge, IsMendedForEachRunAndAtPlacementOnlyWhereThereAreNoRounds) {
    ASSERT_EQ(Blocks().size(), 3u);
    EXPECT_TRUE(Blocks().front()->AllowReset);
    struct Case {
        GameMode mode;
        bool mendedAtPlacement;
    };
    for (const Case& c : {Case{GameMode::FREEPLAY, true}, Case{GameMode::CHALLENGE, true}, Case{GameMode::PARTY, false},
                          Case{GameMode::CREATIVE, false}}) {
        SCOPED_TRACE(fmt::format("mode {}", static_cast<int>(c.mode)));
        GameSettings::GetInstance().SetGameMode(c.mode);
        // The blocks are broken again before each event, so that a repair made by an earlier event
        // cannot pass for one made by the next.
        Break();
        GameEventManager::SendEvent(StartPhaseEvent{.Phase = GamePhase::PLACE});
        // No frame is run between the event and this check, so the blocks have to be mended while
        // the event is being sent.
        EXPECT_EQ(Mended(), c.mendedAtPlacement);
        Break();
        GameEventManager::SendEvent(LevelResetEvent{});
        EXPECT_TRUE(Mended()) << "a reset mends it in every mode";
        Break();
        GameEventManager::SendEvent(FreePlayCharacterRespawnEvent{});
        EXPECT_TRUE(Mended());
    }
}

using GoldenIdol = QuickRounds;

TEST_F(GoldenIdol, LiftingItRollsTheBoulderAndItsReturnBringsTheBoulderBack) {
    StartMatch(GameMode::PARTY, 1, Temple);
    const Ref<CoinIdol> idol = Scene::FindPath("Idol")->Find<CoinIdol>();
    const Ref<Animator> stone = Scene::FindPath("Boulder/Stone")->Find<Animator>();
    ASSERT_EQ(stone->StateName(), "Rest");
    // Filled in on the first lift only. The second lift is measured against the same place, so a
    // small error in the return cannot add up.
    Vec3 home{0};

    for (int lift = 0; lift < 2; ++lift) {
        SCOPED_TRACE(fmt::format("lift {}", lift));
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        // The character is held back at the start of a run and can be moved to the idol only after
        // that.
        ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting; }, 20));
        if (lift == 0) {
            home = idol->GetObject().Position();
            Object& head = *Scene::FindPath("Sphinx/Head");
            EXPECT_TRUE(WaitUntil([&] { return head.LocalPosition().y > 2; }, 4)) << "the sphinx rises with the run";
        }
        // Being at the idol's place is enough to pick it up, so no input is needed.
        CharacterOf(1).PositionCharacter(home, false);
        ASSERT_TRUE(WaitUntil([&] { return idol->Carrier(); }, 3));
        EXPECT_TRUE(idol->Triggered());
        ASSERT_TRUE(WaitUntil([&] { return stone->StateName() == "Roll"; }, 1)) << "the boulder sets off";
        ASSERT_TRUE(WaitUntil([&] { return stone->StateName() == "Rolled"; }, 6));
        // The stone moves towards negative x, and the state name alone would not show that it
        // really covered the distance.
        EXPECT_LT(stone->GetObject().LocalPosition().x, -20) << "down its whole way";

        // The fall makes the carrier let go, and it also ends the run, as there is no other
        // player.
        RunIntoPit(1);
        // First waits for the glide to begin and then for it to end. Waiting only for the end
        // could succeed before the idol had set off.
        ASSERT_TRUE(WaitUntil([&] { return idol->Moving(); }, 10)) << "let go, it glides home";
        ASSERT_TRUE(WaitUntil([&] { return !idol->Moving(); }, 3));
        EXPECT_FALSE(idol->Triggered());
        ASSERT_TRUE(WaitUntil([&] { return stone->StateName() == "Rest"; }, 2)) << "the boulder is back";
        EXPECT_LT(glm::distance(idol->GetObject().Position(), home), 0.05f) << "home on its plinth";
    }
}

// An idol that its carrier let go sets off home in the frame that the run ends: until then it would seem to lie at rest
// where it fell, and a peer that looked at the level in that frame would see it there.
TEST_F(GoldenIdol, LetGoInARunItIsOnItsWayHomeAsThePlacingBegins) {
    StartMatch(GameMode::PARTY, 1, Temple);
    const Ref<CoinIdol> idol = Scene::FindPath("Idol")->Find<CoinIdol>();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting; }, 20));
    // Read before anyone has touched the idol, so it is the place that it must return to.
    const Vec3 home = idol->GetObject().Position();
    CharacterOf(1).PositionCharacter(home, false);
    ASSERT_TRUE(WaitUntil([&] { return idol->Carrier(); }, 3));

    RunIntoPit(1);
    ASSERT_TRUE(WaitUntil([&] { return !idol->Carrier(); }, 10));
    ASSERT_FALSE(idol->Moving()) << "in a party it lies where it was let go until the run ends";
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    // Checked straight after the wait, with no frame in between, so it holds only if the idol sets
    // off in the same frame in which the phase changes.
    EXPECT_TRUE(idol->Moving()) << "still at rest away from home, at " << idol->GetObject().Position2D().x << ", "
                                << idol->GetObject().Position2D().y;
    ASSERT_TRUE(WaitUntil([&] { return idol->AtSpawnPoint(); }, 3));
    EXPECT_LT(glm::distance(idol->GetObject().Position(), home), 0.05f);
}

class GoldenIdolOnline : public QuickRounds {
protected:
    // The slow link stretches the time between the client's request and the host's answer, which
    // is the time this test is about.
    GoldenIdolOnline() : QuickRounds(2, LinkQuality::Poor) {}
};

// The client's carrier is its own until the host's answer to its fall comes back, a round trip later; meanwhile it
// must not ask again every frame.
TEST_F(GoldenIdolOnline, AClientsCarrierThatFallsLetsGoOfTheIdolOnce) {
    StartMatch(GameMode::PARTY, 1, Temple);
    const Ref<CoinIdol> idol = Scene::FindPath("Idol")->Find<CoinIdol>();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // Each peer waits for the character that it plays itself.
    ASSERT_TRUE(WaitUntil([] { return PlaysHere(1) ? !CharacterOf(1).Waiting : !CharacterOf(2).Waiting; }, 20));
    // Set up before the idol is taken. The message is allowed to be missing, and the test itself
    // then demands a count of 0.
    const ExpectedLog refused("let go of coin", ExpectedLog::Need::Maybe);
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(idol->GetObject().Position(), false);
    // Compares identity, so on each peer the carrier has to be that peer's own object for
    // character 2.
    ASSERT_TRUE(WaitUntil([&] { return idol->Carrier().Get() == &CharacterOf(2); }, 5));

    RunIntoPit(2);
    ASSERT_TRUE(WaitUntil([&] { return !idol->Carrier(); }, 10)) << "let go everywhere";
    peers.Meet();
    // Read after the idol is free on this peer and the peers have met, so refusals that arrived
    // late are counted too.
    EXPECT_EQ(refused.Count(), 0) << "asked to let go again after the first";
}

}  // namespace
}  // namespace brambleton
