/*
 * Lays a black hole as player 2 and drops player 1 near it, to check the pull, the death, the
 * owner's credit and the release. `LayAndRun` takes a match from the place phase into the run and
 * leaves exactly one piece in `hole`, either the one laid or the one restored from a save. The
 * tests then move the character by hand with `DropAt` and compare its distance, scale and state
 * after short waits.
 */
#include "game/pieces/traps/blackhole/blackhole.h"

#include <algorithm>

#include "../pieces_in_a_match.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/character/life_fixture.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/collision/check_colliding_player.h"

namespace brambleton {
namespace {

/// Player 2 lays a black hole in the air, and player 1 is dropped near it.
class Blackholes : public PiecesInAMatch {
protected:
    // High enough that a character let go beside it is moved by the hole and not held by the
    // ground.
    static constexpr Vec2 Spot{0, 9};

    // Skips null entries and pieces not yet placed; the cast keeps only black holes, as it gives
    // null for other kinds. It is also handed to `SaveClearAndRestore`, which uses it to find the
    // pieces.
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (piece && piece->Placed() && piece->placedByPlayerNumber == player && piece.As<Blackhole>()) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    static Character& DropAt(int number, Vec2 position) {
        Character& character = CharacterOf(number);
        character.GetObject().SetPosition(position);
        // Without this the character would keep the speed it had before the move, and the
        // distances measured afterwards would not show the pull alone.
        character.ClearVelocity();
        return character;
    }

    // Other kinds of point may be awarded in the same run, so both the kind and the player have to
    // match.
    bool CreditedTo(int number) const {
        return std::ranges::any_of(points.messages, [=](const MsgPointAwarded& point) {
            return point.PointType == PointBlockType::trap && point.PlayerNumber == number;
        });
    }

    /// Lays it, saves, clears and restores the level if asked (which makes it the level's own), and starts the run.
    void LayAndRun(bool restore) {
        StartMatch(GameMode::FREEPLAY, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        Template<Placeable>("pieces/traps/blackhole").Instantiate({.position = Vec3(Spot, 0)})->Place(2);
        RunSeconds(0.5);
        hole = restore ? SaveClearAndRestore({{"blackhole", Spot, 0}}, PiecesOf) : PiecesOf(2);
        // Both tests depend on there being one piece, and the first reads `hole.front()`.
        ASSERT_EQ(hole.size(), 1u);
        // A fatal failure inside a called function only leaves that function, so it has to be
        // passed on here.
        ASSERT_NO_FATAL_FAILURE(RunBoth());
        RunSeconds(0.5);
        ExpectActive(hole);
    }

    std::vector<Ref<Placeable>> hole;
    HeardMessages<MsgPointAwarded> points;
};

TEST_F(Blackholes, PullsACharacterInSwallowsAndKillsItForItsOwnerAndSurvivesPauseAndReset) {
    LayAndRun(false);
    hole.front().As<Blackhole>()->blackholeBurstTime = 0.05f;  // The pull is quicker than the laid piece's streaks.
    // Starts 3 units to the right. The check below wants less than 2.8, so the hole must have
    // drawn it in by more than 0.2 by then.
    Character& victim = DropAt(1, Spot + Vec2(3, 0));
    const auto streaks = [] { return Scene::FindAll<blackholeBurst>(); };
    ASSERT_TRUE(WaitUntil([&] { return !streaks().empty(); }, 1)) << "a streak reaches for the character";
    // Both players run, so the streak must have picked the one that is near.
    EXPECT_EQ(streaks().front()->target.Get(), &victim);
    RunSeconds(0.1);
    EXPECT_LT(glm::distance(victim.GetObject().Position2D(), Spot), 2.8f) << "pulled in";
    Screenshot("blackhole_pulling");

    ASSERT_TRUE(WaitUntil([&] { return victim.Dying() || victim.Dead(); }, 3));
    EXPECT_EQ(victim.LastDeath.name, "Blackhole");
    RunFrames(2);
    EXPECT_TRUE(Scene::FindAll<blackholeBurst>().empty()) << "streaks go as their character dies";
    EXPECT_TRUE(CreditedTo(2));
    // Death comes before the shrinking is over; this wait lets the scale fall to almost nothing
    // and the body settle at the centre.
    RunSeconds(0.7);
    EXPECT_TRUE(victim.InBlackHole());
    EXPECT_LT(victim.GetObject().LocalScale().x, 0.01f) << "swallowed whole";
    EXPECT_NEAR(glm::distance(victim.GetObject().Position2D(), Spot), 0, 0.05f);
    Screenshot("blackhole_swallowed");

    // The swallowed character has to come back from the reset at a visible size and out of the
    // hole, while the hole itself stays active.
    PauseAndReset();
    ExpectActive(hole);
    EXPECT_FALSE(victim.InBlackHole());
    EXPECT_GT(victim.GetObject().LocalScale().x, 0.5f);
}

TEST_F(Blackholes, ACharacterThatCannotDieIsLetGoWithItsFeet) {
    LayAndRun(true);
    Character& survivor = DropAt(1, Spot);
    // Five seconds outlast the 0.3 and 0.2 seconds run below, so the character cannot die at any
    // point of the test.
    survivor.StartInvincibleTimer(5);
    RunSeconds(0.3);
    EXPECT_FALSE(survivor.Dying());
    // From (0, 9) this is (12, 3), over 13 units from the centre and so out of reach.
    DropAt(1, Spot + Vec2(12, -6));
    RunSeconds(0.2);
    EXPECT_FALSE(survivor.InBlackHole());
    EXPECT_TRUE(survivor.FeetPhysicsCollider->Enabled()) << "it can stand again";
    EXPECT_GT(survivor.GetObject().LocalScale().x, 0.5f);
}

}  // namespace
}  // namespace brambleton
