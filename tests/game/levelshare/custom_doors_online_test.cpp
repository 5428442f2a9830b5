// A host and a client in the treehouse, both signed in to our back end. The host's computer loads one level by its
// code, one from a server list, one local save and one favourite into the four custom doors, two of them before the
// client comes. The client sees each door's name, and the thumbnail of each shared level; a vote takes both into the
// chosen door, where both play the same level.

#include <fstream>
#include <functional>

#include "engine/assets/assets.h"
#include "engine/assets/localization.h"
#include "engine/render/images/picture.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/text_field.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/state/game_state.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_filter.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "server/backend_process.h"

namespace brambleton {
namespace {

using namespace computer_fixture;

class CustomDoorsOnlineTest : public TreehouseVoteTest {
protected:
    CustomDoorsOnlineTest() : TreehouseVoteTest(2) {}

    void SetUp() override {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        LevelSelectController::snapshotPortalInfo.clear();
        LevelSelectController::snapshotPortalInfoMade = false;
        WorkerThreadManager::Instance().Initialize();
        SaveFolders::CheckSaveFolders();  // As the start-up does.
    }

    /// The host runs the server, where another player shares three levels, each with a thumbnail of its own colour,
    /// and both peers sign in to it.
    void StartServerAndSignIn() {
        // The server answers in real time, which the game's clock must keep pace with.
        peers.PaceToTheWallClock();
        uint64_t port = 0;
        if (peers.IsHost()) {
            backend = std::make_unique<BackendProcess>(Store::SQLite);
            port = backend->Port();
            const BackendUser maker = backend->SignIn("maker", "Maker");
            const char* names[] = {"Pebble Hop", "Windy Wall", "Mossy Steps"};
            for (int level = 0; level < 3; ++level) {
                const std::string code = backend->ShareLevel(maker, names[level], SharedFarmLevel(level));
                const Color colour = Color(0.2f + 0.3f * level, 0.8f - 0.2f * level, 0.5f, 1);
                const std::string picture = backend->Upload(maker, "thumbnails", code + "-screenshot.png",
                                                            AsText(Picture(IVec2(64, 36), colour).EncodePng()));
                backend->Ok(maker, "updateLevelDoc",
                            {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", picture}, {"fileURL", "x"}});
                codes.push_back(code);
            }
        }
        port = peers.Share(port)[0];
        StartBackendManager(static_cast<int>(port), peers.Index());
        ASSERT_TRUE(WaitUntil(Connected, 20));
    }

    /// The host's own level, kept on its device with a thumbnail.
    static void KeepLocalSave(const std::string& name) {
        std::filesystem::create_directories(SaveFolders::Levels());
        std::ofstream(SaveFolders::Levels() + "/" + name + ".v.snapshot") << FarmLevelXml(3);
        const std::string thumbnail = QuickSaver::GetThumbnailFilenameForLocalSave(name);
        std::filesystem::create_directories(std::filesystem::path(thumbnail).parent_path());
        Files::Write(thumbnail, QuickSaver::EncodeTextureToPreferredFormat(Picture(IVec2(64, 36), Color::White)));
    }

    /// Every peer calls it: the host opens the treehouse, or a client joins it.
    void EnterTreehouse() {
        OpenSession(true);
        lobbyPlayer = JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
    }

    /// Shows a list on the computer's page and runs until it has come.
    void ShowList(const std::function<void()>& show) {
        show();
        EXPECT_TRUE(WaitUntil([&] { return !computer->CurrentlyLoading(); }, 20));
        RunFrames(3);
    }

    /// The button of the entry on the computer's page that shows the level.
    Ref<PickableBuildButton> Listed(const std::string& code, const std::string& name) const {
        const Ref<SnapshotEntry> entry = computer->FindSnapshotInDisplayList(code, name);
        return entry ? entry->GetObject().Find<PickableBuildButton>() : nullptr;
    }

    /// Runs a load of the computer's until it says how it went.
    bool Load(const std::function<void(UndergroundComputer::OnFinish)>& start) {
        auto result = std::make_shared<std::optional<bool>>();
        start([result](bool success) { *result = success; });
        EXPECT_TRUE(WaitUntil([&] { return result->has_value(); }, 20));
        return result->value_or(false);
    }

    /// What the four doors show on this peer: name, code or author, and whether a thumbnail is up.
    static std::string DoorsShown() {
        std::string shown;
        for (char letter : {'A', 'B', 'C', 'D'}) {
            const CustomLevelPortal& door = *Custom(letter);
            shown += door.ShownName() + "|" + (door.ShowsAuthor() ? "by author" : door.ShownCode()) + "|" +
                     (door.ShowsThumbnail() ? "picture" : "none") + ";";
        }
        return shown;
    }

    /// The names and the author marks of the four doors.
    static uint64_t NamesShown() {
        std::string shown;
        for (char letter : {'A', 'B', 'C', 'D'})
            shown += Custom(letter)->ShownName() + (Custom(letter)->ShowsAuthor() ? "+" : "-");
        return std::hash<std::string>{}(shown);
    }

    std::unique_ptr<BackendProcess> backend;
    std::vector<std::string> codes;
    Ref<LobbyPlayer> lobbyPlayer;
    Ref<UndergroundComputer> computer;
};

TEST_F(CustomDoorsOnlineTest, TheHostFillsEveryDoorFromEverySourceAndAVoteTakesBothIntoTheSameLevel) {
    StartServerAndSignIn();
    if (peers.IsHost()) {
        KeepLocalSave("Home Patch");
        EnterTreehouse();
        computer = Treehouse().undergroundComputer;
        ASSERT_TRUE(computer);
        // By its code, typed as a player might; the computer then shows it among the recent codes.
        computer->ActivateCodeEntryField(nullptr);
        computer->codeEntryField->inputField->SetText(codes[0]);
        computer->OnCodeEntryFieldSubmitted(codes[0]);
        ASSERT_TRUE(WaitUntil([&] { return computer->currentCodeValidated; }, 20));
        ASSERT_TRUE(WaitUntil([&] { return computer->FindSnapshotInDisplayList(codes[0], "Pebble Hop"); }, 20));
        EXPECT_TRUE(Load([&](auto done) { computer->LoadCurrentCodeIntoSlot(LevelSlotEnum::A, false, done); }));
        // From the server's list of the newest levels.
        ShowList([&] {
            const std::vector<Ref<DropdownEntry>>& entries = computer->mainFilterDropdown->Entries();
            const auto newest = std::ranges::find(
                entries, "Newest", [](const Ref<DropdownEntry>& entry) { return entry->GetObject().Name(); });
            ASSERT_NE(newest, entries.end());
            computer->OnSelectFeaturedLevelTab(false, false);
            computer->SetFeaturedLevelMode(static_cast<int>(LevelTypes::Any), false);
            computer->mainFilterDropdown->OnClickDropdownEntry(**newest, true);
        });
        const Ref<PickableBuildButton> fromList = Listed(codes[1], "Windy Wall");
        ASSERT_TRUE(fromList);
        EXPECT_TRUE(Load(
            [&](auto done) { computer->LoadCurrentRecentCodeIntoSlot(*fromList, LevelSlotEnum::B, false, done); }));
    }
    peers.Meet();
    if (!peers.IsHost()) EnterTreehouse();
    peers.Meet();
    if (peers.IsHost()) {
        // A local save, and a favourite that the host marked as it browsed, each from its own list.
        ShowList([&] { computer->OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType::Local); });
        const Ref<PickableBuildButton> localEntry = Listed("", "Home Patch");
        ASSERT_TRUE(localEntry);
        EXPECT_TRUE(Load(
            [&](auto done) { computer->LoadCurrentLocalSaveIntoSlot(*localEntry, LevelSlotEnum::C, false, done); }));
        StatTracker::Instance().GetSaveFileDataForMainUser().AddFavoriteSnapshotCode("Mossy Steps", codes[2]);
        ShowList([&] { computer->OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType::Favourites); });
        const Ref<PickableBuildButton> favouriteEntry = Listed(codes[2], "Mossy Steps");
        ASSERT_TRUE(favouriteEntry);
        EXPECT_TRUE(Load([&](auto done) {
            computer->LoadCurrentFavoriteIntoPortalSlot(*favouriteEntry, LevelSlotEnum::D, false, done);
        }));
    }
    peers.Meet();

