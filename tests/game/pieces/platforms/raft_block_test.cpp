/*
 * Puts a raft under a kinematic parent and checks that it is carried along by that parent alone.
 * The raft reports itself as mobile with zero speed of its own, and it restores its configured
 * parent within a frame when something else takes it.
 */
#include "game/pieces/platforms/blocks/raft_block.h"

#include "engine/physics/body.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

/// The course, with water of a sort: a mover with a raft on it.
class RaftOnTheCourse : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        StartCourse();
        // The raft's initial parent is given as a path relative to itself, so it resolves to the
        // tide object around it.
        tide = Spawn(R"(<object name="Tide" position="-6 0" layer="Placed">
            <Body kind="Kinematic" gravityScale="0"/>
            <object name="Raft" template="pieces/level/raft"><RaftBlock _initialParent=".."/></object>
        </object>)");
        raft = tide->FindInChildren<RaftBlock>();
        raft->Place(0, false, true);
        raft->SwitchColliderTo(ColliderModeEnum::RunPhase);
    }

    Ref<Object> tide;
    Ref<RaftBlock> raft;
};

TEST_F(RaftOnTheCourse, ItCountsAsAStillMoverAndGoesWhereItsParentTakesIt) {
    EXPECT_TRUE(raft->IsMobileBlock()) << "so that what is glued onto it rides along";
    ASSERT_EQ(raft->GetPhysicsModifiers().size(), 1);
    EXPECT_EQ(raft->GetPhysicsModifiers()[0]->Magnitude, 0) << "it never moves by itself";

    PutSolesAt(Hero(), {-6, 1});
    RunSeconds(0.3);
    EXPECT_NEAR(Soles(Hero()).y, 0.5f, 0.05f) << "stood on";
    for (int step = 0; step < 60; ++step) {
        // Sixty steps of 0.04 add up to 2.4, which should bring the raft from x = -6 to -3.6. A
        // frame runs after each so that the body can follow.
        tide->Find<Body>()->MoveTo(tide->Position2D() + Vec2{0.04f, 0});
        RunFrames(1);
    }
    EXPECT_NEAR(raft->GetObject().Position().x, -6 + 2.4f, 0.1f);
    EXPECT_EQ(raft->GetObject().Parent(), tide);
}

TEST_F(RaftOnTheCourse, TakenByAnythingElseItGoesBackToItsOwnParentAtTheNextFrame) {
    Ref<Object> gull = Spawn(R"(<object name="Gull" position="3 5"/>)");
    raft->GetObject().SetParent(gull.Get());
    RunFrames(1);
    EXPECT_EQ(raft->GetObject().Parent(), tide);

    // One with no parent of its own keeps to the top level.
    raft->_initialParent = nullptr;
    raft->GetObject().SetParent(gull.Get());
    RunFrames(1);
    EXPECT_FALSE(raft->GetObject().Parent());
}

}  // namespace
}  // namespace brambleton
