/*
 * Tests a block that breaks by stages when it is run over, landed on, shot, bombed or struck by an
 * anvil, and falls at the last stage. Each change of damageLevel is followed by a rest of Delay
 * seconds in which further hits are lost, so the tests space their hits with Hit. A hit takes
 * effect at the next step and not within the call, and the number is shared through the block's
 * surrogate. Whether a broken block comes back depends on the case: a free play reset mends it,
 * while a party or a bomb does not.
 */
#include "game/pieces/platforms/blocks/crumbling_block.h"

#include "../one_piece_online.h"
#include "../pieces_in_a_match.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_damage_buttons.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/items/bomb.h"
#include "game/pieces/traps/crushers/thwomp.h"

namespace brambleton {
namespace {

/// Player 2 lays crumbling blocks: a row flush with the ground that the runners cross, and one in each turn in the air.
class CrumblingBlockInAMatch : public PiecesInAMatch {
protected:
    // The row fills x -6, -5 and -4 at height 0, level with the ground.
    static constexpr float RowStart = -6;
    static constexpr int RowLength = 3;

    // The order matters, as the tests use it as an index: the first RowLength pieces are the row,
    // and the four in the air follow with turns of 0, 90, 180 and 270 degrees at x -4, -1, 2 and
    // 5.
    static std::vector<Laid> Layout() {
        std::vector<Laid> laid;
        for (int cell = 0; cell < RowLength; ++cell) laid.push_back({"crumbling_block", {RowStart + cell, 0}, 0});
        for (int turn = 0; turn < 4; ++turn) laid.push_back({"crumbling_block", {-4.f + 3 * turn, 5}, 90.f * turn});
        return laid;
    }

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (piece && piece->Placed() && piece->placedByPlayerNumber == player && piece->Find<CrumblingBlock>()) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    // Every test that uses this gets blocks that have been through saving and loading, so they
    // also check that the pieces come back able to break. The callers stop if the list is empty.
    static std::vector<Ref<Placeable>> LayAndRestore() {
        const std::vector<Laid> laid = Layout();
        LayOut("pieces/platforms/", laid);
        RunSeconds(0.5);
        return SaveClearAndRestore(laid, PiecesOf);
    }

    // A block that falls keeps its object, so it is the enabled solid colliders that tell whether
    // it still holds anyone. Triggers do not count.
    static bool SolidOn(const CrumblingBlock& block) {
        for (const Ref<Collider>& collider : block.GetObject().FindAllInChildren<Collider>()) {
            if (!collider->IsTrigger() && collider->IsEnabled()) return true;
        }
        return false;
    }

    /// Breaks it one stage, as a shot does, and waits out the rest that follows.
    static void Hit(CrumblingBlock& block) {
        block.ProjectileTrigger();
        // The extra 0.1 seconds carries it past the end of the rest; a hit right at Delay might
        // still be lost.
        RunSeconds(block.Delay + 0.1);
    }
};

TEST_F(CrumblingBlockInAMatch, RunnersBreakItAndAFreePlayResetMendsItInEveryTurn) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Ref<Placeable>> restored = LayAndRestore();
    ASSERT_FALSE(restored.empty());
    std::vector<Ref<CrumblingBlock>> blocks;
    for (const Ref<Placeable>& piece : restored) blocks.push_back(piece.As<CrumblingBlock>());

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    ExpectActive(restored);
    for (const Ref<CrumblingBlock>& block : blocks) EXPECT_EQ(block->damageLevel, 0) << "standing still breaks nothing";

    // Runs on to x -6 + 3 + 1 = -2, a cell past the row, so that the last block has been left as
    // well.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > RowStart + RowLength + 1; });
    RunSeconds(0.2);
    for (int cell = 0; cell < RowLength; ++cell) EXPECT_EQ(blocks[cell]->damageLevel, 1) << "crossed at a run";
    EXPECT_EQ(blocks[RowLength]->damageLevel, 0) << "out of reach in the air";
    EXPECT_EQ(blocks[0]->mainArtSprite->image, blocks[0]->artReference.broken1);

