/*
 * Tests bombs on their own: which pieces a carried bomb tints as its targets, what the blast
 * destroys, and when the bomb counts as placed. A bomb's killzone keeps the list of pieces in
 * reach while it is carried, and placing the bomb claims them and lights the fuse. The fixture
 * records destroy and placement events with their player numbers, so tests can check who is
 * credited and when. Frames must run after a bomb appears or moves before its reach and tints are
 * read.
 */
#include "game/pieces/items/bomb.h"

#include "../piece_fixture.h"
#include "engine/render/sprite.h"
#include "game/core/events/piece_events.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/items/bomb_killzone.h"

namespace brambleton {
namespace {

class BombTest : public PieceTest, public Tracked, public IGameEventListener {
protected:
    BombTest() { GameEventManager::ChangeListener<DestroyPieceEvent, PiecePlacedEvent>(this, true); }

    void handleEvent(const GameEvent& event) override {
        if (auto* destroyed = event.As<DestroyPieceEvent>()) {
            // The player number is stored with the piece, so a test can check that the blast is
            // credited to whoever placed the bomb.
            destroyedBy.emplace_back(destroyed->Piece, destroyed->PlayerNetworkNumber);
        }
        if (auto* placed = event.As<PiecePlacedEvent>())
            placements.emplace_back(placed->PlacedBlock, placed->PlayerNumber);
    }

    static Ref<Bomb> CarryBomb(const std::string& name, Vec2 position) {
        return Carry("items/" + name, position).As<Bomb>();
    }

    // Judged by the first art sprite alone, whose colour must equal the negative colour of the
    // settings exactly.
    static bool Doomed(const Placeable& piece) { return piece.ArtSprites.front()->color == Negative(); }
    static Color Negative() { return GameSettings::GetInstance().negativeColor; }

    /// Until the clip has finished with it.
    static bool Detonate(Bomb& bomb, int player = 1) {
        // The caller must still hold the bomb for the check in the wait. False means that it was
        // not finished within 5 seconds.
        bomb.Place(player);
        return WaitUntil([&] { return bomb.MarkedForDestruction(); }, 5);
    }

