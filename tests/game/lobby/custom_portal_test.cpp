/*
 * Checks the treehouse's custom doors, both filled by hand and restored from the main user's save.
 * SetUp prepares the content and clears the remembered doors but opens no session, so a test can
 * first write local saves and door entries and then call OpenTreehouse, which is when the doors
 * read them. The first test walks one door through its life: empty, filled, voted for and cleared.
 * The second starts from saved entries and waits for the doors to load their files.
 */
#include <fstream>

#include "engine/assets/localization.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

/// The treehouse's custom doors with the main user's saved doors and a few local saves as the test sets them.
class CustomPortalTest : public TreehouseVoteTest {
protected:
    // Stands in place of the base fixture's SetUp and does not call it; the session waits for
    // OpenTreehouse.
    void SetUp() override {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        // Both are static and outlast a treehouse. The list and its flag are reset together, so
        // that the doors are made anew from this test's save.
        LevelSelectController::snapshotPortalInfo.clear();
        LevelSelectController::snapshotPortalInfoMade = false;
        WorkerThreadManager::Instance().Initialize();  // The start-up scene's, which a session test skips.
    }

    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    static Ref<CustomLevelPortal> Custom(char letter) {
        return Scene::FindPath(std::string("Doors/Custom ") + letter)->Find<CustomLevelPortal>();
    }

    static std::string Text(const CustomLevelPortal& door, const std::string& path) {
        return std::string(door.GetObject().FindChild(path)->Find<Label>()->Text());
    }

    // The suffix is added to whatever is passed, so "Spiky Pit.c" lands in "Spiky Pit.c.snapshot".
    static void WriteLocalSave(const std::string& fileName, const std::string& scene = "Farm") {
        std::filesystem::create_directories(SaveFolders::Levels());
        std::ofstream(SaveFolders::Levels() + "/" + fileName + ".snapshot")
            << "<scene levelSceneName=\"" << scene << "\" saveFormatVersion=\"1\"><block blockID=\"3\"/></scene>";
    }

    void OpenTreehouse() {
        OpenSession(true);
        ASSERT_TRUE(WaitForLoadedTreehouse());
        RunFrames(5);
    }
};

