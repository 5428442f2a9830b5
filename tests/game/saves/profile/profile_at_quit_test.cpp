/*
 * Checks that quitting writes a jump count that so far exists only in memory. The test joins at
 * the title, changes the count, and compares the file on disk before and after the scene shuts
 * down.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "game/menus/book/inventory_book.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/title_playtest.h"

namespace brambleton {
namespace {

class ProfileAtQuitTest : public TitlePlaytest {
protected:
    static int JumpsOnDisk() {
        const Files::Path file = DataFolder::Path() / "saveData.brt";
        // A missing file gives -1, so the check before shutdown also passes where nothing was
        // saved yet.
        if (!Files::Exists(file)) return -1;
        SaveFileData save;
        save.LoadFromBytes(Files::ReadBytes(file));
        return save.GetStat(Stats::Jumps).count;
    }
};

TEST_F(ProfileAtQuitTest, QuittingKeepsWhatWasCountedSinceTheLastSave) {
    ASSERT_TRUE(JoinAtTheTitle());
    StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::Jumps).Set(7);
    RunSeconds(1);
    EXPECT_NE(JumpsOnDisk(), 7);

    Scene::Shutdown();
    EXPECT_EQ(JumpsOnDisk(), 7);
}

}  // namespace
}  // namespace brambleton