    std::vector<std::pair<Placeable*, int>> destroyedBy;
    std::vector<std::pair<Placeable*, int>> placements;
};

TEST_F(BombTest, EachSizeClearsItsReachAndCountsAsPlacedOnlyOnceItIsGone) {
    const struct {
        std::string name;
        float reach;  ///< Cells from the middle to the edge of what it takes.
    } sizes[] = {{"bomb", 1}, {"big_bomb", 2}, {"huge_bomb", 3}};

    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        destroyedBy.clear();
        placements.clear();
        // The crates mark the limit of the reach. For big_bomb, with reach 2, those at (2, 0) and
        // (-2, 2) must go, while the one at (3, 0) stays.
        const Ref<Placeable> inside = Put("platforms/crate", {size.reach, 0});
        const Ref<Placeable> corner = Put("platforms/crate", {-size.reach, size.reach});
        const Ref<Placeable> outside = Put("platforms/crate", {size.reach + 1, 0});
        // Cleared again after the crates are put down, so that only the bomb's own placement can
        // be counted.
        placements.clear();

        const Ref<Bomb> bomb = CarryBomb(size.name, {0, 0});
        RunFrames(2);
        EXPECT_TRUE(Doomed(*inside));
        EXPECT_TRUE(Doomed(*corner));
        EXPECT_FALSE(Doomed(*outside));

        bomb->Place(3);
        // Placing only lights the fuse; the bomb does not report itself as placed yet.
        EXPECT_FALSE(bomb->Placed());
        EXPECT_TRUE(placements.empty()) << "no placement is counted while the fuse burns";
        EXPECT_TRUE(inside->Protected) << "no second bomb can claim what this one will take";
        ASSERT_TRUE(WaitUntil([&] { return bomb->MarkedForDestruction(); }, 5));
        ASSERT_EQ(placements.size(), 1u);
        EXPECT_EQ(placements[0], std::make_pair(static_cast<Placeable*>(bomb.Get()), 3));

        // One event each for the inside and the corner crate, and none for the one outside.
        EXPECT_EQ(destroyedBy.size(), 2u);
        for (const auto& [piece, player] : destroyedBy) EXPECT_EQ(player, 3);
        RunSeconds(0.9);  // The furthest waits no more than 0.8 s.
        EXPECT_TRUE(inside->MarkedForDestruction());
        EXPECT_TRUE(corner->MarkedForDestruction());
        EXPECT_FALSE(outside->MarkedForDestruction());
        EXPECT_FALSE(Doomed(*outside));
        // It stands at reach + 1, which is where the next size expects its inside crate: 1 + 1 = 2
        // for big_bomb. It must be gone before the next round.
        outside->GetObject().Destroy();
        RunFrames(2);
    }
}

TEST_F(BombTest, OverNothingItStillGoesOffAndCounts) {
    const Ref<Bomb> bomb = CarryBomb("bomb", {0, 5});
    ASSERT_TRUE(Detonate(*bomb));
    // The placement counts even though there was nothing to destroy.
    EXPECT_EQ(placements.size(), 1u);
    EXPECT_TRUE(destroyedBy.empty());
    EXPECT_FALSE(bomb->Armed());
}

TEST_F(BombTest, ReachFollowsTheCarriedBombAndLiftsItsTint) {
    const Ref<Placeable> crate = Put("platforms/crate", {0, 0});
    const Ref<Bomb> bomb = CarryBomb("bomb", {0, 0});
    RunFrames(2);
    ASSERT_TRUE(Doomed(*crate));
    // Six cells is well beyond a reach of 1, so the crate must leave the list and lose its tint.
    MoveTo(*bomb, {6, 0});
    RunFrames(2);
    EXPECT_FALSE(Doomed(*crate));
    EXPECT_TRUE(bomb->Killzone->InBlastZone.empty());

    MoveTo(*bomb, {0, 0});
    RunFrames(2);
    ASSERT_TRUE(Doomed(*crate));
    bomb->GetObject().Destroy();
    RunFrames(2);
    EXPECT_FALSE(Doomed(*crate)) << "a bomb that is put away takes its tint with it";
}

TEST_F(BombTest, DamageablePieceIsDamagedOnceAndLeftToItsOwnEnd) {
    const Ref<Placeable> crate = Put("platforms/crate", {0, 0});
    // A damageable piece takes damage from the blast instead of being destroyed by it, so no
    // destroy event is expected either.
    crate->damageable = true;
    const Ref<Bomb> bomb = CarryBomb("bomb", {0, 0});
    ASSERT_TRUE(Detonate(*bomb));
    RunSeconds(1);
    EXPECT_FALSE(crate->MarkedForDestruction());
    EXPECT_EQ(crate->damageLevel, 999999);
    EXPECT_TRUE(destroyedBy.empty());
}

TEST_F(BombTest, PiecesThatABombHasClaimedEscapeEveryOtherBomb) {
    const Ref<Placeable> crate = Put("platforms/crate", {0, 0});
    const Ref<Placeable> stone = Put("platforms/stone_block", {1, 0});
    stone->inDestructible = true;
    const Ref<Bomb> first = CarryBomb("bomb", {0, 0});
    // The second bomb looks for targets before the first is placed, and the third only after. That
    // order decides which of them lists the crate.
    const Ref<Bomb> second = CarryBomb("bomb", {0, 0});
    RunFrames(2);
    EXPECT_EQ(first->Killzone->InBlastZone.size(), 1u) << "the indestructible stone is left out";
    // Placing claims the crate, which hides it from zones that start looking later.
    first->Place(1);
    const Ref<Bomb> third = CarryBomb("bomb", {0, 0});
    RunFrames(2);
    EXPECT_TRUE(third->Killzone->InBlastZone.empty());
    EXPECT_EQ(second->Killzone->InBlastZone.size(), 1u) << "a zone that listed it keeps it";
    // Both spare bombs are put away before the blast, so the first alone accounts for what happens
    // to the crate.
    third->GetObject().Destroy();
    second->GetObject().Destroy();

    ASSERT_TRUE(WaitUntil([&] { return first->MarkedForDestruction(); }, 5));
    RunSeconds(1);
    EXPECT_TRUE(crate->MarkedForDestruction());
    EXPECT_FALSE(stone->MarkedForDestruction());
}

TEST_F(BombTest, DisablingStopsTheFuseAndClearsTheReach) {
    const Ref<Placeable> crate = Put("platforms/crate", {0, 0});
    placements.clear();
    const Ref<Bomb> bomb = CarryBomb("bomb", {0, 0});
    bomb->Place(1);
    // Long enough for the fuse to be burning, but too short for it to go off.
    RunSeconds(0.3);
    bomb->Disable();
    // Waits well past the moment of the blast, had the fuse gone on.
    RunSeconds(3);
    EXPECT_FALSE(bomb->Exploded());
    EXPECT_FALSE(Doomed(*crate));
    EXPECT_TRUE(bomb->Killzone->InBlastZone.empty());
    EXPECT_TRUE(placements.empty());
}

TEST_F(BombTest, AttachmentsCountOnlyForAZoneThatLooksForThem) {
    const Ref<Placeable> crate = Put("platforms/crate", {0, 0});
    crate->SwitchColliderTo(ColliderModeEnum::PlacementPhase);
    // Assigned rather than added, so Attachment is the only bit left and the crate cannot be found
    // by any other tag.
    for (const Ref<CollisionTag>& tag : crate->FindAllInChildren<CollisionTag>()) tag->bitMask = Tag::Attachment;
    for (bool detect : {false, true}) {
        const Ref<Bomb> bomb = CarryBomb("bomb", {0, 0});
        bomb->Killzone->DetectAttachments = detect;
        // The flag is set before the reset, so the zone searches afresh under the new value.
        bomb->Killzone->Reset();
        RunFrames(2);
        EXPECT_EQ(bomb->Killzone->InBlastZone.size(), detect ? 1u : 0u) << detect;
        // Taken away before the next round, which puts its own bomb on the same spot.
        bomb->GetObject().Destroy();
        RunFrames(2);
    }
}

}  // namespace
}  // namespace brambleton
