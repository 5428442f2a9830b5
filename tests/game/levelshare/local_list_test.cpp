#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/render/picture.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/text_field.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/featured_quick_info_pane.h"
#include "game/levelshare/pickable_build_button.h"
#include "game/levelshare/underground_computer.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

using LevelSlotEnum = PickableBuildButton::LevelSlotEnum;

const std::string LevelXml = R"(<scene levelSceneName="Farm" saveFormatVersion="1"><block blockID="3"/></scene>)";

/// The computer's list of the levels on this device and its side pane.
constexpr const char* ComputerXml = R"xml(
    <object name="Computer" layer="UI" scale=".01">
      <Canvas/>
      <UiRect size="2500 1400"/>
      <UndergroundComputer>
        <currentFilter filterType="Local" levelType="Any" infoLine1="LevelType" infoLine2="None"/>
        <levelSignSprites><sign level="FARM" sprite="lobby/farm_sign"/></levelSignSprites>
        <displaySlotDefs>
          <item buildPage="FeaturedLevelTab">
            <gridViewSlotDef slotContainer="Grid" entryTemplate="levelshare/entries/grid_entry"/>
            <listViewSlotDef slotContainer="List" entryTemplate="levelshare/entries/list_entry"/>
          </item>
        </displaySlotDefs>
      </UndergroundComputer>
      <object name="Grid" position="-500 0">
        <UiRect size="1240 960"/><GridLayout cell="600 220" columns="2" spacing="20"/>
        <repeat count="8"><object name="Slot $(i)"><UiRect size="600 220"/></object></repeat>
      </object>
      <object name="List" position="-500 0">
        <UiRect size="1500 960"/><ColumnLayout spacing="8"/>
        <repeat count="8"><object name="Slot $(i)"><UiRect size="1500 72"/></object></repeat>
      </object>
      <object name="Side" position="800 0"><UiRect size="800 1300"/>
        <object name="Pane" template="levelshare/quick_info_pane"/>
      </object>
    </object>)xml";

/// The real treehouse of a couch game, with the computer on its list of the saves on this device.
class LocalListTest : public TreehouseWalk {
protected:
    UndergroundComputer& Computer() { return *computer; }
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    void IntoTheTreehouse() {
        PlayHere();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForBackground(
            [] { return StatTracker::Instance().MainUserSaveStatus() == StatTracker::SaveFileStatus::READY; }));
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
        const Ref<Object> screen = Spawn(ComputerXml);
        computer = screen->Find<UndergroundComputer>();
        computer->quickInfoPane = screen->FindChild("Side/Pane")->Find<FeaturedQuickInfoPane>();
        computer->slotPortals = LevelSelectController::lastInstance->snapshotPortals;
        PickableBuildButton::undergroundComputer = computer;
        PickableBuildButton::buildMenuCurrentState = PickableBuildButton::BuildScreenStates::FeaturedLevelTab;
        RunFrames(2);
    }

    static std::string Path(const std::string& fileWithoutExtension) {
        return SaveFolders::Levels() + "/" + fileWithoutExtension + QuickSaver::Extension;
    }
    static void WriteSave(const std::string& fileWithoutExtension) {
        SaveFolders::CheckSaveFolders();
        Files::Write(Path(fileWithoutExtension), GetCompressedBytesFromXmlString(LevelXml));
    }
    static void WriteThumbnail(const std::string& saveName) {
        SaveFolders::CheckSaveFolders();
        Files::Write(QuickSaver::GetThumbnailFilenameForLocalSave(saveName), Picture({8, 8}, Color::White).EncodePng());
    }
    static bool Kept(const std::string& fileWithoutExtension) { return Files::Exists(Path(fileWithoutExtension)); }
    static bool HasThumbnail(const std::string& saveName) {
        return Files::Exists(QuickSaver::GetThumbnailFilenameForLocalSave(saveName));
    }

    /// Lists the saves again and shows the page, as the local tab does.
    void ShowList() {
        Computer().RefreshLocalSavesList(false, [this] { Computer().RefreshCurrentPage(); });
        ASSERT_TRUE(WaitForBackground([this] { return !Computer().refreshingLocalSavesList; }));
        RunFrames(3);
    }

    /// Whether the list holds a save of that name, of whatever type.
    bool Listed(const std::string& saveName) {
        return std::ranges::any_of(Computer().localSaveFilenames, [&](const std::string& file) {
            return QuickSaver::GetSnapshotNameWithoutSuffix(file) == saveName;
        });
    }

    /// Chooses the save as a player does on its entry: the side pane shows it.
    void Select(const std::string& saveName) {
        ASSERT_TRUE(Listed(saveName)) << saveName << " is not listed";
        const Ref<SnapshotEntry> entry =
            Template<SnapshotEntry>("levelshare/entries/grid_entry").Instantiate({.parent = &Computer().GetObject()});
        FeaturedLevelData save;
        save.name = saveName;
        save.isLocal = true;
        entry->Initialize(save, false);
        PickableBuildButton::SelectedEntry = entry->Find<PickableBuildButton>();
        Computer().quickInfoPane->SetLocalSaveInfo(*entry);
        RunFrames(2);
    }

    /// Types a new name into the side pane's field, and ends the edit with Enter.
    void Rename(const std::string& saveName, const std::string& typed) {
        Select(saveName);
        if (HasFatalFailure()) return;
        Computer().RenamedLocalLevel(*PickableBuildButton::SelectedEntry, nullptr);
        RunFrames(1);
        TextField& field = *Computer().quickInfoPane->localLevelNameText;
        ASSERT_TRUE(field.IsFocused());
        field.SetText(typed);
        Tap(KeyCode::Return);
        ASSERT_TRUE(WaitForBackground([this] { return !Computer().refreshingLocalSavesList; }));
        RunFrames(3);
    }

    void Delete(const std::string& saveName) {
        Select(saveName);
        if (HasFatalFailure()) return;
        Computer().quickInfoPane->OnClickDeleteFile();
        Computer().OnClickConfirmDeleteLocalFile();
        ASSERT_TRUE(WaitForBackground([this] { return !Computer().refreshingLocalSavesList; }));
        RunFrames(3);
    }

    /// What the game keeps of a first run, as a second run in a fresh process reads it: the first quits as a player
    /// does, which writes the profile.
    template <class FirstRun>
    void AcrossARestart(FirstRun firstRun) {
        const pid_t first = fork();
        ASSERT_NE(first, -1);
        if (first == 0) {
            IntoTheTreehouse();
            if (!HasFatalFailure()) firstRun();
            StatTracker::Instance().SaveGameForAllUsers();
            EXPECT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
            std::fflush(nullptr);
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(first, &status, 0), first);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run failed";
        IntoTheTreehouse();
        ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
        RunFrames(2);
    }

    Ref<UndergroundComputer> computer;
    Ref<ShownMessages> messages;
};

