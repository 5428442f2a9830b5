/*
 * Looks at the treehouse through sprite colours, animator flags, camera settings and the
 * brightness of screenshots. One test steps through the modes and checks the arrows at the doors,
 * then times two of them to find the direction of the light. The other moves a picked horse below
 * the floor and back up in two modes and follows the fade of the underground view. Each reading
 * comes after a wait, since the looks change over time.
 */
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/images/picture.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/party_mode_toggle.h"
#include "game/lobby/treehouse/underground_trigger.h"
#include "game/stage/decoration/animator_offsets.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

/// How the treehouse looks as the mode changes and as an animal goes under the floor, in the real game.
class TreehouseLooksTest : public TreehouseWalk {
protected:
    // One press is one step to the next mode. The time after it matters, because hidden arrows are
    // later expected at an alpha of exactly 0.
    void StepTheMode() {
        Treehouse().PartyModeButton->SimulatePress(false);
        RunSeconds(1.5);
    }

    static float AlphaOf(const std::string& path) { return Scene::FindPath(path)->Find<Sprite>()->color.a; }

    /// Seconds into one flash at which the arrow is brightest.
    float BrightestAt(const std::string& path, float cycle) {
        // Starting at -1 makes the first sample count even at alpha 0, and the strict comparison
        // keeps the earliest of equal peaks. The time steps by 1/60 for each frame run, so the
        // result is in seconds as long as a frame lasts that long.
        float brightest = -1, when = 0;
        for (float t = 0; t < cycle; t += 1.0F / 60) {
            if (AlphaOf(path) > brightest) brightest = AlphaOf(path), when = t;
            RunFrames(1);
        }
        return when;
    }

    /// How light the picture is, on average, over a band across the top of the screen.
    static float TopBrightness(const Picture& picture) {
        float sum = 0;
        int count = 0;
        // Samples every sixteenth pixel across and ten rows, y = 150 to 294, so the picture must
        // be at least 295 pixels high. The three channels are added and not divided by three,
        // which makes the result fit for comparing pictures, not for reading as one channel's
        // value.
        for (int x = 0; x < picture.Size().x; x += 16) {
            for (int y = 150; y < 300; y += 16, ++count) {
                const Picture::Pixel& pixel = picture.At(x, y);
                sum += pixel.r + pixel.g + pixel.b;
            }
        }
        return sum / count;
    }
};

TEST_F(TreehouseLooksTest, TheArrowsAtTheDoorsFlashInThePartyAndTheChallengeAlone) {
    PlayHere();
    // Collected once and kept through all the mode steps, which change the look of the arrows
    // within the same scene.
    const std::vector<Ref<FlashOffsetSpeed>> arrows = Scene::FindAll<FlashOffsetSpeed>();
    const size_t doors = Scene::FindPath("Doors")->Children().size();
    ASSERT_GE(doors, 4U);
    ASSERT_EQ(arrows.size(), 4 * doors) << "two on each side of every door";

    // The order in which single presses lead on from free play. The fourth press closes the
    // circle, so the extra step after the loop lands on the party again.
    const std::pair<GameMode, bool> steps[] = {
        {GameMode::PARTY, true}, {GameMode::CREATIVE, false}, {GameMode::CHALLENGE, true}, {GameMode::FREEPLAY, false}};
    for (const auto& [mode, shown] : steps) {
        StepTheMode();
        ASSERT_EQ(GameSettings::GetInstance().GameMode(), mode);
        for (const Ref<FlashOffsetSpeed>& arrow : arrows) {
            const std::string where = arrow->GetObject().Path();
            EXPECT_EQ(arrow->Find<Animator>()->GetBool("Show"), shown) << EnumName(mode) << " " << where;
            // A cleared flag alone could leave a sprite half lit, so the hidden arrows must also
            // have no alpha left.
            if (!shown) {
                EXPECT_EQ(arrow->Find<Sprite>()->color.a, 0) << EnumName(mode) << " " << where;
            }
        }
        if (mode == GameMode::PARTY) Screenshot("treehouse_party_arrows");
    }

    StepTheMode();
    ASSERT_EQ(GameSettings::GetInstance().GameMode(), GameMode::PARTY);
    constexpr float Cycle = 0.9F;  // Seconds, as the arrows ask.
    // Measures for one whole cycle, so the inner arrow's measurement starts at about the same
    // point of the flash and the two times can be subtracted.
    const float outer = BrightestAt("Door Arrows/At 7/Left Outer", Cycle);
    const float inner = BrightestAt("Door Arrows/At 7/Left Inner", Cycle);
    // Wraps the difference into one cycle, since the inner peak may fall after the wrap. With
    // outer 0.8 and inner 0.17 the difference is -0.63; adding 1.8 gives 1.17, and the remainder
    // by 0.9 is 0.27, the expected 0.3 of a cycle.
    const float lead = std::fmod(inner - outer + 2 * Cycle, Cycle);
    EXPECT_NEAR(lead, 0.3F * Cycle, 0.05F) << "the outer one lights first, and the light runs in toward the door";
}

TEST_F(TreehouseLooksTest, TheViewFromUnderTheFloorFadesInBelowAndTakesTheModesGrass) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    ASSERT_TRUE(Treehouse().RuleBookInitialized());

    const Ref<UndergroundTrigger> underground = Scene::FindPath("Room/Underground")->Find<UndergroundTrigger>();
    const Ref<Camera> view = Scene::FindPath("Cameras/Shaker/Main Camera/Underground View")->Find<Camera>();
    const PartyModeToggle& toggle = *Scene::Find<PartyModeToggle>();
    // Remembered before the first teleport, as the place above ground to return to.
    const Vec3 up = horse->GetObject().Position();
    const Vec3 down = Scene::FindPath("Room/AtComputer1")->Position();

    // The treehouse starts in free play, so the first round presses nothing and the second needs a
    // single step.
    for (GameMode mode : {GameMode::FREEPLAY, GameMode::PARTY}) {
        if (mode != GameSettings::GetInstance().GameMode()) StepTheMode();
        ASSERT_EQ(GameSettings::GetInstance().GameMode(), mode);
        EXPECT_EQ(underground->alpha, 0);
        EXPECT_FALSE(view->IsEnabled()) << EnumName(mode) << ": above ground the view is not drawn";
        const float above = TopBrightness(Screenshot("treehouse_above_" + EnumName(mode)));

        horse->GetObject().Teleport(down);
        ASSERT_TRUE(WaitUntil([&] { return underground->alpha == 1; }, 2)) << EnumName(mode);
        EXPECT_TRUE(view->IsEnabled());
        EXPECT_EQ(view->opacity, 1);
        EXPECT_EQ(view->background, toggle.cs.at(2).currentColor.WithAlpha(0)) << "the clear colour is the grass's";
        const float below = TopBrightness(Screenshot("treehouse_below_" + EnumName(mode)));
        // Compared with the picture taken above ground in the same mode, so the differing light of
        // the modes does not matter.
        EXPECT_LT(below, above * 0.5F) << EnumName(mode) << ": the treehouse above darkens";

        horse->GetObject().Teleport(up);
        ASSERT_TRUE(WaitUntil([&] { return underground->alpha == 0; }, 2)) << EnumName(mode);
        // The view gets two more frames to switch off once the fade has reached 0.
        RunFrames(2);
        EXPECT_FALSE(view->IsEnabled());
    }
}

}  // namespace
}  // namespace brambleton