    // Hits within the rest after a change are lost; three spaced ones bring any turn down.
    for (size_t index = RowLength; index < blocks.size(); ++index) {
        CrumblingBlock& block = *blocks[index];
        // Two hits in a row count as one: the level goes to 1, not 2. The two spaced hits below
        // then make it 3, the destroyed level.
        block.ProjectileTrigger();
        block.ProjectileTrigger();
        RunSeconds(block.Delay + 0.1);
        EXPECT_EQ(block.damageLevel, 1) << block.GetObject().Angle();
        Hit(block);
        Hit(block);
        EXPECT_EQ(block.damageLevel, block.DestroyedDamageLevel);
        EXPECT_TRUE(block.Falling());
        EXPECT_FALSE(SolidOn(block));
        EXPECT_LT(block.GetObject().Position().y, 5) << "it has begun to fall";
        EXPECT_FALSE(block.MarkedForDestruction()) << "a reset can bring it back";
    }
    Screenshot("crumbling_blocks_broken");

    GameEventManager::SendEvent(PauseEvent{true, 1});
    const float pausedAt = blocks.back()->GetObject().Position().y;
    RunSeconds(0.5);
    // Compared exactly, since a paused block must not move at all. It falls again after the pause,
    // which shows that the pause did not end the fall.
    EXPECT_EQ(blocks.back()->GetObject().Position().y, pausedAt);
    GameEventManager::SendEvent(PauseEvent{false, 1});
    RunSeconds(0.2);
    EXPECT_LT(blocks.back()->GetObject().Position().y, pausedAt);

    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    ExpectActive(restored);
    for (const Ref<CrumblingBlock>& block : blocks) {
        EXPECT_EQ(block->damageLevel, 0);
        EXPECT_FALSE(block->Falling());
        EXPECT_TRUE(SolidOn(*block));
        // A reset has to undo the fall as well as the damage: the block returns from wherever it
        // had sunk to.
        EXPECT_NEAR(glm::distance(block->GetObject().Position2D(), block->OriginalPosition), 0, 0.01f);
        EXPECT_EQ(block->mainArtSprite->image, block->artReference.hold);
    }

    // A fall from high up lands hard enough to break it.
    Character& faller = CharacterOf(2);
    // The x is -6 + 1 = -5, the middle of the row, which is blocks[1]. The nearest block in the
    // air hangs a cell to the right, so the way down is free.
    faller.GetObject().Teleport(Vec3(RowStart + 1, 7, faller.GetObject().Position().z));
    ASSERT_TRUE(WaitUntil([&] { return faller.GetObject().Position().y < 1.5f; }, 3));
    RunSeconds(0.3);
    EXPECT_EQ(blocks[1]->damageLevel, 1) << "landed on";
}

TEST_F(CrumblingBlockInAMatch, AfterALongRestItBreaksAtTheStepAfterAHitOrANewNumberFromItsSurrogate) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Ref<Placeable>> restored = LayAndRestore();
    ASSERT_FALSE(restored.empty());
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    CrumblingBlock& block = *restored.back().As<CrumblingBlock>();
    ASSERT_TRUE(block.NetSurrogate);

    // Long enough for the block to have nothing left to do. A hit must still wake it at the very
    // next step.
    RunSeconds(3);
    block.ProjectileTrigger();
    // ProjectileTrigger only notes the hit; the level changes when the next step runs.
    EXPECT_EQ(block.damageLevel, 0);
    RunFrames(1);
    EXPECT_EQ(block.damageLevel, 1) << "a hit";
    RunSeconds(block.Delay + 3);

    // As a peer's hit comes back from the host.
    block.NetSurrogate->SetIntVal(2);
    // A new number on the surrogate also waits for the step. The block then takes over the number
    // itself, and the picture that goes with it.
    EXPECT_EQ(block.damageLevel, 1);
    RunFrames(1);
    EXPECT_EQ(block.damageLevel, 2) << "a number from the surrogate";
    EXPECT_EQ(block.mainArtSprite->image, block.artReference.broken2);
    RunSeconds(block.Delay + 3);