TEST_F(LocalListTest, RenamingDeletingCopyingAndPlainTextAllSurviveARestart) {
    AcrossARestart([this] {
        const ExpectedLog notOnPage("Could not find snapshot with name", ExpectedLog::Need::Maybe);
        WriteSave("Moss.c");
        WriteThumbnail("Moss");
        WriteSave("Oak.v");
        WriteThumbnail("Oak");
        WriteSave("Pine");
        Save().AddFavoriteSnapshotCode("Moss", "");
        Save().AssociateLocalSnapshotCode("Moss", "ABCD-1234");
        Save().AddFavoriteSnapshotCode("Oak", "");
        ShowList();

        Rename("Moss", "  Fern  ");
        EXPECT_TRUE(Kept("Fern.c")) << "the blanks go, and the type stays";
        EXPECT_FALSE(Kept("Moss.c"));
        EXPECT_TRUE(HasThumbnail("Fern"));
        EXPECT_FALSE(HasThumbnail("Moss"));
        EXPECT_TRUE(Listed("Fern"));

        Select("Oak");
        Computer().LoadCurrentLocalSaveIntoSlot(*PickableBuildButton::SelectedEntry, LevelSlotEnum::B, false);
        ASSERT_TRUE(WaitUntil([&] { return Computer().IsPortalPopulated(LevelSlotEnum::B); }));
        Delete("Oak");
        EXPECT_FALSE(Kept("Oak.v"));
        EXPECT_FALSE(HasThumbnail("Oak"));
        EXPECT_FALSE(Computer().IsPortalPopulated(LevelSlotEnum::B)) << "its door is emptied";
        EXPECT_FALSE(Listed("Oak"));

        Computer().SaveLocalCopy("Gull/Rock", "", LevelXml, LevelTypes::Challenge);
        Select("Pine");
        const ExpectedLog plain("Saved unscrambled XML directly to");
        Computer().DescrambleFile(PickableBuildButton::SelectedEntry.Get());
    });

    EXPECT_TRUE(Save().IsFavorite("Fern", ""));
    EXPECT_FALSE(Save().IsFavorite("Moss", ""));
    EXPECT_FALSE(Save().IsFavorite("Oak", ""));
    EXPECT_EQ(Save().localSnapshotCodes, (std::map<std::string, std::string>{{"Fern", "ABCD-1234"}}));
    EXPECT_FALSE(Computer().IsPortalPopulated(LevelSlotEnum::B));
    EXPECT_EQ(Files::ReadText(Path("Pine")), LevelXml);
    ShowList();
    for (const char* name : {"Fern", "Gull_Rock", "Pine"}) EXPECT_TRUE(Listed(name)) << name;
    EXPECT_FALSE(Listed("Moss"));
    EXPECT_FALSE(Listed("Oak"));
}

TEST_F(LocalListTest, ANameThatCannotBeAFileOrIsTakenByASaveOfAnyTypeIsRefused) {
    IntoTheTreehouse();
    WriteSave("Moss");
    WriteSave("Oak.v");
    WriteSave("Pine.c");
    ShowList();
    const ExpectedLog refusals("Supplied filename", ExpectedLog::Need::Maybe);
    const ExpectedLog notOnPage("Could not find snapshot with name", ExpectedLog::Need::Maybe);
    struct Case {
        std::string typed;
        std::string term;  ///< Empty for no message.
    };
    const Case cases[] = {
        {" Moss ", ""},
        {"   ", "Snapshot/SpeficyFilename"},
        {"a/b", "Snapshot/InvalidCharacters"},
        {"Oak", "Snapshot/FileAlreadyExists"},
        {"Pine", "Snapshot/FileAlreadyExists"},
        {"Pine.c", "Snapshot/FileAlreadyExists"},
    };
    for (const Case& test : cases) {
        messages->texts.clear();
        Rename("Moss", test.typed);
        const TextField& field = *Computer().quickInfoPane->localLevelNameText;
        EXPECT_TRUE(Kept("Moss")) << test.typed;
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
    EXPECT_FALSE(UndergroundComputer::IsFilenameValid(std::string(250, 'x')));
    EXPECT_FALSE(UndergroundComputer::IsFilenameValid(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace brambleton
