/*
 * Builds a small tree of named parts around one TreehouseGrow, sets its state and reads from the
 * parts' active flags what is shown.
 */
#include "game/lobby/treehouse/treehouse_grow.h"

#include "engine/scene/objects/object.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

/// Five stages, each with a part that stays once grown and a part for that stage alone.
class TreehouseGrowTest : public SceneTest {
protected:
    TreehouseGrowTest() {
        // The repeat makes Below0 to Below4 and Exact0 to Exact4, the names in the two lists, so
        // the count and the lists must change together.
        tree = Spawn(R"xml(<object name="Tree">
              <TreehouseGrow enableBelow="Below0, Below1, Below2, Below3, Below4"
                             enableExact="Exact0, Exact1, Exact2, Exact3, Exact4"/>
              <repeat count="5"><object name="Below$(i)"/><object name="Exact$(i)"/></repeat>
            </object>)xml");
        grow = tree->Find<TreehouseGrow>();
    }

    bool Shown(const std::string& part) const { return tree->FindChild(part)->IsActive(); }

    Ref<Object> tree;
    Ref<TreehouseGrow> grow;
};

// At state 2, Below0 to Below2 are active and Below3 and Below4 are not, while Exact2 is the sole
// active part of its kind.
TEST_F(TreehouseGrowTest, AStageShowsEveryLastingPartUpToItAndOnlyItsOwnPart) {
    grow->SetNewState(2);
    EXPECT_EQ(grow->TreeState(), 2);
    for (int stage = 0; stage < 5; ++stage) {
        EXPECT_EQ(Shown("Below" + std::to_string(stage)), stage <= 2) << stage;
        EXPECT_EQ(Shown("Exact" + std::to_string(stage)), stage == 2) << stage;
    }
}

TEST_F(TreehouseGrowTest, AStagePastTheLastIsTheLastWithAnError) {
    // Declared before the call, so that it is in place when state 7 is logged and cut to 4.
    const ExpectedLog error("treehouse state that is too large and does not exist = 7");
    grow->SetNewState(7);
    EXPECT_EQ(grow->TreeState(), 4);
    EXPECT_TRUE(Shown("Below4"));
    EXPECT_TRUE(Shown("Exact4"));
    EXPECT_FALSE(Shown("Exact3"));
}

}  // namespace
}  // namespace brambleton
