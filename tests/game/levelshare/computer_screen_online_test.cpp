// The treehouse computer's own screen in an online game with our back end: the host browses the shared levels and
// types a code; the client sees only that the computer is the host's, and no press of its changes anything.

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/ui_image.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/save_folders.h"
#include "server/backend_process.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

using namespace computer_fixture;
using States = PickableBuildButton::BuildScreenStates;
using Jobs = PickableBuildButton::BuildButtonJobs;

// Both peers run the same test body and part ways on peers.IsHost(), so calls that pair them up,
// such as peers.Share and peers.Meet, have to come in the same order on each side. The helpers
// build on one another: StartServerAndSignIn first, then OpenTheComputer, and only then
// Computer(), At() and what uses them.
class ComputerScreenOnlineTest : public TreehouseVoteTest {
protected:
    ComputerScreenOnlineTest() : TreehouseVoteTest(2) {}

    void SetUp() override {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        // These are statics, which outlive a single test in the same process, so each test puts
        // them back before any session opens.
        LevelSelectController::snapshotPortalInfo.clear();
        LevelSelectController::snapshotPortalInfoMade = false;
        UndergroundComputer::lastComputerState.reset();
        // Starting on the code tab gives the host's first check its meaning: FeaturedLevelTab can
        // only be seen there if opening the computer changed the state.
        PickableBuildButton::buildMenuCurrentState = States::LevelCodesTab;
        WorkerThreadManager::Instance().Initialize();
        SaveFolders::CheckSaveFolders();
    }

    /// The host runs the server, where another player has shared three levels; both peers sign in.
    void StartServerAndSignIn() {
        peers.PaceToTheWallClock();
        // Stays 0 on the client, which has no server of its own to ask.
        uint64_t port = 0;
        if (peers.IsHost()) {
            backend = std::make_unique<BackendProcess>(Store::SQLite);
            port = backend->Port();
            const BackendUser maker = backend->SignIn("maker", "Maker");
            // The argument is built before push_back grows the list, so the three levels are made
            // with 0, 1 and 2 and differ from one another.
            for (const char* name : {"Pebble Hop", "Windy Wall", "Mossy Steps"})
                codes.push_back(backend->ShareLevel(maker, name, SharedFarmLevel(static_cast<int>(codes.size()))));
        }
        // Each peer puts in its own value and reads element 0, the host's, so the client's 0 is
        // replaced by the real port.
        port = peers.Share(port)[0];
        StartBackendManager(static_cast<int>(port), peers.Index());
        ASSERT_TRUE(WaitUntil(Connected, 20));
    }

    /// Every peer calls it: into the treehouse with a pad player, who walks up to the computer and uses it.
    void OpenTheComputer() {
        OpenSession(true);
        const Ref<LobbyPlayer> player = JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
        // The player joins without an animal and gets one once the treehouse is ready, a different
        // one on each peer.
        GiveAnimal(player, peers.IsHost() ? Animals::HORSE : Animals::SHEEP);
        RunSeconds(1);
        // The computer is one of several possible rule props, told apart by its object's name.
        for (const Ref<GameRuleProp>& prop : Scene::FindAll<GameRuleProp>()) {
            if (prop->GetObject().Name() != "Computer") continue;
            ASSERT_TRUE(prop->Use(player.Get(), InputKey::Accept));
        }
        RunSeconds(1);
    }

    static InventoryBook& Book() { return *Treehouse().GameRuleBook; }
    // Looked up anew on each call through the treehouse's rule book, so it needs the treehouse to
    // be loaded.
    static UndergroundComputer& Computer() {
        return *Book().SecondScreenPage->GetObject().FindInChildren<UndergroundComputer>();
    }
    // The path is relative to the computer's "Screen" child and must exist, as the result is
    // dereferenced at once.
    static Object& At(const std::string& path) { return *Computer().GetObject().FindChild("Screen/" + path); }

    // One live collider is enough. Null entries are skipped, and a button with no colliders counts
    // as not pickable.
    static bool TakesPicks(const PickableButton& button) {
        return std::ranges::any_of(button.PickColliders,
                                   [](const Collider* collider) { return collider && collider->IsActiveAndEnabled(); });
    }

    static std::vector<Ref<PickableBuildButton>> Buttons() {
        return Computer().GetObject().FindAllInChildren<PickableBuildButton>();
    }

    // False when the object has no image as well as when the image is switched off; the object
    // itself must be there.
    static bool Drawn(const std::string& path) {
        const Ref<UiImage> image = At(path).Find<UiImage>();
        return image && image->IsActiveAndEnabled();
    }

    // Takes one wide and one 4:3 picture, for example computer_host_code_page_1280x720, then
    // restores the default size so that later steps don't run at the last one.
    void Picture(const std::string& name) {
        for (const IVec2& size : {IVec2(1280, 720), IVec2(1024, 768)}) {
            Screen::SetSize(size);
            RunFrames(3);
            Screenshot(fmt::format("computer_{}_{}x{}", name, size.x, size.y));
        }
        Screen::SetSize(Screen::DefaultSize);
        RunFrames(2);
    }

    // Set on the host only; null on the client.
    std::unique_ptr<BackendProcess> backend;
    // Filled on the host only, in the order of sharing, so codes[1] belongs to "Windy Wall".
    std::vector<std::string> codes;
};

