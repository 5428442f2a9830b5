/*
 * Runs small scene scripts in a live course: tilting the pad moves the hero through trigger boxes
 * that change a counter and hide a tape, and a snapper is called directly to check its rounding.
 */
#include "game/menus/scene_scripts/scene_scripts.h"

#include "engine/render/sprite.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

class SceneScripts : public CharacterTest {};

TEST_F(SceneScripts, ATriggerCountsACharacterOnceAndTapeComesOffForGood) {
    StartCourse();
    const Vec3 at = Hero().GetObject().Position();
    const Ref<Object> counter = Spawn(fmt::format(
        R"(<object name="Counter" position="{} {}"><BoxCollider size="3 3" trigger="true"/><characterCounter/></object>)",
        at.x + 4, at.y));
    // The tape spans x + 1.5 to x + 2.5 and the counter begins at x + 2.5, so a hero who has been
    // counted has already reached the tape.
    const Ref<Object> tape = Spawn(fmt::format(
        R"(<object name="Tape" position="{} {}"><BoxCollider size="1 2" trigger="true"/><Sprite image="unlocks/box#lid"/>
           <DuckTapeHide/></object>)",
        at.x + 2, at.y));
    RunFrames(3);
    EXPECT_EQ(counter->Find<characterCounter>()->overlaps, 0);
    EXPECT_TRUE(tape->Find<Sprite>()->IsEnabled());

    Pad().Tilt({1, 0});
    ASSERT_TRUE(WaitUntil([&] { return counter->Find<characterCounter>()->overlaps == 1; }, 3));
    EXPECT_FALSE(tape->Find<Sprite>()->IsEnabled());
    Pad().Tilt({-1, 0});
    ASSERT_TRUE(WaitUntil([&] { return counter->Find<characterCounter>()->overlaps == 0; }, 3));
    EXPECT_FALSE(tape->Find<Sprite>()->IsEnabled()) << "it stays off";
}

TEST_F(SceneScripts, TheSnapperPutsEveryEdgeOnTheGridAndRestsInTheGame) {
    StartCourse();
    const Ref<Object> block =
        Spawn(R"(<object name="Block" position="0.3 0.6 2" scale="1.2 0.4"><snapper mult="2"/></object>)");
    snapper& snap = *block->Find<snapper>();
    EXPECT_FALSE(snap.IsEnabled());
    snap.Snap();
    // With a mult of 2 the edges land on halves. In x they run from -0.3 to 0.9, which becomes
    // -0.5 to 1: centre 0.25, width 1.5. In y 0.4 to 0.8 becomes 0.5 to 1.
    EXPECT_EQ(block->Position(), Vec3(0.25f, 0.75f, 0));
    EXPECT_EQ(block->LocalScale(), Vec3(1.5f, 0.5f, 0));
}

}  // namespace
}  // namespace brambleton
