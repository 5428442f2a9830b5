/*
 * Aims a can of spray paint at a few pieces, sets it off, and checks which of them change colour.
 * Two blocks lie in its reach along with a crate that takes no paint, and another block stands
 * outside as a control. The fixture listens for events all the while, to show that the can
 * destroys nothing and when it counts as placed.
 */
#include "../piece_fixture.h"
#include "engine/render/sprite.h"
#include "game/core/events/piece_events.h"
#include "game/pieces/items/spraypaint.h"

namespace brambleton {
namespace {

constexpr Color Blue{0.18f, 0.56f, 0.88f, 1};

class SprayPaintTest : public PieceTest, public Tracked, public IGameEventListener {
protected:
    SprayPaintTest() { GameEventManager::ChangeListener<DestroyPieceEvent, PiecePlacedEvent>(this, true); }

    void handleEvent(const GameEvent& event) override {
        if (event.Is<DestroyPieceEvent>()) ++destroyed;
        if (auto* placed = event.As<PiecePlacedEvent>()) placedBy.push_back(placed->PlayerNumber);
    }

    // Reads the first art sprite, so the piece must have one.
    static Color ArtColor(const Placeable& piece) { return piece.ArtSprites.front()->color; }

    int destroyed = 0;
    std::vector<int> placedBy;
};

TEST_F(SprayPaintTest, PaintsWhatTakesAColourInItsReachAndDestroysNothing) {
    Spawn(
        R"(<object name="View" position="0 0 -250"><Camera fieldOfView="1.6" background="#a8dcf0" main="true"/></object>)");
    const Ref<Placeable> block = Put("set/block", {1, 0});
    const Ref<Placeable> beam = Put("set/beam", {0, -1});
    const Ref<Placeable> crate = Put("platforms/crate", {-1, 1});
    const Ref<Placeable> far = Put("set/block", {3, 0});
    const Color crateColor = ArtColor(*crate);
    // Taken from the block out of reach, which has to keep this colour to the end.
    const Color plain = ArtColor(*far);
    // Laying the pieces above must not count, so that the list ends up with the can's own entry,
    // player 2, and nothing else.
    placedBy.clear();

    // The cursor colours a piece as it makes it, before it takes it in hand.
    const Ref<Spraypaint> can = Template<Placeable>("pieces/items/spray_paint").Instantiate().As<Spraypaint>();
    ASSERT_TRUE(can);
    can->SetColor(Blue);
    can->PickUp();
    can->EnablePlacement(true);
    MoveTo(*can, {0, 0});
    EXPECT_EQ(ArtColor(*block), Blue) << "the reach shows the paint";
    EXPECT_EQ(ArtColor(*beam), Blue);
    EXPECT_EQ(ArtColor(*crate), crateColor) << "a crate takes no paint, so it is not marked";
    EXPECT_EQ(ArtColor(*far), plain);
    EXPECT_EQ(can->PlacementGuides.front()->color, Blue);
    Screenshot("spray_paint_aimed");

    can->Place(2);
    EXPECT_FALSE(block->Protected) << "what it reaches stays open to a bomb";
    ASSERT_TRUE(WaitUntil([&] { return can->MarkedForDestruction(); }, 5));
    // Runs on after the can is done, so that a piece wrongly taken along would show up as marked
    // or gone.
    RunSeconds(1);
    for (const Ref<Placeable>& painted : {block, beam}) {
        ASSERT_TRUE(painted);
        EXPECT_FALSE(painted->MarkedForDestruction());
        // The piece has to keep the colour as its own and not only show it on its sprite, as it
        // did while the can was being aimed.
        EXPECT_EQ(painted->CustomColor, Blue);
        EXPECT_EQ(ArtColor(*painted), Blue);
    }
    ASSERT_TRUE(crate && far);
    EXPECT_FALSE(crate->MarkedForDestruction());
    EXPECT_EQ(ArtColor(*crate), crateColor);
    EXPECT_EQ(ArtColor(*far), plain);
    EXPECT_EQ(destroyed, 0);
    Screenshot("spray_paint_painted");
    EXPECT_EQ(placedBy, std::vector{2}) << "it counts as placed once it has gone off";
}

}  // namespace
}  // namespace brambleton
