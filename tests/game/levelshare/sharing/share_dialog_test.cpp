// The computer's share dialog with our back end: a level kept only on this device gets a code from it, its maker
// publishes it as a challenge and takes it off the list again, and its code goes out in a post.

#include "game/levelshare/sharing/share_dialog.h"

#include <gmock/gmock.h>

#include "engine/system/files/files.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "game/core/xml/xml_document.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/online/shared_level_test.h"

namespace brambleton {
namespace {

using States = PickableBuildButton::BuildScreenStates;
using testing::HasSubstr;

// At, Dialog, Click and TextOf take paths below the computer's Screen and use what they find
// unchecked, so the treehouse must be open and the computer in use before any of them is called.
class ShareDialogTest : public SharedLevelTest {
protected:
    ShareDialogTest() : SharedLevelTest(1) {}

    /// A level that a game before this one kept, chosen in the computer's list of local saves.
    void ChooseTheLocalSave() {
        StartServerAndSignIn();
        // The folders must exist before the file is written, and the file and the favourite must
        // be in place before the computer is opened and lists the local saves.
        SaveFolders::CheckSaveFolders();
        Files::Write(SaveFolders::Levels() + "/Pebble Hop.v" + QuickSaver::Extension,
                     GetCompressedBytesFromXmlString(computer_fixture::FarmLevelXml()));
        // The empty code marks a favourite known by its name alone. The test later checks that
        // this entry takes on the code that the level is given.
        StatTracker::Instance().GetSaveFileDataForMainUser().AddFavoriteSnapshotCode("Pebble Hop", "");
        OpenTreehouse();
        UseTheComputer();
        Click("Tabs/Local");
        // The list is complete once it has been refreshed and nothing is loading any more;
        // searching it earlier could miss the save.
        ASSERT_TRUE(WaitUntil([] { return !Computer().refreshingLocalSavesList && !Computer().CurrentlyLoading(); }));
        RunSeconds(1);
        // A level kept only on this device has no code, so it is looked up with an empty one and
        // its name.
        const Ref<SnapshotEntry> entry = Computer().FindSnapshotInDisplayList("", "Pebble Hop");
        ASSERT_TRUE(entry) << "the save is listed";
        entry->GetObject().Find<PickableBuildButton>()->OnAccept(Cursor());
        RunSeconds(0.5);
        ASSERT_TRUE(PickableBuildButton::SelectedEntry);
    }

    static PickCursor& Cursor() { return *LevelSelectController::lastInstance->GameRuleBook->GetCursor(1); }
    static Object& At(const std::string& path) { return *Computer().GetObject().FindChild("Screen/" + path); }
    static Object& Dialog(const std::string& path) { return At("ShareDialog/" + path); }
    void Click(const std::string& path) {
        // Calls the button's accept handler directly with player one's cursor instead of clicking
        // at a place on the screen, then gives the computer half a second to react.
        At(path).Find<PickableBuildButton>()->OnAccept(Cursor());
        RunSeconds(0.5);
    }
    static std::string TextOf(const std::string& path) { return Dialog(path).Find<Label>()->Text(); }

    /// The thumbnail's place has stopped waiting and says that there is no picture.
    static bool NoPictureShown() {
        // All three must hold: the notice alone would not show that the wait has ended or that no
        // picture lies beside it.
        return !Dialog("Code/Thumbnail/Spinner").IsActive() && Dialog("Code/Thumbnail/Missing").IsActive() &&
               !Dialog("Code/Thumbnail/Picture").IsActive();
    }

    /// Which of the dialog's panes show.
    static std::vector<std::string> Panes() {
        // The panes come back in the order of this list and not in that of the screen, and an
        // empty result means that none is showing.
        std::vector<std::string> shown;
        for (const char* pane : {"Loading", "Code", "Publish", "Published", "NotYours"})
            if (Dialog(pane).IsActive()) shown.emplace_back(pane);
        return shown;
    }
};

TEST_F(ShareDialogTest, ALocalSaveGetsACodeAndItsMakerPublishesItAsAChallengeAndTakesItBack) {
    ChooseTheLocalSave();
    Computer().OpenShareDialog(PickableBuildButton::SelectedEntry);
    RunSeconds(0.5);
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::ShareDialog);
    EXPECT_THAT(Panes(), testing::ElementsAre("Code")) << "a level without a code has nothing to publish yet";
    EXPECT_EQ(TextOf("Code/Name"), "Pebble Hop");
    EXPECT_EQ(TextOf("Code/Buttons/GetCode/Label"), "Get a code");
    EXPECT_TRUE(WaitUntil(NoPictureShown)) << "a save without a picture says so";
    ScreenshotAtBothSizes("share_dialog_local_save");