TEST_F(ComputerScreenOnlineTest, TheHostBrowsesTheSharedLevelsAndTheClientSeesOnlyThatTheComputerIsLocked) {
    StartServerAndSignIn();
    // The host opens its session and computer first; the client starts on its own only after the
    // first meeting.
    if (peers.IsHost()) OpenTheComputer();
    peers.Meet();
    if (!peers.IsHost()) OpenTheComputer();
    peers.Meet();

    if (peers.IsHost()) {
        EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab)
            << "a signed-in host starts on the list";
        // The three entries are the three levels shared by the maker; the count and the end of
        // loading must hold together.
        ASSERT_TRUE(
            WaitUntil([] { return Computer().totalFeaturedEntries == 3 && !Computer().CurrentlyLoading(); }, 20))
            << Computer().totalFeaturedEntries;
        RunSeconds(1);
        EXPECT_TRUE(TakesPicks(*At("ListPage/FilterRow/SearchArea/Search").Find<PickableBuildButton>()));
        EXPECT_FALSE(Drawn("Locked/Lock"));
        Picture("host_shared_list");
        // The handler is called on the button itself, with no cursor steered there first.
        At("ListPage/FilterRow/Views/List").Find<PickableBuildButton>()->OnAccept(*Book().GetCursor(1));
        RunSeconds(1);
        EXPECT_EQ(UndergroundComputer::currentViewMode, UndergroundComputer::ViewModes::List);
        EXPECT_TRUE(At("ListPage/Content/List").IsActive());
        EXPECT_FALSE(At("ListPage/Content/Grid").IsActive());
        Picture("host_shared_list_view");
        // Back to the grid, so that the later pictures of the list are taken in that view.
        At("ListPage/FilterRow/Views/Grid").Find<PickableBuildButton>()->OnAccept(*Book().GetCursor(1));
        RunSeconds(1);

        At("Tabs/Code").Find<PickableBuildButton>()->OnAccept(*Book().GetCursor(1));
        RunSeconds(1);
        EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::LevelCodesTab);
        EXPECT_TRUE(TakesPicks(*At("CodePage/Field").Find<PickableBuildButton>()));
        EXPECT_FALSE(At("ListPage/MainRow").IsActive());
        Picture("host_code_page");
        Computer().OnCodeEntryFieldSubmitted("ZZZZ-ZZZZ");
        // Waits for loading to end rather than for a result, since an unknown code leaves
        // currentCodeValidated false. The known code below can wait for the flag itself.
        ASSERT_TRUE(WaitUntil([] { return !Computer().CurrentlyLoading(); }, 20));
        RunSeconds(0.5);
        EXPECT_FALSE(Computer().currentCodeValidated);
        EXPECT_FALSE(TakesPicks(*At("CodePage/Load").Find<PickableBuildButton>())) << "an unknown code loads nowhere";
        Picture("host_code_error");
        Computer().OnCodeEntryFieldSubmitted(codes[1]);
        ASSERT_TRUE(WaitUntil([] { return Computer().currentCodeValidated; }, 20));
        // Being validated and being chosen are waited for separately; the favourite step below
        // needs a selected entry.
        ASSERT_TRUE(WaitUntil([] { return PickableBuildButton::SelectedEntry != nullptr; }, 20))
            << "a found level is chosen in the list of recent codes";
        RunSeconds(1);
        // Recent codes are shown under the same state as the shared list, so the highlighted tab
        // is what tells them apart.
        EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
        EXPECT_TRUE(Computer().IsTabHighlighted(Jobs::RecentTab));
        Picture("host_found_code");

        // Starred, the level is on the favourites tab.
        Computer().ToggleFavorite(PickableBuildButton::SelectedEntry.Get());
        At("Tabs/Favourites").Find<PickableBuildButton>()->OnAccept(*Book().GetCursor(1));
        ASSERT_TRUE(WaitUntil([] { return !Computer().CurrentlyLoading(); }, 20));
        RunSeconds(1);
        EXPECT_TRUE(Computer().IsTabHighlighted(Jobs::FavoritesTab));
        // One of the three levels was starred, so one is listed.
        EXPECT_EQ(Computer().totalFeaturedEntries, 1);
        Picture("host_favourites");
    } else {
        EXPECT_TRUE(Computer().computerDisabled);
        EXPECT_TRUE(Drawn("Locked/Lock"));
        for (const Ref<PickableBuildButton>& button : Buttons()) {
            // The locked notice's own button is left out; every other build button must refuse
            // picks.
            if (button->job == Jobs::TerminalLocked) continue;
            EXPECT_FALSE(TakesPicks(*button)) << button->GetObject().Path();
        }
        const States before = PickableBuildButton::buildMenuCurrentState;
        pads.back()->Tap(PadButton::RightBumper);
        pads.back()->Tap(PadButton::LeftBumper);
        RunSeconds(0.5);
        EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, before);
        // The client is signed in to the same server with its three levels, so zero here comes
        // from the lock and not from an empty back end.
        EXPECT_EQ(Computer().loadingOperations, 0) << "a client loads no list";
        EXPECT_EQ(Computer().totalFeaturedEntries, 0);
        Picture("client_locked");
    }
    // The host owns the server and the session, so neither peer ends before the other has finished
    // its checks.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