TEST_F(CustomPortalTest, AFilledDoorShowsItsLevelAndTakesVotesAndAClearedOneDoesNot) {
    OpenTreehouse();
    const Ref<CustomLevelPortal> a = Custom('A');
    const Ref<CustomLevelPortal> d = Custom('D');
    EXPECT_EQ(Text(*a, "Board/Text/Letter"), "A");
    EXPECT_EQ(Text(*d, "Board/Text/Letter"), "D");
    EXPECT_FALSE(a->IsPopulated());

    {
        ExpectedLog noHint("Could not find sound info for level portal", ExpectedLog::Need::Maybe);
        // Takes the code before the name, while SetContents below takes the name before the code.
        // Both are strings, so a swap would still compile.
        a->SetSnapshotInfo(LevelName::FARM, "abcd2345", "Sunny Hills", "<scene levelSceneName=\"Farm\"/>",
                           LevelTypes::Versus);
        a->SetContents(LevelName::FARM, "Sunny Hills", "abcd2345", "<scene levelSceneName=\"Farm\"/>", Image(),
                       std::nullopt);
    }
    EXPECT_TRUE(a->IsPopulated());
    EXPECT_EQ(a->ShownName(), "Sunny Hills");
    // "abcd2345" is put in capitals and split after four characters.
    EXPECT_EQ(a->ShownCode(), "ABCD-2345") << "a shared level shows its code in the dashed form";
    EXPECT_EQ(a->SnapshotXml(), "<scene levelSceneName=\"Farm\"/>");
    EXPECT_EQ(a->Hint(), Door("Farm")->Hint()) << "it sounds like the door of the level it is built on";

    const Ref<CustomLevelPortal> b = Custom('B');
    b->SetContents(LevelName::FARM, "A Very Long Name For A Little Level", "WXYZ6789", "<scene/>", Image(),
                   AuthorInfo{"author-1", "Bramble", "", SocialPlatform::Android});
    EXPECT_TRUE(b->ShowsAuthor()) << "a shared level with an author shows the author's tag in place of the code";
    EXPECT_FALSE(b->GetObject().FindChild("Board/Text/Code")->IsActiveSelf());
    // An empty code marks a level that was never shared, so the door shows the text for a local
    // save in its place.
    Custom('C')->SetContents(LevelName::FARM, "Home Made", "", "<scene/>", Image(), std::nullopt);
    EXPECT_EQ(Custom('C')->ShownCode(), Localization::Translate("Snapshot/localSnapshot"));

    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *a);
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->PlayerStatus() == LobbyStatus::READY; }));
    EXPECT_EQ(a->Votes.size(), 1u);
    RunSeconds(1.5);
    ScreenshotAtBothSizes("custom_doors_filled");

    // Cleared while the horse still stands on it. The vote must go at once, and the player's
    // status falls back from READY to CHARACTER soon after.
    a->ClearContents();
    EXPECT_FALSE(a->IsPopulated());
    EXPECT_TRUE(a->Votes.empty()) << "a vote for a level that has gone does not count";
    EXPECT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->PlayerStatus() == LobbyStatus::CHARACTER; }));
    EXPECT_EQ(a->ShownName(), "");
    EXPECT_FALSE(a->HeldSnapshot());

    // An empty door takes no vote; it tells the animal once that it holds nothing.
    StepOnto(*horse, *d);
    // Gives a wrong vote time to turn up before the check that there is none.
    RunFrames(10);
    EXPECT_TRUE(d->Votes.empty());
    EXPECT_EQ(d->ShownName(), Localization::Translate("UndergroundComputer/NoLevelLoaded"));
}

TEST_F(CustomPortalTest, TheSavedDoorsComeBackFromTheirLocalFilesAndANameWithASeparatorIsNeverLookedUp) {
    WriteLocalSave("Spiky Pit.c");
    WriteLocalSave("Gentle.slope");
    // An entry's place picks its door: first A, second B, third C. The refused second entry leaves
    // B empty and does not move the third one up.
    Save().portalSnapshotEntries = {{"Spiky Pit", "", LevelTypes::Challenge},
                                    {"../Gentle.slope", "", LevelTypes::Any},
                                    {"Gentle.slope", "", LevelTypes::Any}};
    // Set up before the treehouse opens, because the doors look up their saves while it does.
    ExpectedLog refused("Will not look up a local save named \"../Gentle.slope\"");
    OpenTreehouse();
    // B is left out of the wait since it never fills. Once its neighbours have loaded, it must not
    // be loading either.
    ASSERT_TRUE(WaitUntil([&] { return Custom('A')->IsPopulated() && Custom('C')->IsPopulated(); }, 5));

    const SnapshotInfo& pit = *Custom('A')->HeldSnapshot();
    EXPECT_EQ(pit.snapshotName, "Spiky Pit") << "the file's suffix is not part of the name";
    // The type comes from the saved entry, as the file holds none; the level comes from the file's
    // scene name, as the entry holds none.
    EXPECT_EQ(pit.levelType, LevelTypes::Challenge);
    EXPECT_EQ(pit.targetLevel, LevelName::FARM);
    EXPECT_EQ(Custom('A')->ShownCode(), Localization::Translate("Snapshot/localSnapshot"));
    EXPECT_FALSE(Custom('B')->IsPopulated());
    EXPECT_FALSE(Custom('B')->IsLoading());
    EXPECT_EQ(Custom('C')->HeldSnapshot()->snapshotName, "Gentle.slope") << "dots are fine";
    EXPECT_FALSE(Custom('D')->IsPopulated()) << "the save had three doors";
    Screenshot("custom_doors_restored");
}

}  // namespace
}  // namespace brambleton
