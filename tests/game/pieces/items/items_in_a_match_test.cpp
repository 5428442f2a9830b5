#include "../pieces_in_a_match.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/items/bomb.h"

namespace brambleton {
namespace {

/// Player 2 builds, and both run.
class ItemsInAMatch : public PiecesInAMatch {
protected:
    /// Each piece in every way that it can face, in a row in the air; honey sits on a crate.
    static std::vector<Laid> EveryWayRound() {
        return InRows({{"items/coin", 1}, {"traps/beehive", 1}, {"items/honey", 4}}, 4);
    }

    static Ref<Placeable> Lay(const std::string& name, Vec2 position, float angle, int player) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name)
                                   .Instantiate({.position = Vec3(position, 0), .rotation = FromAngle(angle)});
        piece->Place(player);
        return piece;
    }

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) {
            return piece.Name == "Coin" || piece.Name == "Beehive" || piece.Name == "Honey";
        });
    }
};

TEST_F(ItemsInAMatch, EveryWayRoundTheyAreSavedRestoredRunPausedResetAndBombed) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = EveryWayRound();
    for (const Laid& item : laid) {
        if (item.piece == "items/honey") {
            const Vec2 below = Vec2(FromAngle(item.angle) * Vec3(0, -1, 0));
            Lay("platforms/crate", item.position + below, 0, 2);
            RunFrames(2);
        }
        Lay(item.piece, item.position, item.angle, 2);
        RunFrames(2);
    }
    RunSeconds(0.5);
    ASSERT_EQ(PiecesOf(2).size(), laid.size()) << "the honey holds on to its crates";

    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_FALSE(restored.empty());

    RunBoth();
    RunSeconds(1);
    ExpectActive(restored);
    Screenshot("items_in_a_match");

    PauseAndReset();
    ExpectActive(restored);

    BackToPlacing();

    // Three huge bombs take them all, and leaves nothing of them behind.
    BlowUp({Vec2(-6, 4), Vec2(0, 4), Vec2(6.5f, 4)});
    ExpectBlownAway(restored);
}

}  // namespace
}  // namespace brambleton
