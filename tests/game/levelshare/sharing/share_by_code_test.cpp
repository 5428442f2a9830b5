// A level built in one game reaches another through our back end: the builder uploads it from the pause tablet as a
// public challenge and gets a code, and the other game types that code at its treehouse computer and loads it.

#include <functional>

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/online/shared_level_test.h"

namespace brambleton {
namespace {

using ShareByCodeTest = SharedLevelTest;

uint64_t HashOf(const std::string& text) {
    return std::hash<std::string>{}(text);
}

TEST_F(ShareByCodeTest, APublicChallengeUploadedFromThePauseTabletLoadsInAnotherGameByItsCode) {
    StartServerAndSignIn();
    std::string code;
    uint64_t levelHash = 0;
    if (IsBuilder()) {
        BuildInFreePlay();
        code = UploadFromPauseTablet(LevelTypes::Challenge, true);
        ASSERT_EQ(code.size(), 9u) << code;
        EXPECT_TRUE(GameSparksQuery::SanitizeSnapshotCode(code)) << code;
        levelHash = HashOf(GetXmlString(*Scene::Find<QuickSaver>()->GetCurrentXmlSnapshot(false)));
        ScreenshotAtBothSizes("save_share_uploaded");
    }
    code = ShareCode(code);
    levelHash = peers.Share(levelHash)[0];
    if (!IsBuilder()) {
        OpenTreehouse();
        UseTheComputer();
        ASSERT_TRUE(LoadCodeAtComputer(code)) << code;
        const Ref<CustomLevelPortal> door = LevelSelectController::lastInstance->snapshotPortals.at(0);
        ASSERT_TRUE(door->IsPopulated());
        EXPECT_EQ(HashOf(door->HeldXml()), levelHash) << "the door holds the level as it was built";

        // The level is another player's: its code can be shared, but only its maker publishes it.
        ASSERT_TRUE(WaitUntil([] { return PickableBuildButton::SelectedEntry != nullptr; }, 20));
        Computer().OpenShareDialog(PickableBuildButton::SelectedEntry);
        const Object& dialog = *Computer().GetObject().FindChild("Screen/ShareDialog");
        ASSERT_TRUE(WaitUntil([&] { return dialog.FindChild("NotYours")->IsActive(); }, 20));
        EXPECT_EQ(dialog.FindChild("NotYours/Text")->Find<Label>()->Text(), "Only its maker can publish this level.");
        EXPECT_EQ(dialog.FindChild("Code/Code")->Find<Label>()->Text(), code);
        EXPECT_FALSE(dialog.FindChild("Publish")->IsActive());
        ScreenshotAtBothSizes("share_dialog_not_the_maker");
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
