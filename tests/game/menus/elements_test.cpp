/*
 * Tests the menu elements on small objects spawned from XML, apart from the pause overlay, which
 * comes from its own template. Fades are sampled at chosen moments and compared with the value
 * that their times give. Menus get their input directly through Press, with a mask that says which
 * players pressed, so no device is involved. A frame is run after spawning a menu, before the
 * first key is sent to it.
 */
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/state/game_state.h"
#include "game/input/input_event.h"
#include "game/menus/elements/splashes/ui_splash_screen.h"
#include "game/menus/elements/ui_control.h"
#include "game/menus/elements/ui_graphic.h"
#include "game/menus/elements/ui_pause_menu.h"
#include "support/title_backdrop_playtest.h"

namespace brambleton {
namespace {

class ElementsTest : public TitleBackdropPlaytest {
protected:
    // Player n is bit n - 1 of the mask, so the default of 1 is player 1 and 0b10 is player 2.
    static void Press(UIMenu& menu, InputKey key, int playerMask = 1) {
        InputEvent event(playerMask, key, true, true);
        menu.ReceiveEvent(event);
    }
};

TEST_F(ElementsTest, GraphicFadesUnlessItIsHiddenAtOnce) {
    const Ref<Object> sign = Spawn(
        R"(<object name="Sign"><CanvasGroup/><UiImage/><UIGraphic canvasGroup="." canvasFadeTime="2"/></object>)");
    UIGraphic& graphic = *sign->Find<UIGraphic>();
    graphic.Show();
    RunSeconds(1);
    // One second of a two second fade gives 0.5. Hiding then runs down at the same rate from
    // there, so half a second later it is at 0.25 and the image is still on.
    EXPECT_NEAR(sign->Find<CanvasGroup>()->alpha, 0.5, 0.02);
    graphic.Hide(false);
    RunSeconds(0.5);
    EXPECT_NEAR(sign->Find<CanvasGroup>()->alpha, 0.25, 0.02);
    EXPECT_TRUE(sign->Find<UiImage>()->IsEnabled());
    graphic.Hide(true);
    EXPECT_FALSE(sign->Find<UiImage>()->IsEnabled());
}

TEST_F(ElementsTest, OnlyItsPlayerWalksAMenuAndTheEndsDoNotWrap) {
    const Ref<Object> top = Spawn(R"(<object name="Menu">
        <UIMenu navMap="." StartVisible="true" AssociatedPlayer="2"/><UINavigationMap startNode="A"/>
        <object name="A"><UIControl/><UINavigationNode control="." down="../B"/></object>
        <object name="B"><UIControl/><UINavigationNode control="." up="../A"/></object></object>)");
    RunFrames();
    const auto controls = top->FindAllInChildren<UIControl>();
    Press(*top->Find<UIMenu>(), InputKey::OrthoDown, 0b01);
    EXPECT_TRUE(controls[0]->Selected());
    // The first press moves from A to B. The second finds no node below B, and would select A
    // again if the menu wrapped.
    for (int i = 0; i < 2; ++i) Press(*top->Find<UIMenu>(), InputKey::OrthoDown, 0b10);
    EXPECT_FALSE(controls[0]->Selected());
    EXPECT_TRUE(controls[1]->Selected());
}

TEST_F(ElementsTest, BackUnpausesOnlyFromTheLastMenu) {
    const auto menus = Spawn(R"(<object name="Menus">
        <object name="First"><UIPauseMenu/></object>
        <object name="Second"><UIPauseMenu PreviousMenu="../First"/></object></object>)")
                           ->FindAllInChildren<UIPauseMenu>();
    RunFrames();
    menus[1]->Pause();
    // No frame has run since Pause, and a Back that comes this early must leave the menu up.
    Press(*menus[1], InputKey::Back);
    RunFrames();
    EXPECT_TRUE(menus[1]->Visible());

    Press(*menus[1], InputKey::Back);
    RunFrames(2);
    // Second names First as its previous menu, so Back returns there and the game stays paused.
    // First has none before it, so its Back ends the pause.
    EXPECT_TRUE(menus[0]->Visible() && !menus[1]->Visible() && GameState::GetInstance().Paused);
    Press(*menus[0], InputKey::Back);
    EXPECT_FALSE(menus[0]->Visible() || GameState::GetInstance().Paused);
}

TEST_F(ElementsTest, PauseOverlayTurnsBackFromWhereItGotTo) {
    StartAtTheTitle();
    const Ref<UiImage> veil = Template<>("menus/pause_fade").Instantiate()->FindInChildren<UiImage>();
    RunFrames();
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    RunSeconds(0.5);
    Screenshot("pause_fade");
    GameEventManager::SendEvent(PauseEvent{.Paused = false});
    // The veil fades out from the strength it had reached, so it is still on after 0.15 seconds
    // and off by 0.25.
    RunSeconds(0.15);
    EXPECT_TRUE(veil->IsEnabled());
    RunSeconds(0.1);
    EXPECT_FALSE(veil->IsEnabled());
}

TEST_F(ElementsTest, SplashesHandOverAndCanBeSkipped) {
    const Ref<Object> top = Spawn(R"(<object name="Splashes">
        <object name="A"><CanvasSplash StartShowing="true" ShowTime="1" FadeOutTime="1" NextScreen="../B"/></object>
        <object name="B"><Sprite/><SpriteSplash FadeInTime="2" ShowTime="9" FadeOutTime="9" FadeToMenu="../Menu"/></object>
        <object name="Menu"><UIMenu/></object></object>)");
    const Ref<UISplashScreen> second = top->FindChild("B")->Find<UISplashScreen>();
    // A shows for 1 second and fades for 1, so B starts at 2 seconds. At 3 it is halfway through
    // its own 2 second fade in, which the sprite shows in its colour.
    RunSeconds(3);
    EXPECT_NEAR(second->Find<Sprite>()->color.r, 0.5, 0.03);
    // Skipping cuts off the rest of the fade in and both 9 second waits, and still has to bring up
    // the menu that B leads to.
    second->Skip();
    RunFrames(3);
    EXPECT_EQ(second->State(), UISplashScreen::STATE::HIDE);
    EXPECT_TRUE(top->FindInChildren<UIMenu>()->Visible());
}

}  // namespace
}  // namespace brambleton