    // Every shared level's thumbnail comes from the back end on every peer; the local save's lies on the host alone.
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (char letter : {'A', 'B', 'D'}) {
                if (!Custom(letter)->ShowsThumbnail()) return false;
            }
            return Custom('C')->IsPopulated();
        },
        20))
        << DoorsShown();
    EXPECT_EQ(Custom('A')->ShownName(), "Pebble Hop");
    EXPECT_EQ(Custom('B')->ShownName(), "Windy Wall");
    EXPECT_EQ(Custom('C')->ShownName(), "Home Patch");
    EXPECT_EQ(Custom('D')->ShownName(), "Mossy Steps");
    EXPECT_TRUE(Custom('A')->ShowsAuthor());
    EXPECT_EQ(Custom('C')->ShownCode(), Localization::Translate("Snapshot/localSnapshot"));
    EXPECT_EQ(Custom('C')->ShowsThumbnail(), peers.IsHost());
    const std::vector<uint64_t> names = peers.Share(NamesShown());
    EXPECT_EQ(names[0], names[1]) << DoorsShown();

    // Both animals vote for the door of the favourite.
    const Ref<Character> animal = GiveAnimal(lobbyPlayer, peers.IsHost() ? Animals::HORSE : Animals::SHEEP);
    peers.Meet();
    // First beside the doors, which the camera then shows, without a vote.
    const Vec3 between = (Custom('B')->GetObject().Position() + Custom('C')->GetObject().Position()) / 2.0f;
    animal->PositionCharacter(between + Vec3(0, 0.5f, 0), true);
    RunSeconds(1.5);
    ScreenshotAtBothSizes(peers.IsHost() ? "custom_doors_filled_host" : "custom_doors_filled_client");
    peers.Meet();
    animal->PositionCharacter(Custom('D')->GetObject().Position() + Vec3(0, 0.5f, 0), true);
    RunSeconds(1.5);
    Screenshot(peers.IsHost() ? "custom_doors_online_host" : "custom_doors_online_client");
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 30));
    EXPECT_EQ(GameState::GetInstance().currentSnapshotInfo.snapshotName, "Mossy Steps");
    ASSERT_TRUE(WaitUntil([] { return QuickSaver::lastLoadedXml.has_value(); }, 30));
    const std::vector<uint64_t> levels = peers.Share(std::hash<std::string>{}(*QuickSaver::lastLoadedXml));
    EXPECT_EQ(levels[0], levels[1]) << "both peers play the level of door D";
    EXPECT_NE(QuickSaver::lastLoadedXml->find("pX=\"-4\""), std::string::npos) << *QuickSaver::lastLoadedXml;
    peers.Meet();

    // Back in the treehouse the host puts the same four levels into the doors, from what it remembers, and the
    // client is told of them again.
    ReturnToLobby();
    ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
    ASSERT_TRUE(WaitUntil(
        [] {
            for (char letter : {'A', 'B', 'C', 'D'}) {
                if (!Custom(letter)->IsPopulated() || Custom(letter)->ShownName().empty()) return false;
            }
            return true;
        },
        20))
        << DoorsShown();
    EXPECT_EQ(peers.Share(NamesShown()), names) << DoorsShown();
    EXPECT_EQ(Custom('D')->ShownName(), "Mossy Steps");
    if (peers.IsHost()) {
        ASSERT_TRUE(Custom('B')->HeldSnapshot());
        EXPECT_EQ(Custom('B')->HeldSnapshot()->code, codes[1]);
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