    // The level is 2 by now, so this third stage is the destroyed one and the fall begins.
    block.ProjectileTrigger();
    RunFrames(1);
    EXPECT_EQ(block.damageLevel, block.DestroyedDamageLevel);
    const float top = block.GetObject().Position().y;
    // Nothing touches the block during this second, so it must keep itself moving.
    RunSeconds(1);
    EXPECT_LT(block.GetObject().Position().y, top - 0.1f) << "it falls on by itself";
}

TEST_F(CrumblingBlockInAMatch, ABombBringsItDownForGoodAndAnUnplacedOneIgnoresTheBlast) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Ref<Placeable>> restored = LayAndRestore();
    ASSERT_FALSE(restored.empty());

    // A carried block has no surrogate yet: the blast must pass it by.
    const Ref<CrumblingBlock> carried = Template<Placeable>("pieces/platforms/crumbling_block")
                                            .Instantiate({.position = Vec3(0, 12, 0)})
                                            .As<CrumblingBlock>();
    ASSERT_FALSE(carried->NetSurrogate);
    carried->AddBombDamage(999999);  // What every bomb deals.
    RunFrames(2);
    EXPECT_EQ(carried->damageLevel, 0);
    EXPECT_FALSE(carried->Falling());
    carried->GetObject().Destroy();

    const Ref<Bomb> bomb = Template<Placeable>("pieces/items/huge_bomb").Instantiate().As<Bomb>();
    // The bomb is made here and not taken from a cursor, so it goes through the steps of a carried
    // piece by hand, with two frames at its new place before it is laid.
    bomb->PickUp();
    bomb->EnablePlacement(true);
    // Right above the middle block of the row, which puts all three within the blast. The last
    // block, at (5, 5), is more than ten units away.
    bomb->GetObject().SetPosition(Vec2(-5, 1));
    RunFrames(2);
    bomb->Place(1);
    // The bomb may already be gone when it is looked at, so an empty reference counts as exploded
    // too. The blocks below are read the same way.
    ASSERT_TRUE(WaitUntil([&] { return !bomb || bomb->MarkedForDestruction(); }, 5));
    RunSeconds(1);
    for (int cell = 0; cell < RowLength; ++cell) {
        EXPECT_TRUE(!restored[cell] || restored[cell]->MarkedForDestruction()) << "even in free play";
    }
    EXPECT_FALSE(restored.back()->MarkedForDestruction()) << "beyond the blast";
    // Marked pieces can linger until this call. A few frames later the references are empty, so no
    // reset can bring the blocks back.
    Match().DestroyMarkedPiecesNow();
    RunFrames(3);
    for (int cell = 0; cell < RowLength; ++cell) EXPECT_FALSE(restored[cell]);
}