    Click("ShareDialog/Code/Buttons/GetCode");
    // The Publish pane appears once the server has given a code, so the texts read below are those
    // after the upload. The same click has also put the code on the clipboard, and from then on
    // the button copies.
    ASSERT_TRUE(WaitUntil([] { return Dialog("Publish").IsActive(); }, 20));
    const std::string code = TextOf("Code/Code");
    ASSERT_EQ(code.size(), 9u) << code;
    EXPECT_EQ(TextOf("Code/Buttons/GetCode/Label"), "Copy the code");
    EXPECT_EQ(Clipboard::Text(), code);
    const SaveFileData& profile = StatTracker::Instance().GetSaveFileDataForMainUser();
    // The favourite was added with an empty code; finding it under the name and the new code
    // together shows that the entry was updated with it.
    EXPECT_TRUE(profile.IsFavorite("Pebble Hop", code)) << "the favourite by its name takes the code";
    EXPECT_TRUE(profile.IsLocalSnapshotWithCode("Pebble Hop", code));
    EXPECT_EQ(Computer().shareDialog->selectedLevelType, LevelTypes::Versus) << "an upload is a versus level";

    Click("ShareDialog/Publish/Challenge");
    // The type changes in the dialog alone at this point; it is sent with Go, and the second query
    // below checks that the server kept it.
    EXPECT_EQ(Computer().shareDialog->selectedLevelType, LevelTypes::Challenge);
    ScreenshotAtBothSizes("share_dialog_publish");
    Click("ShareDialog/Publish/Go");
    ASSERT_TRUE(WaitUntil([] { return Dialog("Published").IsActive(); }, 20));
    EXPECT_THAT(Panes(), testing::ElementsAre("Code", "Published"));
    ScreenshotAtBothSizes("share_dialog_published");

    // The server keeps what the dialog chose: asked again, it answers published, as a challenge.
    Computer().shareDialog->DisplayLevelData(code, "Pebble Hop");
    // The dialog shows Loading while the server is asked. Only when that pane is gone do the
    // others tell the server's answer and not what the dialog showed before.
    ASSERT_TRUE(WaitUntil([] { return !Dialog("Loading").IsActive(); }, 20));
    EXPECT_THAT(Panes(), testing::ElementsAre("Code", "Published"));
    EXPECT_TRUE(WaitUntil(NoPictureShown, 20)) << "a level uploaded without a picture says so too";

    Click("ShareDialog/Published/Unpublish");
    ASSERT_TRUE(WaitUntil([] { return Dialog("Publish").IsActive(); }, 20));
    // Versus was the type right after the upload, so finding Challenge here shows that
    // unpublishing does not set the choice back.
    EXPECT_EQ(Computer().shareDialog->selectedLevelType, LevelTypes::Challenge) << "the same type again";

    Click("ShareDialog/Code/Buttons/Twitter");
    // Nothing was opened before this, and the half second inside Click is enough for the post, so
    // the address is read without a further wait.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], HasSubstr("%22Pebble+Hop%22"));
    // SanitizeSnapshotCode returns an optional, empty for a text that is no code; the code read
    // from the dialog has to be a valid one for this to be dereferenced.
    EXPECT_THAT(opened[0], HasSubstr(*GameSparksQuery::SanitizeSnapshotCode(code))) << "the code as the entry keeps it";

    Click("ShareDialog/Close");
    EXPECT_NE(PickableBuildButton::buildMenuCurrentState, States::ShareDialog);
    EXPECT_TRUE(Panes().empty());
}

}  // namespace
}  // namespace brambleton
