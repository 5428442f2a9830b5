/*
 * Covers decorations and set pieces, first one at a time and then together in a running match. The
 * single tests look at layers, colours, drawing order and the placed signal. The match test lays
 * out a whole set, takes it through saving, restoring, running and resetting, and bombs it last,
 * since that removes the blocks the earlier steps need.
 */
#include "../piece_fixture.h"
#include "../pieces_in_a_match.h"
#include "engine/render/sprite.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/decoration/decorative_item_block.h"

namespace brambleton {
namespace {

using Layer = DecorativeItemBlock::DecorativeLayer;

using DecorationTest = PieceTest;

TEST_F(DecorationTest, EachIsDrawnOnItsLayerAndLeavesItsCellsToOtherPieces) {
    const struct {
        const char* name;
        const char* layer;
    } decorations[] = {{"decoration/tree", "Background 1"},
                       {"decoration/flowers", "Foreground Background"},
                       {"decoration/mountain", "Background 5"},
                       {"decoration/cloud", "Background 1"},
                       {"decoration/fence", "Default"}};
    for (const auto& [name, layer] : decorations) {
        SCOPED_TRACE(name);
        const Ref<DecorativeItemBlock> decoration = Put(name, {0, 0}).As<DecorativeItemBlock>();
        ASSERT_TRUE(decoration);
        EXPECT_TRUE(decoration->isSetPiece && decoration->inDestructible);
        for (const Ref<Sprite>& sprite : decoration->ArtSprites) EXPECT_EQ(sprite->sortingLayer.Name(), layer);

        const Ref<Placeable> crate = Carry("platforms/crate", {0, 0});
        EXPECT_TRUE(crate->CanPlace()) << "a piece may stand over a decoration";
        crate->GetObject().DestroyNow();
        decoration->GetObject().DestroyNow();
        // The next decoration goes to the same spot, so both pieces are destroyed and two frames
        // run before it is put there.
        RunFrames(2);
    }
    EXPECT_EQ(DecorativeItemBlock::GetLayerName(static_cast<Layer>(7)), "Default");
}

TEST_F(DecorationTest, PlacingRaisesItsSignalAndTintingKeepsItsOwnColours) {
    const Ref<DecorativeItemBlock> tree = Carry("decoration/tree", {0, 0}).As<DecorativeItemBlock>();
    ASSERT_TRUE(tree);
    int placed = 0;
    // Connected before placing, or the signal would be missed. Place and EnablePlaced together
    // must raise it once, not once each.
    tree->OnPlaced.Connect(*tree, [&] { ++placed; });
    const Color own = tree->ArtSprites.front()->color;

    tree->Tint();
    EXPECT_EQ(tree->ArtSprites.front()->color, own) << "carried where it fits, it keeps its colours";
    tree->Place(1);
    tree->EnablePlaced();
    EXPECT_EQ(placed, 1);

    tree->AddBombTint(Color::Black);
    // The colour is read after Tint has run, both when the bomb tint is added and when it is
    // removed. The own colour was copied earlier, so it is unaffected by these changes.
    tree->Tint();
    EXPECT_EQ(tree->ArtSprites.front()->color, Color::Black);
    tree->RemoveBombTint();
    tree->Tint();
    EXPECT_EQ(tree->ArtSprites.front()->color, own);

    tree->BringToFrontTemporarily();
    // One bound serves both checks: 10000 or more while in front, and below it once the order is
    // restored.
    EXPECT_GE(tree->ArtSprites.front()->order, 10000);
    tree->RestoreOriginalOrder();
    EXPECT_LT(tree->ArtSprites.front()->order, 10000);
}

/// Player 2 builds, and both run.
class SetPiecesInAMatch : public PiecesInAMatch {
protected:
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        // Filtering on isSetPiece keeps the player's other pieces out of the count that is
        // compared with the laid set.
        return PlacedBy(player, [](const Placeable& piece) { return piece.isSetPiece; });
    }
};

TEST_F(SetPiecesInAMatch, EveryWayRoundTheyAreSavedRestoredRunPausedResetAndOnlyTheBlocksAreBombed) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Three blocks laid four times each and five decorations laid once make 3 * 4 + 5 = 17 pieces.
    const std::vector<Laid> laid = InRows({{"set/block", 4},
                                           {"set/beam", 4},
                                           {"set/slab", 4},
                                           {"decoration/flowers", 1},
                                           {"decoration/fence", 1},
                                           {"decoration/cloud", 1},
                                           {"decoration/tree", 1},
                                           {"decoration/mountain", 1}},
                                          4.5f);
    for (const Laid& item : laid) {
        Template<Placeable>("pieces/" + item.piece)
            .Instantiate({.position = Vec3(item.position, 0), .rotation = FromAngle(item.angle)})
            ->Place(2);
        RunFrames(2);
    }
    RunSeconds(0.5);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    // The last loop pairs restored and laid pieces by index, so both lists must have the same
    // length and the same order.
    ASSERT_EQ(restored.size(), laid.size());

    RunBoth();
    RunSeconds(1);
    Screenshot("set_pieces_in_a_match");
    PauseAndReset();
    BackToPlacing();

    BlowUp({Vec2(-5.5f, 6), Vec2(1.5f, 6), Vec2(8.5f, 6), Vec2(-5.5f, 13), Vec2(1.5f, 13)});
    for (size_t index = 0; index < laid.size(); ++index) {
        const Ref<Placeable>& piece = restored[index];
        if (laid[index].piece.starts_with("decoration/")) {
            EXPECT_TRUE(piece && !piece->MarkedForDestruction()) << laid[index].piece;
        } else {
            // A bombed block may already be gone, leaving an empty reference, or still be waiting
            // for its removal, so either state passes. A decoration has to be present and
            // unmarked.
            EXPECT_TRUE(!piece || piece->MarkedForDestruction()) << laid[index].piece;
        }
    }
}

}  // namespace
}  // namespace brambleton