TEST_F(CrumblingBlockInAMatch, AFallingAnvilBreaksItAStageEachTimeAndSoDoesABolt) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // The dropper is right above the first block, at x 1, and the crossbow is level with the
    // second, at height 6. Each block is thus reached by one trap only.
    const std::vector<Laid> laid = {{"platforms/crumbling_block", {1, 3}, 0},
                                    {"platforms/crumbling_block", {-3, 6}, 0},
                                    {"traps/anvil_dropper", {1, 8}, 0},
                                    {"traps/crossbow", {-5, 6}, 0}};
    LayOut("pieces/", laid);
    RunSeconds(0.5);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, [](int player) {
        // Three kinds of piece were laid, so they are picked by name and not by component.
        return PlacedBy(player, [](const Placeable& piece) {
            return piece.Name == "CrumblingBlock" || piece.Name == "AnvilDropper" || piece.Name == "Crossbow";
        });
    });
    ASSERT_EQ(restored.size(), laid.size());
    CrumblingBlock& underAnvil = *restored[0].As<CrumblingBlock>();
    CrumblingBlock& inLine = *restored[1].As<CrumblingBlock>();
    Thwomp& thwomp = *restored[2].As<Thwomp>();
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);

    // Two drops and not three, since a third stage would bring the block down and leave nothing
    // for the anvil to rest on.
    for (int drop = 1; drop <= 2; ++drop) {
        SCOPED_TRACE(drop);
        thwomp.SignalThwompTriggered();
        ASSERT_TRUE(WaitUntil([&] { return thwomp.State() == ThwompState::GROUNDED; }, 3));
        RunSeconds(0.2);
        // The anvil lies on the block for longer than it takes to strike, yet each drop may count
        // only once.
        EXPECT_EQ(underAnvil.damageLevel, drop);
        EXPECT_NEAR(thwomp.anvil->GetObject().Position().y, 3.7f, 0.05f) << "its sole rests on the top of the block";
        if (drop == 1) Screenshot("crumbling_block_under_an_anvil");
        // The next drop can be set off only after the anvil is back up.
        ASSERT_TRUE(WaitUntil([&] { return thwomp.State() == ThwompState::REST; }, 6));
    }
    EXPECT_EQ(underAnvil.damageLevel, 2) << "back in its hatch, the anvil breaks nothing more";
    EXPECT_TRUE(WaitUntil([&] { return inLine.damageLevel > 0; }, 3)) << "the crossbow's bolt";
}

TEST_F(CrumblingBlockInAMatch, InAPartyItRestsOnTheFloorAfterAFallWhetherItFellAllTheWayOrTheRunEndedFirst) {
    GameSettings& rules = GameSettings::GetInstance();
    // GetInstance gives a reference to the shared settings, so this copy is what puts them back at
    // the end.
    const GameSettings kept = rules;
    rules.partyBoxMode = PartyBoxMode::Disabled;  // The run follows the placing at once.
    rules.RunTimerLimit = 0;
    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    LayOut("pieces/platforms/", {{"crumbling_block", {-4, 5}, 0}, {"crumbling_block", {2, 5}, 0}});
    std::vector<Ref<CrumblingBlock>> blocks;
    for (const Ref<Placeable>& piece : PiecesOf(2)) {
        // These blocks skip saving and loading, so their surrogates are spawned here by hand
        // before the run starts.
        Match().SpawnNetSurrogate(piece->ID);
        blocks.push_back(piece.As<CrumblingBlock>());
    }
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 30));
    // The phase alone is not enough: the run proper begins once neither character is waiting.
    ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting && !CharacterOf(2).Waiting; }, 20));

    CrumblingBlock& whole = *blocks[0];
    CrumblingBlock& cutShort = *blocks[1];
    for (int hit = 0; hit < whole.DestroyedDamageLevel; ++hit) Hit(whole);
    ASSERT_TRUE(WaitUntil([&] { return whole.GetObject().Position().y <= whole.gravityFloor; }, 30));
    // The fall has to be cut off at gravityFloor itself. Checking with <= above and == here
    // catches a block that stops wherever its last step took it.
    EXPECT_EQ(whole.GetObject().Position().y, whole.gravityFloor) << "not a step's fall below it";

    for (int hit = 0; hit < cutShort.DestroyedDamageLevel; ++hit) Hit(cutShort);
    ASSERT_TRUE(cutShort.Falling());
    // Proves that the second block is still on its way when the run ends, as otherwise both blocks
    // would test the same case.
    ASSERT_GT(cutShort.GetObject().Position().y, 0) << "it has only begun to fall";
    // With both runners in the pit the run is over, and the next placing begins.
    RunIntoPit(1);
    RunIntoPit(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    for (const CrumblingBlock* block : {&whole, &cutShort}) {
        // The block that was cut short must be at its floor too, though it never had the time to
        // fall there.
        EXPECT_EQ(block->GetObject().Position().y, block->gravityFloor);
        EXPECT_EQ(block->damageLevel, block->DestroyedDamageLevel) << "a party mends nothing";
        EXPECT_FALSE(block->MarkedForDestruction());
    }
    rules = kept;
}

