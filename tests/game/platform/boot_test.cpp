/*
 * Boots the game under various conditions and checks where it ends up: in the main menu, in a
 * chosen scene, or blocked with an error text. FakePacks stands in for the asset pack service and
 * has to be installed before Boot; a test then changes its requests to steer the download. Further
 * tests cover the stored identity, the touch controls, the order in which the asset loader
 * answers, and the lookup of scene paths.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/debug/debug_gui.h"
#include "game/debug/group_debug_print.h"
#include "game/hud/scoreboards/base_scoreboard.h"
#include "game/input/touch/touch_manager.h"
#include "game/menus/book/inventory_book.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/parsley_manager.h"
#include "game/platform/scene_path_helper.h"
#include "game/platform/store/local_sign_in.h"
#include "game/platform/store/store.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Status = AssetPackRequest::Status;

// A pack service run from its public fields: a test sets the list and the requests, and reads back
// which packs were asked for and the question awaiting an answer. Only the pack "here" has a
// folder, so the others count as missing.
struct FakePacks : AssetPackService {
    std::string ReadPackList() override { return list; }
    std::string PackFolder(const std::string& pack) override { return pack == "here" ? DataFolder::Path() : ""; }
    void StartDownload(const std::vector<std::string>& packs) override { asked = packs; }
    std::vector<AssetPackRequest> Requests() override { return requests; }
    void AskToUseMobileNetwork(std::function<void(bool)> answer) override { question = answer; }

    std::string list = R"({"Entries": [{"AssetPackName": "a", "AssetBundles": ["lamp"]}, {"AssetPackName": "b"},
                                       {"AssetPackName": "here", "AssetBundles": ["lamp"]}]})";
    std::vector<std::string> asked;
    // One request is finished and one is half done, so a boot with these defaults stays in the
    // download until a test changes the second.
    std::vector<AssetPackRequest> requests{{.done = true}, {.status = Status::Retrieving, .progress = 0.5f}};
    std::function<void(bool)> question;
};

class BootTest : public Playtest {
protected:
    static FakePacks& UseFakePacks() {
        Store::Get().assetPacks = std::make_unique<FakePacks>();
        // The cast holds because the line above has just stored a FakePacks. The reference is
        // valid only as long as the store keeps that object.
        return static_cast<FakePacks&>(*Store::Get().assetPacks);
    }
    static bool WaitForBlock() {
        return WaitUntil([] { return ParsleyManager::CurrentState() == ParsleyManager::State::BLOCKED; });
    }
    static std::string ErrorText() { return Scene::FindPath("Boot Screen/Error/Text")->Find<Label>()->Text(); }
};

TEST_F(BootTest, GoesThroughInitToTheMainMenuOnceAndQuickly) {
    std::vector<std::string> scenes;
    // Declared after the list, the listener is destroyed before it.
    const Tracked listener;
    Scene::Loaded.Connect(listener, [&](const std::string& scene) { scenes.push_back(scene); });
    const int64_t start = Time::FrameCount();
    Boot();
    RunFrames(4);
    Screenshot("boot_screen");
    ASSERT_TRUE(WaitForScene("MainMenu"));
    // The limit includes the four frames run for the screenshot.
    EXPECT_LE(Time::FrameCount() - start, 24);
    RunSeconds(1);
    EXPECT_THAT(scenes, ElementsAre("Boot", "Init", "MainMenu"));

    // A second pass through Boot must repeat the scenes but not leave a second copy of the objects
    // that outlive a scene change.
    Scene::Load("Boot");
    RunSeconds(1);
    EXPECT_THAT(scenes, ElementsAre("Boot", "Init", "MainMenu", "Boot", "Init", "MainMenu"));
    EXPECT_EQ(Scene::FindAll<ParsleyManager>().size(), 1u);
    EXPECT_EQ(Scene::FindAll<DebugGUI>().size(), 1u);
    EXPECT_EQ(Scene::FindAll<GroupDebugPrint>().size(), 1u);
}

TEST_F(BootTest, IdentityIsPrivateAndLastsAndADamagedOneIsSetAside) {
    const Files::Path file = DataFolder::Path() / "identity";
    Files::Write(file, "scribble");
    Boot({.scene = "Empty"});
    ASSERT_TRUE(WaitForScene("Empty"));
    // The unreadable content is kept under a new name, and a fresh identity takes its place.
    EXPECT_EQ(Files::ReadText(file.string() + ".damaged"), "scribble");
    // Mode 0600 lets the owner read and write the file and gives nobody else access.
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
    EXPECT_NE(ParsleyManager::GetPlatformAuthCode(), "");
    EXPECT_NE(ParsleyManager::GetPlatformDisplayName(), "");

    // A new instance has no memory of the first sign-in, so an equal id must come from what was
    // stored.
    LocalSignIn nextRun;
    nextRun.SignIn([](SignInService::Result) {});
    EXPECT_EQ(nextRun.PlayerId(), ParsleyManager::GetBCPlayerId());
}

TEST_F(BootTest, GameStartsWithoutASignIn) {
    // A folder under the file's name keeps the identity from being read or written, so the sign-in
    // fails while the boot goes on.
    Files::CreateFolder(DataFolder::Path() / "identity");
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    EXPECT_EQ(ParsleyManager::GetPlatformAuthCode(), "");
}

TEST_F(BootTest, MissingPacksAreDownloadedAndTheirFilesAreReadFromThere) {
    FakePacks& packs = UseFakePacks();
    Boot();
    RunSeconds(1.5);
    // The pack "here" is on the list too but already has a folder, so it is not asked for.
    EXPECT_THAT(packs.asked, ElementsAre("a", "b"));
    // The bar shows the mean of the requests: one done and one at 0.5 give (1 + 0.5) / 2 = 0.75.
    EXPECT_EQ(Scene::FindPath("Boot Screen/Download/Bar/Fill")->Find<UiImage>()->fillAmount, 0.75f);
    Screenshot("boot_download");

    packs.requests[1].done = true;
    ASSERT_TRUE(WaitForScene("MainMenu"));
    // Both "a" and "here" list the lamp bundle, but "a" has no folder, so the read has to find the
    // file in the data folder that "here" points to.
    Files::Write(DataFolder::Path() / "lamp.txt", "lit");
    EXPECT_EQ(Assets::Read("data/lamp.txt"), "lit");
}

TEST_F(BootTest, FullDiskStopsTheBootWithAdvice) {
    // The first request is still done; a single failed one is enough to stop the boot.
    UseFakePacks().requests[1] = {.status = Status::Failed, .error = AssetPackError::InsufficientStorage};
    Boot();
    ASSERT_TRUE(WaitForBlock());
    EXPECT_THAT(ErrorText(), StartsWith("[ERR-007]\nFailed to download assets due to insufficient storage."));
    Screenshot("boot_error");
}

TEST_F(BootTest, DownloadWaitsForTheAnswerAboutTheMobileNetwork) {
    FakePacks& packs = UseFakePacks();
    packs.requests[1].status = Status::WaitingForWifi;
    Boot();
    ASSERT_TRUE(WaitUntil([&] { return packs.question != nullptr; }));
    // The download is finished before the player answers, and three seconds go by. The boot must
    // still wait for the answer, and a refusal blocks it all the same.
    packs.requests[1] = {.done = true};
    RunSeconds(3);
    packs.question(false);
    ASSERT_TRUE(WaitForBlock());
    EXPECT_THAT(ErrorText(), StartsWith("[ERR-035]"));
}

TEST_F(BootTest, UnparsablePackListIsReported) {
    UseFakePacks().list = "{\"Entries\": [";
    Boot();
    ASSERT_TRUE(WaitForBlock());
    EXPECT_THAT(ErrorText(), StartsWith("[ERR-034]"));
}

TEST_F(BootTest, TouchControlsStayAwayUntilBookAndScoreboardAreBothClosed) {
    Boot({.touch = true});
    ASSERT_TRUE(WaitForScene("MainMenu"));
    EXPECT_FALSE(TouchManager::ControlsEnabled());
    StartIn("Empty");
    EXPECT_TRUE(TouchManager::ControlsEnabled());

    // Book and scoreboard are tracked apart. After both open, closing the book leaves the
    // scoreboard open, so the controls return only with the second close.
    InventoryBook::OnTabletStateChanged.Emit(true);
    BaseScoreboard::OnTabletStateChanged.Emit(true);
    InventoryBook::OnTabletStateChanged.Emit(false);
    EXPECT_FALSE(TouchManager::ControlsEnabled());
    BaseScoreboard::OnTabletStateChanged.Emit(false);
    EXPECT_TRUE(TouchManager::ControlsEnabled());
}

TEST_F(BootTest, KeyboardPlayerGetsNoTouchControls) {
    Boot({.scene = "Empty"});
    ASSERT_TRUE(WaitForScene("Empty"));
    EXPECT_FALSE(TouchManager::ControlsEnabled());
}

TEST_F(BootTest, LoaderAnswersInOrderOneAtATimeAndFailuresToo) {
    const ExpectedLog failure("nowhere");
    std::string answers;
    // A capital letter records success and a small one failure, in the order in which the answers
    // arrive.
    AssetLoadHelper::LoadDataAsset("Layers", [&](const ContentNode* data) { answers += data ? "D" : "d"; });
    AssetLoadHelper::LoadAndInstantiateObjectAsset("nowhere", [&](Object* copy) { answers += copy ? "T" : "t"; });
    AssetLoadHelper::LoadScene("Empty", [&](bool loaded) { answers += loaded ? "S" : "s"; });
    AssetLoadHelper::LoadScene("nowhere", [&](bool loaded) { answers += loaded ? "S" : "s"; });
    // A dot closes each frame, so the string shows when each answer came: D in the second frame, t
    // in the fourth, S in the sixth and s in the eighth. An answer given at once or two in one
    // frame would change the pattern.
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames();
        answers += '.';
    }
    EXPECT_EQ(answers, ".D..t..S..s.");
    EXPECT_TRUE(AssetLoadHelper::IsIdle());
}

TEST(ScenePathTest, UnknownScenesLeadToTheTreehouse) {
    EXPECT_EQ(ScenePathHelper::GetScenePath("Volcano"), "Assets/Scenes/MultplayerLevels/Volcano.xml");
    EXPECT_EQ(ScenePathHelper::GetSceneName(ScenePathHelper::GetScenePath("Prototype8")), "Prototype8");
    // The lookup minds capitals: "volcano" is unknown although "Volcano" has a path, so it falls
    // back to the lobby.
    EXPECT_EQ(ScenePathHelper::GetSceneName(ScenePathHelper::GetScenePath("volcano")), "TreeHouseLobby");
}

}  // namespace
}  // namespace brambleton
