/*
 * Takes a row of traps, turned every way they can face, through a whole free-play match: placed,
 * saved, cleared, restored, run, paused and reset. EveryWayRound supplies the layout and PiecesOf
 * finds the traps that a player has placed. From the restore on, the checks use only the restored
 * pieces.
 */
#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/active_block.h"

namespace brambleton {
namespace {

/// Player 2 builds, and both run.
class TrapsInAMatch : public PiecesInAMatch {
protected:
    /// Every trap of this kind in each way that it can face, in a row in the air.
    static std::vector<Laid> EveryWayRound() {
        return InRows({{"spinning_saw", 1},
                       {"linear_saw", 4},
                       {"swinging_axe", 4},
                       {"barbed_wire", 4},
                       {"pressure_spikes", 4},
                       {"lighter", 4},
                       {"fire_hydrant", 4}},
                      5);
    }

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) { return piece.Category == PieceCategory::TRAP; });
    }
};

TEST_F(TrapsInAMatch, EveryWayRoundTheyAreSavedRestoredRunPausedAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = EveryWayRound();
    for (const Laid& trap : laid) {
        Ref<Placeable> piece =
            Template<Placeable>("pieces/traps/" + trap.piece)
                .Instantiate({.position = Vec3(trap.position, 0), .rotation = FromAngle(trap.angle)});
        // The traps belong to player 2, the player whose pieces the later search has to find.
        piece->Place(2);
    }
    RunSeconds(0.5);

    // PiecesOf is handed over as a function, so the helper can look the pieces up whenever it
    // needs them.
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    // Without this, an empty list would let the loops below pass with nothing checked.
    ASSERT_FALSE(restored.empty());

    // A fatal failure inside the helper would only leave the helper, so the macro ends the test
    // here too.
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(1);
    for (const Ref<Placeable>& piece : restored) {
        // Traps that are no ActiveBlock give an empty reference and are passed over.
        if (Ref<ActiveBlock> active = piece.As<ActiveBlock>()) {
            EXPECT_TRUE(active->Active()) << piece->Name;
        }
        if (piece->Name == "SwingingAxe") {
            EXPECT_EQ(piece->FindInChildren<Animator>()->StateName(), "Swing");
        }
    }
    Screenshot("traps_in_a_match");

    PauseAndReset();
    for (const Ref<Placeable>& piece : restored) {
        if (Ref<ActiveBlock> active = piece.As<ActiveBlock>()) {
            EXPECT_TRUE(active->Active()) << piece->Name;
        }
    }
}

}  // namespace
}  // namespace brambleton
