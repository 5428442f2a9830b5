/*
 * Checks when chosen modifiers really act on a running game, in the treehouse and in a match. Both
 * tests set the selections on the shared modifiers, announce the change and then read the effect
 * from the characters' scale and the global time scale. Size and speed are looked up in tables by
 * the selected mode, where index 0 is the normal setting.
 */
#include <gmock/gmock.h>

#include "engine/assets/localization.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int Big = 3;   ///< Of the character sizes.
constexpr int Slow = 1;  ///< Of the game speeds.

class ModifiersInPlayTest : public MatchTest {
protected:
    Modifiers& mods = Modifiers::GetInstance();
};

TEST_F(ModifiersInPlayTest, TheTreehouseTakesAChangeOnlyWhileItPreviewsThem) {
    OpenSession(true);
    JoinWithPad(Animals::NONE);
    // The treehouse is looked up only once it is ready, with the joined player's pad in place.
    ASSERT_TRUE(WaitUntil(TreehouseReady));
    const Ref<LevelSelectController> treehouse = Scene::Find<LevelSelectController>();
    // Without characters the loop further down would pass without having checked anything.
    ASSERT_TRUE(treehouse && !treehouse->EnumerateCharacters().empty());
    const std::string previewLine = Localization::Translate("Modifiers/PreviewInTreehouse");

    mods.CharacterSizeMode = Big;
    mods.GameSpeedMode = Slow;
    // Previewing comes first, so the second round also shows that size and speed return to normal
    // although the selections stay.
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "previewed" : "not previewed");
        mods.modsPreview = preview;
        // Setting the fields does not resize anything by itself. This call carries the change to
        // the characters and the clock.
        mods.OnModifiersDynamicChange();
        EXPECT_EQ(mods.ModsApplied(), preview);
        const float size = mods.CharacterScales[preview ? Big : 0];
        for (const Ref<Character>& animal : treehouse->EnumerateCharacters()) {
            EXPECT_EQ(animal->GetObject().LocalScale(), Vec3(size)) << EnumName(animal->CharacterSprite);
        }
        EXPECT_EQ(Time::Scale(), mods.GameSpeedValues[preview ? Slow : 0]);
        EXPECT_THAT(mods.GetCurrentModifierListString(false), HasSubstr(previewLine));
    }
}

TEST_F(ModifiersInPlayTest, AMatchResizesAtOnceAndSlowsDownOnlyForTheRun) {
    StartMatch(GameMode::CHALLENGE, 2);
    // The run must not be next yet, or the normal speed expected below would be wrong.
    ASSERT_NE(Match().NextPhase(), GamePhase::PLAY);
    mods.CharacterSizeMode = Big;
    mods.GameSpeedMode = Slow;
    mods.OnModifiersDynamicChange();
    EXPECT_TRUE(mods.ModsApplied());
    for (int number : {1, 2}) EXPECT_EQ(CharacterOf(number).GetObject().LocalScale(), Vec3(mods.CharacterScales[Big]));
    // The size has changed already, but the speed stays at index 0 until the run begins.
    EXPECT_EQ(Time::Scale(), mods.GameSpeedValues[0]);
    EXPECT_THAT(mods.GetCurrentModifierListString(false),
                Not(HasSubstr(Localization::Translate("Modifiers/PreviewInTreehouse"))));

    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    // The slower speed arrives with the phase, without a second announcement.
    EXPECT_EQ(Time::Scale(), mods.GameSpeedValues[Slow]);
}

}  // namespace
}  // namespace brambleton
