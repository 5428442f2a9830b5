#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/game_state.h"
#include "game/core/player.h"
#include "game/core/player_manager.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/lobby/main_menu_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/screens/tablet_quit_screen.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The real game at the title, where players come to the tablet with their own controllers.
class MainMenuTabletTest : public Playtest {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
        RunSeconds(1.5);
        book = Scene::FindPath("Camera/Book")->Find<InventoryBook>();
    }

    Tablet& TheTablet() const { return *book->TabletPage->Find<Tablet>(); }
    Object& Glass(const std::string& path) const { return *TheTablet().GetObject().FindChild("Glass/Content/" + path); }
    Vec2 OnScreen(const Object& object) const {
        return Vec2(book->UiCamera ? book->UiCamera->WorldToScreen(object.Position())
                                   : Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(object.Position()));
    }
    Camera& View() const { return *Scene::FindPath("Camera")->Find<Camera>(); }
    Vec2 ScreenPoint(const Object& object) const { return Vec2(View().WorldToScreen(object.Position())); }

    void JoinWithSpace() {
        Tap(KeyCode::Space);
        RunSeconds(2.5);
    }

    /// A pick cursor reaches the point by the mouse.
    void ClickWithMouse(const Object& target) {
        MoveMouse(ScreenPoint(target));
        RunFrames(4);
        Click(ScreenPoint(target));
        RunFrames(4);
    }

    Ref<InventoryBook> book;
};

TEST_F(MainMenuTabletTest, SpaceAtTheTitleOpensTheTabletOnTheMainMenuHome) {
    Screenshot("tablet_title");
    JoinWithSpace();
    ASSERT_TRUE(book->ScreenMode);
    EXPECT_EQ(book->CurrentScreenpage, book->TabletPage);
    EXPECT_TRUE(TheTablet().CurrentlyShown());
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen");
    EXPECT_EQ(TheTablet().Sidebar().State(), TabletSidebar::AnimState::Open);
    EXPECT_TRUE(Glass("Sidebar/Panel/Pages/MainMenuHome").IsActive());
    EXPECT_FALSE(Glass("Sidebar/Panel/Pages/TreehouseHome").IsActive());
    Screenshot("tablet_main_menu_home");
}

TEST_F(MainMenuTabletTest, TheQuitScreenAsksAndDoesNothingTwice) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit"));
    RunSeconds(1);
    ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "QuitScreen");
    EXPECT_FALSE(TheTablet().Sidebar().IsOpen());
    Object& quit = Glass("Main/Bottom/QuitScreen");
    EXPECT_TRUE(quit.FindChild("Question")->IsActive());
    EXPECT_FALSE(quit.FindChild("Buttons/MainMenu")->IsActive());
    EXPECT_FALSE(quit.FindChild("Buttons/Treehouse")->IsActive());
    EXPECT_TRUE(quit.FindChild("Buttons/QuitGame")->IsActive());
    Screenshot("tablet_quit_main_menu");

    ClickWithMouse(*quit.FindChild("Buttons/Stay"));
    RunSeconds(0.5);
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen());
    EXPECT_FALSE(quit.Find<TabletQuitScreen>()->Triggered());
}

TEST_F(MainMenuTabletTest, BackLeavesAScreenAndRotateRightReturnsToIt) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Help"));
    RunSeconds(1);
    ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen");
    Screenshot("tablet_help");
    Tap(KeyCode::E);
    RunSeconds(0.5);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen") << "the help screen turns its own pages";
    EXPECT_EQ(Glass("Main/Bottom/HelpScreen/Body/Diagram/Number").Find<Label>()->Text(), "2/4");

    Tap(KeyCode::R);
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen");
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen());
    EXPECT_EQ(TheTablet().LastBackedScreen()->GetObject().Name(), "HelpScreen");

    Tap(KeyCode::E);
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen");
}

TEST_F(MainMenuTabletTest, AKeyboardAndAPadPlayerUseTheTabletAtOnce) {
    JoinWithSpace();
    VirtualPad& pad = PlugPad();
    Controller& padController = *GameState::GetInstance().Controllers.back();
    Player& second = *PlayerManager::GetInstance().AddPlayer(&padController);
    padController.AddPlayer(second.Number);
    const Ref<PickCursor> padCursor = book->AddPlayer(second.Number, second.Number, &padController, Animals::FOX);
    book->ShowCursor(second.Number);
    RunFrames(2);

    Object& help = Glass("Sidebar/Panel/Pages/MainMenuHome/Help");
    padCursor->GetObject().SetPosition(Vec2(help.Position()) + Vec2(1, 0));
    MoveMouse(ScreenPoint(help));
    RunFrames(4);
    EXPECT_EQ(TheTablet().HoverCount(help), 2);
    Screenshot("tablet_two_players");

    padCursor->GetObject().SetPosition(Vec2(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit").Position()));
    RunFrames(4);
    EXPECT_EQ(TheTablet().HoverCount(help), 1) << "the keyboard's cursor is still there";
    pad.Tap(PadButton::Action1);
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "QuitScreen") << "the pad clicked";

    Click(ScreenPoint(*Glass("Main/Bottom/QuitScreen/Buttons/Stay").Parent()->FindChild("Stay")));
    RunSeconds(1);
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen()) << "the keyboard clicked";
}

}  // namespace
}  // namespace brambleton
