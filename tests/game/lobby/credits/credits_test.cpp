// The credits of the treehouse: a plate that an animal steps on, and the roll that it starts on every peer.

#include <functional>

#include "engine/assets/content_node.h"
#include "engine/assets/localization.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/character.h"
#include "game/lobby/credits/credit_button.h"
#include "game/lobby/credits/credit_mover.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/net/players/lobby_player.h"
#include "support/session_test.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

class CreditsTest : public SessionTest {
protected:
    CreditsTest() : SessionTest(2) {}

    static Object& Credits() { return *Scene::FindPath("Props/Credits"); }
    static CreditMover& Roll() { return *Credits().FindChild("Roll")->Find<CreditMover>(); }
    static CreditButton& Plate() { return *Credits().FindChild("Button")->Find<CreditButton>(); }

    /// Every shown line and picture has its collider on, every hidden one has it off, and nothing shows outside the
    /// band but what is fading above it.
    static void ExpectCollidersFollowTheLines() {
        const float bottom = Credits().FindChild("Band/Bottom")->Position().y;
        int shown = 0;
        for (const Ref<Graphic>& item : Credits().FindChild("Roll")->FindAllInChildren<Graphic>(Inactive::Include)) {
            const float height = item->GetObject().Position().y;
            if (item->IsEnabled()) {
                ++shown;
                EXPECT_GT(height, bottom) << item->GetObject().Path();
            }
            const Ref<Collider> collider = item->GetObject().Find<Collider>();
            if (!collider) continue;
            if (!item->IsEnabled()) {
                EXPECT_FALSE(collider->IsEnabled()) << item->GetObject().Path();
            } else if (item->color.a >= 1) {
                EXPECT_TRUE(collider->IsEnabled()) << item->GetObject().Path() << " shows but bears nothing";
            }
        }
        EXPECT_GT(shown, 0);
    }
};

TEST_F(CreditsTest, AnAnimalOnThePlateRollsTheCreditsOnEveryPeerAndTheirShelvesBearOnlyWhileShown) {
    Ref<LobbyPlayer> mine;
    if (peers.IsHost()) {
        OpenSession(true);
        mine = JoinWithPad(Animals::HORSE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
    }
    peers.Meet();
    if (!peers.IsHost()) {
        OpenSession(true);
        mine = JoinWithPad(Animals::SHEEP);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
    }
    peers.Meet();
    RunSeconds(2.5);  // the roll wakes a moment after the treehouse opens
    EXPECT_FALSE(Roll().Running());
    for (const Ref<Label>& line : Credits().FindAllInChildren<Label>(Inactive::Include)) {
        EXPECT_FALSE(line->IsEnabled() &&
                     line->GetObject().Position().y < Credits().FindChild("Band/Bottom")->Position().y)
            << "below the band nothing shows";
    }
    peers.Meet();

    if (peers.IsHost()) {
        Character* horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
        ASSERT_TRUE(horse);
        const Vec3 plate = Plate().GetObject().Position();
        horse->GetObject().Teleport(Vec3(plate.x, 0.6f, horse->GetObject().Position().z));
        ASSERT_TRUE(WaitUntil([] { return Plate().Pressed(); }));
    }
    ASSERT_TRUE(WaitUntil([] { return Roll().Running(); }, 10)) << "every peer rolls them";
    RunSeconds(1);
    EXPECT_EQ(Plate().TimesRung(), 1) << "one step, one start, also where the press came from";
    peers.Meet();

    // Stepping off and on again rings once more on every peer, while the running roll goes on as it was.
    if (peers.IsHost()) {
        Character* horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
        const Vec3 plate = Plate().GetObject().Position();
        horse->GetObject().Teleport(Vec3(plate.x + 3, 0.6f, horse->GetObject().Position().z));
        ASSERT_TRUE(WaitUntil([] { return !Plate().Pressed(); }));
        horse->GetObject().Teleport(Vec3(plate.x, 0.6f, horse->GetObject().Position().z));
        ASSERT_TRUE(WaitUntil([] { return Plate().Pressed(); }));
    }
    ASSERT_TRUE(WaitUntil([] { return Plate().TimesRung() == 2; }, 10));
    RunSeconds(1);
    EXPECT_EQ(Plate().TimesRung(), 2);
    EXPECT_TRUE(Roll().Running());
    peers.Meet();

    RunSeconds(12);
    ExpectCollidersFollowTheLines();
    peers.Meet();

    // The lines that passed the top are no longer tracked; the roll ends by itself.
    ASSERT_TRUE(WaitUntil([] { return !Roll().Running(); }, 60));
    EXPECT_EQ(Roll().TrackedTexts(), 0);
    for (const Ref<Graphic>& item : Credits().FindChild("Roll")->FindAllInChildren<Graphic>(Inactive::Include))
        EXPECT_FALSE(item->IsEnabled()) << item->GetObject().Path();
    peers.Meet();
}

/// Whatever draws the game's letters is thanked on the roll, with its licence.
TEST(CreditsContent, EveryFaceThatDrawsTheTextIsOnTheRoll) {
    const std::filesystem::path assets = BuildInfo::SourceFolder() / "assets";
    const std::string roll = Files::ReadText(assets / "templates/lobby/credits/credits.xml");
    std::function<void(const ContentNode&)> check = [&](const ContentNode& node) {
        for (const ContentNode& entry : node.children) {
            if (entry.name != "face") {
                check(entry);
                continue;
            }
            const std::string file(entry.RequiredAttribute("file"));
            const std::optional<std::string_view> credit = entry.Attribute("credit");
            ASSERT_TRUE(credit) << file << " names no line of the credits";
            EXPECT_TRUE(Localization::HasTerm(*credit)) << *credit;
            EXPECT_NE(roll.find(fmt::format("term=\"{}\"", *credit)), std::string::npos) << *credit << " is not rolled";
        }
    };
    const std::filesystem::path fonts = assets / "text/fonts.xml";
    check(ContentNode::Parse(Files::ReadText(fonts), fonts.string()));
}

/// The roll as the horse's player sees it from the plate, in the real game on one machine.
class CreditsPictureTest : public TreehouseWalk {};

TEST_F(CreditsPictureTest, TheRollCanBeReadFromThePlate) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    const Vec3 plate = Scene::FindPath("Props/Credits/Button")->Position();
    horse->GetObject().Teleport(Vec3(plate.x, 0.6f, horse->GetObject().Position().z));
    ASSERT_TRUE(WaitUntil([] { return Scene::FindPath("Props/Credits/Roll")->Find<CreditMover>()->Running(); }, 3));
    RunSeconds(9);
    ScreenshotAtBothSizes("credits_rolling");
    RunSeconds(12);
    ScreenshotAtBothSizes("credits_rolling_later");
}

}  // namespace
}  // namespace brambleton
