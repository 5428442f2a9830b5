/*
 * Plays through the computer's list of local saves with mouse, keyboard and pad: renaming,
 * deleting, copying, refusing bad names and reaching every button. A test writes its saves to disk
 * first and then enters the computer, since the list is read from the files. The helpers build on
 * each other: Rename and Delete go through Select, which leaves the chosen entry in the static
 * PickableBuildButton::SelectedEntry that the side pane works on. Listings run in the background,
 * so each change to the saves is followed by a wait for the list. One test forks, to check what a
 * second run of the game finds.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/localization.h"
#include "engine/input/key_code.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/images/picture.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_walk.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/own_process.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

using LevelSlotEnum = PickableBuildButton::LevelSlotEnum;
using Jobs = PickableBuildButton::BuildButtonJobs;

const std::string LevelXml = R"(<scene levelSceneName="Farm" saveFormatVersion="1"><block blockID="3"/></scene>)";

/// The treehouse's computer on the list of the levels kept on this device, which it opens on when there is no back
/// end, used by a keyboard player with the mouse and by a pad player.
class LocalListTest : public ComputerWalk {
protected:
    /// The saves are written first, as a game that played before would have left them.
    void IntoTheComputer() {
        // The walk gets a condition that holds once the main user's profile is loaded, because the
        // tests change and read that profile as soon as they are at the computer.
        WalkToTheComputer(
            true, [] { return StatTracker::Instance().MainUserSaveStatus() == StatTracker::SaveFileStatus::READY; });
        // A failed ASSERT only leaves the function it stands in, so each helper that calls another
        // one has to check for itself before going on.
        if (HasFatalFailure()) return;
        // The computer's first listing must be over before the type is changed: a listing asked
        // for while another runs is dropped, and the page would keep the old type.
        ASSERT_TRUE(WaitForBackground([] { return !Computer().refreshingLocalSavesList; }));
        // Levels of any type, as the type list offers first.
        Computer().SetFeaturedLevelMode(static_cast<int>(LevelTypes::Any), true);
        AwaitList();
        RunSeconds(1);
        // Created last, so that messages shown on the way to the computer are not counted.
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
    }

    static FeaturedQuickInfoPane& Pane() { return *Computer().quickInfoPane; }
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    static std::string Path(const std::string& fileWithoutExtension) {
        return SaveFolders::Levels() + "/" + fileWithoutExtension + QuickSaver::Extension;
    }
    // Takes the file name with its type suffix, so that a test can choose the type of save it
    // wants.
    static void WriteSave(const std::string& fileWithoutExtension) {
        SaveFolders::CheckSaveFolders();
        Files::Write(Path(fileWithoutExtension), GetCompressedBytesFromXmlString(LevelXml));
    }
    // Takes the name without the type suffix, unlike WriteSave: the save Moss.c has its thumbnail
    // under Moss.
    static void WriteThumbnail(const std::string& saveName, Color color = Color::Parse("#6fbf5a")) {
        SaveFolders::CheckSaveFolders();
        Files::Write(QuickSaver::GetThumbnailFilenameForLocalSave(saveName), Picture({512, 366}, color).EncodePng());
    }
    static bool Kept(const std::string& fileWithoutExtension) { return Files::Exists(Path(fileWithoutExtension)); }
    static bool HasThumbnail(const std::string& saveName) {
        return Files::Exists(QuickSaver::GetThumbnailFilenameForLocalSave(saveName));
    }

    // Searches only what the page displays at the moment and gives an empty Ref for anything else,
    // so the caller must have waited for the list.
    static Ref<SnapshotEntry> Shown(const std::string& saveName) {
        return Computer().FindSnapshotInDisplayList("", saveName);
    }

    /// A button of the side pane, by its job.
    static PickableBuildButton& PaneButton(Jobs job) {
        // Hidden buttons are searched too, because some, such as the answers to the delete
        // question, are not shown all the time. A missing button throws, so callers can use the
        // reference unchecked.
        for (const Ref<PickableBuildButton>& button :
             Pane().GetObject().FindAllInChildren<PickableBuildButton>(Inactive::Include))
            if (button->job == job) return *button;
        throw std::runtime_error("the side pane has no button of that job");
    }

    void ClickButton(const Component& button) { ClickOn(UiCamera(), button.GetObject()); }

    // Chooses a save by a real click on its entry. It closes the side pane, finds the entry on the
    // page, clicks it, and opens the pane again for the buttons that the callers press next.
    // Callers must check for a fatal failure afterwards.
    void Select(const std::string& saveName) {
        // Back out of the side pane, as a player does, to choose from the list again.
        if (PickableBuildButton::SelectedEntry) Computer().BackOutOfSubmenu(false);
        // The flag takes effect through UpdateVisibility, and the two frames let the page settle
        // before the entry is looked up and clicked.
        Computer().featuredQuickInfoEnabled = false;
        Computer().UpdateVisibility();
        RunFrames(2);
        const Ref<SnapshotEntry> entry = Shown(saveName);
        ASSERT_TRUE(entry) << saveName << " is not on the page";
        ClickButton(*entry);
        ASSERT_TRUE(PickableBuildButton::SelectedEntry);
        // A click that landed on a neighbouring entry would also select something. Checking the
        // name keeps a later rename or delete from working on the wrong save.
        ASSERT_EQ(PickableBuildButton::SelectedEntry->Find<SnapshotEntry>()->SnapshotName(), saveName);
        // The side pane of the chosen save is open.
        Computer().featuredQuickInfoEnabled = true;
        Computer().UpdateVisibility();
        RunFrames(2);
    }

    // The flag drops when the file names are known; the extra frames give the page time to build
    // its entries from them.
    void AwaitList() {
        ASSERT_TRUE(WaitForBackground([] { return !Computer().refreshingLocalSavesList; }));
        RunFrames(3);
    }

    /// Clicks the pane's rename button, types the name, and ends the edit with Enter.
    void Rename(const std::string& saveName, const std::string& typed) {
        Select(saveName);
        if (HasFatalFailure()) return;
        ClickButton(PaneButton(Jobs::Rename));
        TextField& field = *Pane().localLevelNameText;
        // The button must give the field focus by itself, since the Enter below ends the edit only
        // in a focused field. SetText replaces the whole old name.
        ASSERT_TRUE(field.IsFocused());
        field.SetText(typed);
        Tap(KeyCode::Return);
        AwaitList();
    }

    // Deleting takes two steps: the pane's button only raises the question, and the file goes when
    // the answer is yes. The list is awaited because the page is read again after that.
    void Delete(const std::string& saveName) {
        Select(saveName);
        if (HasFatalFailure()) return;
        ClickButton(PaneButton(Jobs::Delete));
        ASSERT_TRUE(FeaturedQuickInfoPane::localDeleteEnabled) << "the pane asks whether to delete";
        Computer().OnClickConfirmDeleteLocalFile();  // The answer yes.
        AwaitList();
    }

    /// What the game keeps of a first run, as a second run in a fresh process reads it; the first quits as a player
    /// does, which writes the profile.
    template <class Prepare, class FirstRun>
    void AcrossARestart(Prepare prepare, FirstRun firstRun) {
        // Runs before the fork, so that both runs find the same files on disk.
        prepare();
        // The game must not have been started in this process yet: a fork copies only the calling
        // thread, so the child would be without its workers. The child plays the first run, and
        // the parent starts the game only after the child has ended.
        const pid_t first = fork();
        ASSERT_NE(first, -1);
        if (first == 0) {
            IntoTheComputer();
            if (!HasFatalFailure()) firstRun();
            StatTracker::Instance().SaveGameForAllUsers();
            // Writing the profile and any copies still under way is work for the background
            // threads. Leaving before they are idle would lose files that the second run looks
            // for.
            EXPECT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
            // _exit skips the usual cleanup, so the child does not go on with the parent's
            // remaining tests and teardown. It also skips flushing, which would lose the child's
            // failure messages, so that is done by hand first.
            std::fflush(nullptr);
            // Failures noted in the child are unknown to the parent, and the exit code is what
            // carries them over.
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(first, &status, 0), first);
        // Fails for a child that was killed by a signal as well as for one that reported failures.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run failed";
        IntoTheComputer();
    }

    Ref<ShownMessages> messages;
};

TEST_F(LocalListTest, RenamingDeletingCopyingAndPlainTextAllSurviveARestart) {
    // True means that the test has already run in a process started for it and nothing is left to
    // do here. The body needs such a fresh process because it forks before the game is started.
    if (RanInAProcessOfItsOwn()) return;
    const auto prepare = [] {
        WriteSave("Moss.c");
        WriteThumbnail("Moss");
        WriteSave("Oak.v");
        WriteThumbnail("Oak");
        WriteSave("Pine");
    };
    AcrossARestart(prepare, [this] {
        // Moss is made a favourite and given a code, and Oak a favourite, before either is
        // touched. The marks of Moss must move to its new name Fern, and the mark of Oak must go
        // with its file.
        Save().AddFavoriteSnapshotCode("Moss", "");
        Save().AssociateLocalSnapshotCode("Moss", "ABCD-1234");
        Save().AddFavoriteSnapshotCode("Oak", "");

        Rename("Moss", "  Fern  ");
        EXPECT_TRUE(Kept("Fern.c")) << "the blanks go, and the type stays";
        EXPECT_FALSE(Kept("Moss.c"));
        EXPECT_TRUE(HasThumbnail("Fern"));
        EXPECT_FALSE(HasThumbnail("Moss"));
        ASSERT_TRUE(PickableBuildButton::SelectedEntry) << "the save is chosen again under its new name";
        EXPECT_EQ(PickableBuildButton::SelectedEntry->Find<SnapshotEntry>()->SnapshotName(), "Fern");

        Select("Oak");
        // The deleted save is first put behind door B, so that the deletion has a door to empty.
        // Filling a door takes some frames, and without the wait the later check could pass on a
        // door that was never filled.
        ASSERT_TRUE(PickableBuildButton::LoadIntoSlot(LevelSlotEnum::B));
        ASSERT_TRUE(WaitUntil([&] { return Computer().IsPortalPopulated(LevelSlotEnum::B); }));
        Delete("Oak");
        EXPECT_FALSE(Kept("Oak.v"));
        EXPECT_FALSE(HasThumbnail("Oak"));
        EXPECT_FALSE(Computer().IsPortalPopulated(LevelSlotEnum::B)) << "its door is emptied";
        EXPECT_FALSE(Shown("Oak"));
        EXPECT_FALSE(PickableBuildButton::SelectedEntry);

        // The copy is written in the background and nothing waits for it here; the wait for idle
        // workers at the end of the first run makes sure that Gull_Rock is on disk.
        Computer().SaveLocalCopy("Gull/Rock", "", LevelXml, LevelTypes::Challenge);
        Select("Pine");
        const ExpectedLog plain("Saved unscrambled XML directly to");
        Computer().DescrambleFile(PickableBuildButton::SelectedEntry.Get());
    });

    // From here on the second run is looked at. The first run's memory went with its process, so
    // whatever holds now was read back from the disk.
    EXPECT_TRUE(Save().IsFavorite("Fern", ""));
    EXPECT_FALSE(Save().IsFavorite("Moss", ""));
    EXPECT_FALSE(Save().IsFavorite("Oak", ""));
    EXPECT_EQ(Save().localSnapshotCodes, (std::map<std::string, std::string>{{"Fern", "ABCD-1234"}}));
    EXPECT_FALSE(Computer().IsPortalPopulated(LevelSlotEnum::B));
    // Pine is now stored as plain text and must still be listed below beside the compressed saves.
    EXPECT_EQ(Files::ReadText(Path("Pine")), LevelXml);
    for (const char* name : {"Fern", "Gull_Rock", "Pine"}) EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Moss"));
    EXPECT_FALSE(Shown("Oak"));
}

TEST_F(LocalListTest, ANameThatCannotBeAFileOrIsTakenByASaveOfAnyTypeIsRefused) {
    WriteSave("Moss");
    WriteSave("Oak.v");
    WriteSave("Pine.c");
    IntoTheComputer();
    const ExpectedLog refusals("Supplied filename", ExpectedLog::Need::Maybe);
    struct Case {
        std::string typed;
        std::string term;  ///< Empty for no message.
    };
    // Every case tries to rename Moss, which has no type. Blanks at the ends are dropped first, so
    // " Moss " is no change and needs no message, while "   " leaves nothing. "Oak" is taken
    // although its file is Oak.v, and "Pine.c" would give exactly the file name that Pine already
    // has.
    const Case cases[] = {
        {" Moss ", ""},
        {"   ", "Snapshot/SpeficyFilename"},
        {"a/b", "Snapshot/InvalidCharacters"},
        {"Oak", "Snapshot/FileAlreadyExists"},
        {"Pine", "Snapshot/FileAlreadyExists"},
        {"Pine.c", "Snapshot/FileAlreadyExists"},
    };
    for (const Case& test : cases) {
        // Cleared for each case, as a message left from the one before would satisfy the check.
        messages->texts.clear();
        Rename("Moss", test.typed);
        const TextField& field = *Pane().localLevelNameText;
        EXPECT_TRUE(Kept("Moss")) << test.typed;
        // Whatever was typed, the field goes back to the old name and is locked again until the
        // next rename.
        EXPECT_EQ(field.Text(), "Moss") << test.typed;
        EXPECT_FALSE(field.interactable) << test.typed;
        if (test.term.empty()) {
            EXPECT_TRUE(messages->texts.empty()) << test.typed;
        } else {
            EXPECT_TRUE(messages->Has(Localization::Translate(test.term))) << test.typed;
        }
    }
    EXPECT_EQ(Files::List(SaveFolders::Levels(), QuickSaver::Extension).size(), 3u) << "nothing was moved";

    // The field takes no more than its limit; the files of a save must fit the system's too.
    EXPECT_TRUE(UndergroundComputer::IsFilenameValid("v1.2 .. final"));
    // With the nine characters of .snapshot, 250 letters come to 259, more than the 255 bytes
    // Linux file systems commonly allow for a name.
    EXPECT_FALSE(UndergroundComputer::IsFilenameValid(std::string(250, 'x')));
    // The length is given because the literal would otherwise end at its zero byte and pass as the
    // valid name "a".
    EXPECT_FALSE(UndergroundComputer::IsFilenameValid(std::string("a\0b", 3)));
}

TEST_F(LocalListTest, ASaveThatAKillLeftEmptyIsGoneAndTheOthersStay) {
    WriteSave("Pine");
    WriteThumbnail("Pine", Color::Parse("#a8dcf0"));
    // Its automatic name was taken, and the game killed before the level was written into it.
    Files::Write(Path("Treehouse.004"), std::string_view());
    IntoTheComputer();
    ASSERT_TRUE(Shown("Pine"));
    EXPECT_FALSE(Shown("Treehouse.004"));
    // The empty save is not merely left out of the list: its file is removed from the disk as
    // well.
    EXPECT_FALSE(Kept("Treehouse.004"));
    Screenshot("local_saves_after_a_kill");
}

TEST_F(LocalListTest, BothPlayersReachEveryEntryAndEveryButtonOfALocalSave) {
    // Mixes saves of both types with some of none, so that the page showing any type has to list
    // all six.
    const char* names[] = {"Moss.c", "Oak.v", "Pine", "Fern", "Birch.c", "Rowan"};
    for (const char* name : names) {
        WriteSave(name);
        WriteThumbnail(QuickSaver::GetSnapshotNameWithoutSuffix(name), Color::Parse("#a8dcf0"));
    }
    IntoTheComputer();
    ASSERT_TRUE(Shown("Moss"));
    const Object& screen = *Computer().GetObject().FindChild("Screen");
    // Collects the buttons that can be picked at this moment and requires each to be reachable by
    // the mouse and by the pad's stick. The lower bound matters because the loop would pass on an
    // empty page.
    const auto reachAll = [&](const std::string& what, size_t atLeast) {
        const std::vector<Ref<PickableButton>> buttons = PickableNow(screen);
        EXPECT_GE(buttons.size(), atLeast) << what;
        for (const Ref<PickableButton>& button : buttons) {
            // Moving the cursors over the page can make it rebuild, so a button collected earlier
            // may be gone when its turn comes.
            if (!button) continue;
            EXPECT_TRUE(MouseReaches(*button)) << what << ": " << button->GetObject().Path();
            EXPECT_TRUE(StickReaches(*button)) << what << ": " << button->GetObject().Path();
        }
    };
    reachAll("grid", std::size(names));
    ScreenshotAtBothSizes("local_saves_grid");

    // Repeats the check in the other view, which lays the same saves out anew; the entries have to
    // be in place before they are collected.
    Computer().SetFeaturedViewMode(static_cast<int>(UndergroundComputer::ViewModes::List), true);
    AwaitList();
    reachAll("list", std::size(names));
    ScreenshotAtBothSizes("local_saves_list");

    Select("Oak");
    reachAll("a chosen save", 4);
    ScreenshotAtBothSizes("local_saves_chosen");
    ClickButton(PaneButton(Jobs::Delete));
    ScreenshotAtBothSizes("local_saves_delete");
    // The save's picture, its name and the question stand whole where the pane shows them, and either player can
    // answer.
    const Rect shown = Pane().GetObject().FindChild("Scroll")->Find<RectMask>()->WorldRect();
    for (const char* part : {"Frame", "Name/Field", "Sure"}) {
        const Rect place =
            UiRect::Of(*Pane().GetObject().FindChild(std::string("Scroll/Contents/Left/Local/") + part)).WorldRect();
        // These are upright rectangles, so a part lies wholly inside when its lowest and highest
        // corners do.
        EXPECT_TRUE(shown.Contains(place.min) && shown.Contains(place.max)) << part;
    }
    for (Jobs answer : {Jobs::DeleteYes, Jobs::DeleteNo}) {
        const PickableBuildButton& button = PaneButton(answer);
        const Rect place = UiRect::Of(button.GetObject()).WorldRect();
        EXPECT_TRUE(shown.Contains(place.min) && shown.Contains(place.max)) << button.GetObject().Path();
        EXPECT_TRUE(MouseReaches(button)) << button.GetObject().Path();
        EXPECT_TRUE(StickReaches(button)) << button.GetObject().Path();
    }
    Computer().quickInfoPane->OnClickCancelDeleteFile();  // The answer no.
    // Answering no must leave the file alone, although the question had been raised.
    EXPECT_TRUE(Kept("Oak.v"));
}

// Makes the whole way by input alone: picks the horse with a click, walks it to the computer,
// opens, browses, chooses a save and leaves. Screenshots are taken at each stage.
TEST_F(LocalListTest, AKeyboardPlayerWalksToTheComputerBrowsesItAndBacksOut) {
    WriteSave("Bramble");
    WriteThumbnail("Bramble");
    PlayHere();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForBackground(
        [] { return StatTracker::Instance().MainUserSaveStatus() == StatTracker::SaveFileStatus::READY; }));
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    const float computerX = Scene::FindPath("Props/Computer")->Position().x;
    // D walks towards larger x and A towards smaller, so the key depends on which side of the
    // computer the horse starts.
    const KeyCode way = computerX > horse->GetObject().Position().x ? KeyCode::D : KeyCode::A;
    Hold(way);
    // Being within 0.3 units counts as arrived. The result is stored and not asserted at once, so
    // that the key is released even when the walk runs out of its 20 seconds.
    const bool there = WaitUntil([&] { return std::abs(horse->GetObject().Position().x - computerX) < 0.3F; }, 20);
    Release(way);
    // Standing near is not enough: the horse must also have noticed a prop it can use. The
    // screenshot comes before the assertion so that a failed walk leaves a picture.
    const bool reached = there && WaitUntil([&] { return horse->GetUseableProp() != nullptr; }, 3);
    Screenshot("walk_computer_walked");
    ASSERT_TRUE(reached) << "the horse never came to the computer: it is at " << horse->GetObject().Position().x << ","
                         << horse->GetObject().Position().y << ", the computer at " << computerX << ","
                         << Scene::FindPath("Props/Computer")->Position().y;
    RunSeconds(0.5);
    Screenshot("walk_computer_reached");
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([&] { return horse->InMenu; }, 2));
    RunSeconds(1);
    Screenshot("walk_computer_open");
    AwaitList();
    EXPECT_TRUE(Shown("Bramble")) << "a save of no kind is listed at once under \"every kind\"";

    ASSERT_GE(Computer().tabs.size(), 2u);
    ClickButton(*Computer().tabs[1]);
    RunSeconds(1);
    Screenshot("walk_computer_tab");
    ClickButton(*Computer().tabs[2]);
    RunSeconds(1);
    AwaitList();
    Screenshot("walk_computer_list");

    const Ref<SnapshotEntry> entry = Shown("Bramble");
    ASSERT_TRUE(entry) << "the save is not listed";
    ClickButton(*entry);
    RunSeconds(1);
    ASSERT_TRUE(PickableBuildButton::SelectedEntry);
    EXPECT_TRUE(Pane().GetObject().IsActive()) << "the side pane opens for the chosen level";
    RunSeconds(0.5);  // The hints' key pictures fade as they switch between players' devices, each whole second.
    Screenshot("walk_computer_pane");

    // A right click backs out one step at a time, first from the pane and the list. Up to four are
    // tried, and the loop ends as soon as the horse is out of the menu, so no click is spent in
    // the room.
    for (int i = 0; i < 4 && horse->InMenu; ++i) {
        Click(Vec2(Screen::Size()) / 2.0F, KeyCode::MouseRight);
        RunSeconds(1);
    }
    EXPECT_FALSE(horse->InMenu);
    Screenshot("walk_computer_left");
}

}  // namespace
}  // namespace brambleton