TEST_F(CrumblingBlockInAMatch, TheBookOffersItBrokenAndItIsTakenSo) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    InventoryBook& book = *Match().InventoryBook();
    Ref<PickableBlock> item;
    // Inactive objects are searched as well, because the block may be on a page that is not open.
    for (const Ref<PickableBlock>& candidate : book.FindAllInChildren<PickableBlock>(Inactive::Include)) {
        if (candidate->placeableTemplate->Find<CrumblingBlock>()) item = candidate;
    }
    ASSERT_TRUE(item);
    const Ref<InventoryPage> page = item->GetObject().FindInParents<InventoryPage>();
    const Ref<InventoryDamageButtons> buttons = page->Find<InventoryDamageButtons>();
    ASSERT_TRUE(buttons);
    const CrumblingBlockDataAsset& art = item->placeableTemplate->Find<CrumblingBlock>()->artReference;

    // The level chosen with the buttons belongs to the item in the book. It has to change the
    // item's picture at once and later pass to the piece that is taken.
    buttons->OnSetDamageLevel(2);
    RunFrames(2);
    EXPECT_EQ(item->DamageLevel, 2);
    EXPECT_EQ(item->ArtSprites.front()->image, art.broken2);

    // Pressed only if the cursor is off, as the book may be open already.
    if (!book.GetCursor(1)->Enabled()) Press(1, BookButton);
    RunSeconds(0.5);
    const auto pageNumber = std::ranges::find(book.Pages(), page) - book.Pages().begin();
    // A page that was not found would give the number of pages, so this stops the test before
    // GotoPage gets a number out of range.
    ASSERT_LT(pageNumber, Count(book.Pages()));
    book.GotoPage(static_cast<int>(pageNumber), false, false);
    RunSeconds(2);
    // The item can be pointed at only once its page is the open one, so the turn of the page has
    // to be over.
    ASSERT_EQ(book.currentPage, pageNumber);
    Screenshot("crumbling_block_in_the_book");
    MoveCursorTo(1, *book.GetCursor(1), item->GetObject().Position2D());
    Press(1, AcceptButton);
    RunSeconds(0.5);
    const Ref<CrumblingBlock> taken = CursorOf(1).Piece().As<CrumblingBlock>();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->damageLevel, 2);
    EXPECT_EQ(taken->mainArtSprite->image, art.broken2);

    // Back to 0, the item must show the whole block again, so choosing damage is not a one-way
    // step.
    buttons->OnSetDamageLevel(0);
    RunFrames(2);
    EXPECT_EQ(item->ArtSprites.front()->image, art.hold);
}

/// Two processes with the same crumbling block.
class CrumblingBlockOnline : public OnePieceOnline {
protected:
    static Ref<CrumblingBlock> Block() { return Laid<CrumblingBlock>(); }
};

TEST_F(CrumblingBlockOnline, AHitThatOnePeerFeelsBreaksItOnAllAndTwoAtOnceBreakItOneStage) {
    LayAndRun("pieces/platforms/crumbling_block", {-3, 3});

    // Only the guest is hit, so the host can learn of it from the network alone.
    if (!peers.IsHost()) Block()->ProjectileTrigger();
    EXPECT_TRUE(WaitUntil([] { return Block()->damageLevel == 1; }, 2)) << "the guest's hit reaches every peer";
    // Waits out the rest in both processes before they meet, or the double hit below could be lost
    // in one of them.
    RunSeconds(Block()->Delay + 0.1f);
    peers.Meet();

    // Runs in both processes at about the same time. From level 1 the two hits must end at 2;
    // adding them up would give 3 and destroy the block.
    Block()->ProjectileTrigger();
    RunSeconds(Block()->Delay + 0.1f);
    peers.Meet();
    EXPECT_EQ(Block()->damageLevel, 2) << "both peers hit it at once, and it broke one stage";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
