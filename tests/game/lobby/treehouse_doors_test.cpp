/*
 * Unlocks the levels one after another in a running treehouse and checks after each step which
 * doors are open. The doors are gathered once; each step then sets a flag in the main user's save,
 * lets the treehouse grow and reads the locks back. The order in which doors first open is
 * compared with the table's order at the end.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "game/core/levels/level_table.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/level_portal.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

using TreehouseDoorsTest = TreehouseWalk;

TEST_F(TreehouseDoorsTest, EachStageThatAGrowingSaveEarnsOpensTheDoorOfItsLevel) {
    PlayHere();
    const std::vector<const LevelEntry*> order = LevelsInUnlockOrder();
    std::vector<std::pair<const LevelEntry*, Ref<LevelPortal>>> doors;
    for (const LevelEntry* level : order) {
        // A level without a door gives null here and drops out; the rest keep their unlock order.
        const Ref<Object> door = level->door ? Scene::FindPath("Doors/" + level->scene) : nullptr;
        if (door && LevelPortal::LevelHasScene(level->Level())) doors.emplace_back(level, door->Find<LevelPortal>());
    }
    ASSERT_GE(doors.size(), 5u) << "the farm, the rooftops and the levels after them";

    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    std::vector<std::string> opened;
    for (int stage = 0; stage < static_cast<int>(order.size()); ++stage) {
        if (stage > 0) {
            save.GetStat(Stats::LevelsUnlocked).Set(order[stage]->value, true);
            Treehouse().GrowWithTheProfile();
            RunFrames(2);
        }
        // Steps 0 and 1 both expect state 1, and step 2 expects 2.
        EXPECT_EQ(Treehouse().TreehouseState(), std::max(stage, 1)) << "a fresh save has two levels";
        for (const auto& [level, portal] : doors) {
            // Goes by unlockStage, not by position, so entries that share a stage count as earned
            // together.
            const bool earned = level->unlockStage <= order[stage]->unlockStage;
            EXPECT_EQ(portal->Locked(), !earned) << level->scene << " at stage " << stage;
            if (!portal->Locked() && std::ranges::find(opened, level->scene) == opened.end())
                opened.push_back(level->scene);
        }
    }
    std::vector<std::string> expected;
    for (const auto& [level, portal] : doors) expected.push_back(level->scene);
    EXPECT_EQ(opened, expected) << "in the order of the stages";
    EXPECT_THAT(opened, testing::IsSupersetOf({"CrumblingBridge", "RollerCoaster", "PictureFrame"}));
}

}  // namespace
}  // namespace brambleton
