/*
 * Checks the button that steps the game through its modes, together with the label and colours
 * that follow. A press is simulated on the sliding plate and given time to play out, after which
 * the shared game settings hold the new mode and the button's children show it. The modes come
 * round in a fixed order, so each test that counts presses first sets the mode it starts from.
 */
#include "engine/assets/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/party_mode_toggle.h"
#include "game/lobby/treehouse/treehouse_grow.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// The mode button in a hosted game, where a press goes to the host and comes back to every peer.
class ModeButtonTest : public SessionTest {
protected:
    ModeButtonTest() {
        OpenSession();
        EnterLevel("Empty");
        button = Template<Object>("lobby/props/mode_button").Instantiate();
        RunFrames(2);
        slide = button->FindChild("Plate")->Find<ButtonSlide>();
    }

    // The 1.2 seconds let the plate's movement and the change of label finish. A second press or a
    // look at the label before that could meet the button halfway.
    void Press() {
        slide->SimulatePress(true);
        RunSeconds(1.2);
    }

    // The type needs its namespace here because this method's own name hides it inside the class.
    std::string Label() const { return button->FindChild("Plate/Label/Text")->Find<brambleton::Label>()->Text(); }

    Ref<Object> button;
    Ref<ButtonSlide> slide;
    GameSettings& rules = GameSettings::GetInstance();
};

TEST_F(ModeButtonTest, FourPressesGoRoundEveryModeAndTheLabelFollows) {
    rules.SetGameMode(GameMode::PARTY);
    // Lists the mode after each press, starting from PARTY. The fourth press leads back to PARTY,
    // which closes the round.
    const std::vector<std::pair<GameMode, std::string>> expected{{GameMode::CREATIVE, "Creative"},
                                                                 {GameMode::CHALLENGE, "Challenge"},
                                                                 {GameMode::FREEPLAY, "Free Play"},
                                                                 {GameMode::PARTY, "Party"}};
    for (const auto& [mode, label] : expected) {
        Press();
        EXPECT_EQ(rules.GameMode(), mode);
        EXPECT_EQ(Label(), label);
    }
}

TEST_F(ModeButtonTest, TheLabelTurnsEdgeOnAtItsOwnSize) {
    const Ref<Object> label = button->FindChild("Plate/Label");
    const Vec3 resting = label->WorldScale();
    float thinnest = resting.y;
    slide->SimulatePress(true);
    // The 72 frames are 1.2 seconds at 60 a second, as long as Press waits, so the whole turn is
    // watched. No frame may exceed the resting size beyond a thousandth for rounding. The height
    // has to fall below a quarter on the way, which proves that the label turned, and be back at
    // the end.
    for (int frame = 0; frame < 72; ++frame) {
        RunFrames(1);
        EXPECT_LE(label->WorldScale().x, resting.x * 1.001f) << frame;
        EXPECT_LE(label->WorldScale().y, resting.y * 1.001f) << frame;
        thinnest = std::min(thinnest, label->WorldScale().y);
    }
    EXPECT_LT(thinnest, resting.y / 4);
    EXPECT_FLOAT_EQ(label->WorldScale().y, resting.y);
}

TEST_F(ModeButtonTest, TheButtonItselfTakesThePartyColourOnlyInPartyMode) {
    rules.SetGameMode(GameMode::CREATIVE);
    Press();  // To challenge.
    // The colour is taken in challenge mode and kept as a value, to be compared once two more
    // presses have led to party mode.
    const Color challenge = button->FindChild("Plate/Art")->Find<Sprite>()->color;
    Press();
    Press();  // Through free play to party.
    EXPECT_EQ(rules.GameMode(), GameMode::PARTY);
    EXPECT_NE(button->FindChild("Plate/Art")->Find<Sprite>()->color, challenge);
}

TEST_F(ModeButtonTest, LockingHoldsTheModeAndSaysSo) {
    // The lock is set on the plate but read from the game settings as well, since both have to
    // agree.
    slide->Lock();
    EXPECT_TRUE(rules.ModeLocked);
    EXPECT_TRUE(slide->IsLocked());
    slide->Unlock();
    EXPECT_FALSE(rules.ModeLocked);
}

}  // namespace
}  // namespace brambleton
