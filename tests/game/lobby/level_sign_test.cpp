/*
 * Checks the count of unlocked levels that a sign shows in a hosted game. The tests write the
 * unlock flags straight into the main user's save data, call CountLevels by hand and read the text
 * back from the sign's label.
 */
#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/label.h"
#include "game/core/levels/level_name.h"
#include "game/lobby/level_select/level_unlock_counter.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// The sign in a hosted game, counting what the host's main user has unlocked.
class LevelSignTest : public SessionTest {
protected:
    LevelSignTest() {
        // The session has to be open and the level entered before the sign is made, because
        // Net::Spawn puts it into that running game.
        OpenSession();
        EnterLevel("Empty");
        sign = Template<Object>("lobby/props/level_sign").Instantiate();
        Net::Spawn(*sign);
        RunFrames(1);
        counter = sign->Find<LevelUnlockCounter>();
    }

    // Replaces the whole set of unlocked levels, so nothing carries over from an earlier call. A
    // level's enum value is its index into the flags, and at() throws if the list is too short for
    // it.
    void Unlock(std::initializer_list<LevelName> levels) {
        auto& unlocked = StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::LevelsUnlocked).values;
        std::fill(unlocked.begin(), unlocked.end(), false);
        for (LevelName level : levels) unlocked.at(static_cast<size_t>(level)) = true;
    }

    std::string Shown() const { return sign->FindChild("Board/Count")->Find<Label>()->Text(); }

    Ref<Object> sign;
    Ref<LevelUnlockCounter> counter;
};

TEST_F(LevelSignTest, TheBlankLevelIsNotCounted) {
    Unlock({LevelName::BLANKLEVEL});
    counter->CountLevels();
    EXPECT_EQ(Shown(), "0/23");
    // Three flags are set but only FARM and ROOFTOPS count, which gives 2 of 23.
    Unlock({LevelName::FARM, LevelName::ROOFTOPS, LevelName::BLANKLEVEL});
    counter->CountLevels();
    EXPECT_EQ(Shown(), "2/23");
}

TEST_F(LevelSignTest, EveryLevelUnlockedStopsAtTheMost) {
    auto& unlocked = StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::LevelsUnlocked).values;
    // This sets the blank level's flag as well, so the count reaches 23 only if that entry is left
    // out here too.
    std::fill(unlocked.begin(), unlocked.end(), true);
    counter->CountLevels();
    EXPECT_EQ(Shown(), "23/23");
}

}  // namespace
}  // namespace brambleton
