/*
 * Drives the horse through the treehouse and checks what its signs say. The test picks the horse
 * with a click, then StandBeside teleports it from prop to prop while screenshots are taken and
 * the label texts are read back by scene path. The mode shown comes from the shared GameSettings,
 * so the loop over the modes goes on from wherever the last press left it.
 */
#include <fmt/format.h>

#include <set>

#include "engine/scene/scene.h"
#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_mode.h"
#include "game/lobby/treehouse/button_slide.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

/// The treehouse's signs as a player reads them, each theme of the mode button in turn.
class TreehouseSignsTest : public TreehouseWalk {
protected:
    static const Label& Text(const std::string& path) { return *Scene::FindPath(path)->Find<Label>(); }

    /// The horse, put down on the floor at that distance from a prop.
    static void StandBeside(Character& horse, const std::string& prop, float offset) {
        // The offset runs along x, so -1.2 puts the horse at the prop's smaller-x side and 0 right
        // in front. Its own z is kept, and the wait lets it come to rest before a screenshot.
        const Vec3 at = Scene::FindPath(prop)->Position();
        horse.GetObject().Teleport(Vec3(at.x + offset, 0.6F, horse.GetObject().Position().z));
        RunSeconds(1.5);
    }
};

TEST_F(TreehouseSignsTest, TheLevelCountAndEveryModeNameReadBesideAnAnimal) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));

    StandBeside(*horse, "Props/Level Sign", -1.2F);
    Screenshot("treehouse_level_sign_beside");
    EXPECT_EQ(Text("Props/Level Sign/Board/Count").Text(), "2/23");
    StandBeside(*horse, "Props/Level Sign", 0);
    Screenshot("treehouse_level_sign_in_front");

    StandBeside(*horse, "Props/Mode Button", -2.2F);
    std::set<GameMode> seen;
    for (int press = 0; press < 4; ++press) {
        const GameMode mode = GameSettings::GetInstance().GameMode();
        seen.insert(mode);
        RunSeconds(2);
        Screenshot(fmt::format("treehouse_mode_button_{}", EnumName(mode)));
        EXPECT_FALSE(Text("Props/Mode Button/Plate/Label/Text").Text().empty());
        // Setting the flag stands in for a press. Waiting until the mode differs from the one read
        // above keeps a pass from counting the same mode twice.
        Treehouse().PartyModeButton->TriggeredThisFrame = true;
        ASSERT_TRUE(WaitUntil([&] { return GameSettings::GetInstance().GameMode() != mode; }, 3));
    }
    EXPECT_EQ(seen.size(), 4U) << "the button goes through every mode";
}

}  // namespace
}  // namespace brambleton
