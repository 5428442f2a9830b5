/*
 * Drives the booted game from its title scene and checks the tablet's main menu through simulated
 * keys, mouse, wheel and pad. SetUp waits for the MainMenu scene and finds the book; the tests
 * then open the tablet with Space, mostly through JoinWithSpace, and reach its widgets by path
 * through Glass. Input is followed by some frames or seconds of play before its effect is checked,
 * because the game reacts only while it runs. The tests share the fixture's book, whose TabletPage
 * holds the tablet, and a pad that exists only once SeatPadPlayer has plugged it in.
 */
#include "engine/assets/template.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/lobby/main_menu_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/pad_player.h"
#include "game/tablet/screens/tablet_quit_screen.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The real game at the title, where players come to the tablet with their own controllers.
class MainMenuTabletTest : public Playtest {
protected:
    void SetUp() override {
        // Asked for before the boot, so the first opening in each test plays the intro even if an
        // earlier test in this process has already shown it.
        Tablet::PlayIntroAtNextOpening();
        Boot();
        // A fatal failure here leaves SetUp before the book is looked up, and googletest then
        // skips the test body, so no test runs with an unset book.
        ASSERT_TRUE(WaitForScene("MainMenu"));
        RunSeconds(1.5);
        book = Scene::FindPath("Camera/Book")->Find<InventoryBook>();
    }

    // Looked up afresh through the book on each call, so the fixture keeps no tablet of its own.
    // The book must have been found first.
    Tablet& TheTablet() const { return *book->TabletPage->Find<Tablet>(); }
    // Paths start below Glass/Content: "Main/Bottom/QuitScreen" means
    // Glass/Content/Main/Bottom/QuitScreen. The path must exist, as the child is dereferenced
    // without a check.
    Object& Glass(const std::string& path) const { return *TheTablet().GetObject().FindChild("Glass/Content/" + path); }
    Vec2 OnScreen(const Object& object) const {
        return Vec2(book->UiCamera ? book->UiCamera->WorldToScreen(object.Position())
                                   : Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(object.Position()));
    }
    Camera& View() const { return *Scene::FindPath("Camera")->Find<Camera>(); }
    // Projects the object's world position through the scene's camera into the screen coordinates
    // that MoveMouse and Click take.
    Vec2 ScreenPoint(const Object& object) const { return Vec2(View().WorldToScreen(object.Position())); }

    void JoinWithSpace() {
        Tap(KeyCode::Space);
        // Long enough to outlast the intro: the first test still sees the loading screen at 0.7
        // seconds and finds the home page at 0.7 + 1.8 = 2.5.
        RunSeconds(2.5);
    }

    /// A second player, who plays with a pad.
    Ref<PickCursor> SeatPadPlayer() {
        pad = &PlugPad();
        // The namespace is spelled out because this method has the same name and would hide the
        // free function that takes the book.
        const Ref<PickCursor> cursor = brambleton::SeatPadPlayer(*book);
        RunFrames(2);
        return cursor;
    }

    /// A pick cursor reaches the point by the mouse.
    void ClickWithMouse(const Object& target) {
        // The move comes some frames ahead of the click, so the cursor is already over the target
        // when the button goes down. The point is projected again for the click, in case the
        // target has moved meanwhile.
        MoveMouse(ScreenPoint(target));
        RunFrames(4);
        Click(ScreenPoint(target));
        RunFrames(4);
    }

    Ref<InventoryBook> book;
    // Null until SeatPadPlayer has run, so a test may tap it only after that.
    VirtualPad* pad = nullptr;
};

TEST_F(MainMenuTabletTest, SpaceAtTheTitleOpensTheTabletOnTheMainMenuHome) {
    Screenshot("tablet_title");
    Tap(KeyCode::Space);
    // Stops in the middle of the intro, while the loading screen is still up; the longer run below
    // goes past its end.
    RunSeconds(0.7);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "LoadingScreen");
    Screenshot("tablet_loading");
    RunSeconds(1.8);
    ASSERT_TRUE(book->ScreenMode);
    EXPECT_EQ(book->CurrentScreenpage, book->TabletPage);
    EXPECT_TRUE(TheTablet().CurrentlyShown());
    // The home menu is a page of the sidebar and not a screen, so at home the current screen is
    // the EmptyScreen behind it.
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen");
    EXPECT_EQ(TheTablet().Sidebar().State(), TabletSidebar::AnimState::Open);
    EXPECT_TRUE(Glass("Sidebar/Panel/Pages/MainMenuHome").IsActive());
    EXPECT_FALSE(Glass("Sidebar/Panel/Pages/TreehouseHome").IsActive());
    Screenshot("tablet_main_menu_home");

    // The other two homes, as they look in the treehouse and in a level.
    TabletSubdialogController& pages = *Glass("Sidebar/Panel/Pages").Find<TabletSubdialogController>();
    // Forced from the title, so both pages can be captured without loading a treehouse or a level.
    // They are only photographed here.
    for (const char* home : {"TreehouseHome", "PauseHome"}) {
        pages.ForceSubdialog(Glass(std::string("Sidebar/Panel/Pages/") + home));
        RunFrames(2);
        Screenshot(std::string("tablet_home_") + home);
    }
}

TEST_F(MainMenuTabletTest, TheQuitScreenAsksAndDoesNothingTwice) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit"));
    RunSeconds(1);
    ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "QuitScreen");
    // Going to a screen closes the sidebar, and leaving the screen opens it again, as Stay does
    // below.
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
    // Staying must not count as a decision: Triggered turns true only when a way out is chosen,
    // and the buttons are then locked.
    EXPECT_FALSE(quit.Find<TabletQuitScreen>()->Triggered());

    using Mode = TabletQuitScreen::DisplayMode;
    // A mode and what must show in it. The screen as the title opens it was checked above by
    // clicking, so these three are set by hand.
    struct Case {
        Mode mode;
        bool question, mainMenu, treehouse, quitGame;
    };
    for (const Case& c :
         {Case{Mode::Treehouse, false, true, false, false}, Case{Mode::InGameHost, false, true, true, false},
          Case{Mode::InGameClient, false, true, false, false}}) {
        // All three are switched on first, so a button found off was switched off by Initialize
        // and not left over from the mode before. For InGameHost, MainMenu and Treehouse must stay
        // on while QuitGame goes off.
        for (const char* button : {"Buttons/MainMenu", "Buttons/Treehouse", "Buttons/QuitGame"})
            quit.FindChild(button)->SetActive(true);
        quit.Find<TabletQuitScreen>()->Initialize(c.mode);
        SCOPED_TRACE(ToInt(c.mode));
        // Asks for each object's own flag, since Stay has already left this screen and an inactive
        // parent would make IsActive false for all of them.
        EXPECT_EQ(quit.FindChild("Question")->IsActiveSelf(), c.question);
        EXPECT_EQ(quit.FindChild("Buttons/MainMenu")->IsActiveSelf(), c.mainMenu);
        EXPECT_EQ(quit.FindChild("Buttons/Treehouse")->IsActiveSelf(), c.treehouse);
        EXPECT_EQ(quit.FindChild("Buttons/QuitGame")->IsActiveSelf(), c.quitGame);
    }
}

TEST_F(MainMenuTabletTest, BackLeavesAScreenAndRotateRightReturnsToIt) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Help"));
    RunSeconds(1);
    ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen");
    Screenshot("tablet_help");
    // E has two uses. On the help screen it turns to the next page, here the second of four; at
    // home it returns to the screen last backed out of, as the end of this test shows.
    Tap(KeyCode::E);
    RunSeconds(0.5);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen") << "the help screen turns its own pages";
    EXPECT_EQ(Glass("Main/Bottom/HelpScreen/Body/Diagram/Number").Find<Label>()->Text(), "2/4");

    Tap(KeyCode::R);
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen");
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen());
    // Backing out remembers the screen it left, which is what E then reopens.
    EXPECT_EQ(TheTablet().LastBackedScreen()->GetObject().Name(), "HelpScreen");

    Tap(KeyCode::E);
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen");
}

TEST_F(MainMenuTabletTest, HelpShowsOnlyThePageItIsOnWhicheverWayItIsTurned) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Help"));
    RunSeconds(1);
    Object& pages = Glass("Main/Bottom/HelpScreen/Body/Diagram/Pages");
    // Gathers every page that is switched on instead of asking which one is current, so an old
    // page left on beside the new one makes the list too long and fails the comparison.
    const auto shownPages = [&] {
        std::vector<std::string> shown;
        for (const Ref<Object>& page : pages.Children()) {
            if (page->IsActiveSelf()) shown.push_back(page->Name());
        }
        return shown;
    };
    // The key pressed and the one page that must show after it. The order is a ring of Pad,
    // Keyboard, Touch and SignIn: the fourth E wraps from SignIn to Pad, the fifth reaches
    // Keyboard, and the two Qs go back to Pad and wrap to SignIn.
    struct Turn {
        KeyCode key;
        const char* page;
    };
    // Past the last page and back again.
    for (const Turn& turn :
         {Turn{KeyCode::E, "Keyboard"}, Turn{KeyCode::E, "Touch"}, Turn{KeyCode::E, "SignIn"}, Turn{KeyCode::E, "Pad"},
          Turn{KeyCode::E, "Keyboard"}, Turn{KeyCode::Q, "Pad"}, Turn{KeyCode::Q, "SignIn"}}) {
        Tap(turn.key);
        RunSeconds(0.5);
        EXPECT_EQ(shownPages(), std::vector<std::string>{turn.page}) << "a page left behind is not drawn beside it";
        // Pad comes up twice; only the arrival by E, past the last page, is captured.
        if (turn.key == KeyCode::E && std::string_view(turn.page) == "Pad") Screenshot("tablet_help_turned_round");
    }
}

TEST_F(MainMenuTabletTest, AKeyboardAndAPadPlayerUseTheTabletAtOnce) {
    JoinWithSpace();
    const Ref<PickCursor> padCursor = SeatPadPlayer();

    Object& help = Glass("Sidebar/Panel/Pages/MainMenuHome/Help");
    // One unit to the side but still on the button, so the two cursors hover together without
    // covering each other.
    padCursor->GetObject().SetPosition(Vec2(help.Position()) + Vec2(1, 0));
    MoveMouse(ScreenPoint(help));
    RunFrames(4);
    EXPECT_EQ(TheTablet().HoverCount(help), 2);
    Screenshot("tablet_two_players");

    padCursor->GetObject().SetPosition(Vec2(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit").Position()));
    RunFrames(4);
    EXPECT_EQ(TheTablet().HoverCount(help), 1) << "the keyboard's cursor is still there";
    pad->Tap(PadButton::Action1);
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "QuitScreen") << "the pad clicked";

    Object& quitGame = Glass("Main/Bottom/QuitScreen/Buttons/QuitGame");
    padCursor->GetObject().SetPosition(Vec2(quitGame.Position()));
    RunFrames(4);
    EXPECT_EQ(TheTablet().HoverCount(quitGame), 1);
    // The cursor is removed while it hovers, so no move away from the button can end the hover;
    // leaving the book has to do it.
    book->RemovePlayer(padCursor->networkNumber, padCursor->LocalPlayer->UseController());
    RunFrames(2);
    EXPECT_EQ(TheTablet().HoverCount(quitGame), 0) << "a cursor that leaves the book stops hovering";

    Click(ScreenPoint(*Glass("Main/Bottom/QuitScreen/Buttons/Stay").Parent()->FindChild("Stay")));
    RunSeconds(1);
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen()) << "the keyboard clicked";
}

TEST_F(MainMenuTabletTest, QuittingAsksTheGameToEndOnceAndLocksTheButtons) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit"));
    RunSeconds(1);
    Object& quit = Glass("Main/Bottom/QuitScreen");
    ClickWithMouse(*quit.FindChild("Buttons/QuitGame"));
    // The click only raises a request to quit, so the test process lives on to check the locked
    // buttons.
    EXPECT_TRUE(Frame::IsQuitRequested());
    EXPECT_TRUE(quit.Find<TabletQuitScreen>()->Triggered());
    EXPECT_TRUE(quit.FindChild("Buttons/Stay")->Find<TabletButton>()->Disabled());
}

TEST_F(MainMenuTabletTest, WhileAFieldIsTypedIntoOnlyAClickOnNothingGivesTheKeyboardBack) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit"));
    RunSeconds(1);
    // A text field made just for this test. Keeping the local pose puts it at 0, -560 relative to
    // the quit screen it is hung under.
    const Ref<Object> box = Spawn(R"(<object name="Box" position="0 -560"><UiRect size="600 100"/><UiImage/>
                                       <TextField label="Text"/><object name="Text"><Label/></object></object>)");
    box->SetParent(&Glass("Main/Bottom/QuitScreen"), Keep::LocalPose);
    const Ref<PickCursor> padCursor = SeatPadPlayer();
    Tablet::ActivateInputField(*padCursor, *box->Find<TextField>(), "", {});
    // Must hold before the clicks start, or the last check would pass without the field ever
    // having been active.
    ASSERT_TRUE(Controller::InputFieldIsActive());

    // The keyboard types into the field, so the pad does the clicking.
    const auto clickAt = [&](Vec2 point) {
        padCursor->GetObject().SetPosition(point);
        RunFrames(4);
        pad->Tap(PadButton::Action1);
        RunFrames(4);
    };
    clickAt(box->Position2D());
    EXPECT_TRUE(Controller::InputFieldIsActive()) << "a click on the field itself changes nothing";
    clickAt(Glass("Main/Bottom/QuitScreen/Buttons/Stay").Position2D());
    EXPECT_TRUE(Controller::InputFieldIsActive()) << "a click on a button keeps the keyboard";
    RunSeconds(0.5);
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen()) << "and clicks the button";
    // Half a unit inside the corner of the camera's view, a point still on the screen but away
    // from the field and the buttons.
    clickAt(View().ViewAt().max - Vec2(0.5f));
    EXPECT_FALSE(Controller::InputFieldIsActive());
}

TEST_F(MainMenuTabletTest, TheWheelNeverBacksOutButTheRotateKeyDoes) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Quit"));
    RunSeconds(1);
    // Q backs out of this screen below, so the wheel is tried first, while there is still a screen
    // to leave.
    TurnWheel(-1);
    RunSeconds(0.5);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "QuitScreen");
    // The quit screen has no pages to turn, so Q leaves it, whereas on the help screen it turns
    // one page back.
    Tap(KeyCode::Q);
    RunSeconds(0.5);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen");
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen());
}

TEST_F(MainMenuTabletTest, HidingWalksBackHomeAndTheIntroIsShownOnlyOnce) {
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/Help"));
    RunSeconds(1);
    ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen");

    // Hidden straight from the help screen, so the way back home has to be walked by Hide itself
    // and not by a key.
    book->Hide();
    RunSeconds(1);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen");
    EXPECT_TRUE(TheTablet().Sidebar().IsOpen());

    book->Show(false);
    book->GotoPage(PageTypes::TabletInterface, false, false);
    // Two frames are enough to tell: a second intro would still be on its loading screen, which
    // lasts beyond 0.7 seconds.
    RunFrames(2);
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "EmptyScreen") << "no second intro";
    MoveMouse(ScreenPoint(Glass("Main/Bottom/EmptyScreen/Logo")));
    RunFrames(4);
    EXPECT_FALSE(TheTablet().GetTopPointedObject(*book->Cursors().front()))
        << "the screen behind the open sidebar is dead";
}

TEST_F(MainMenuTabletTest, OpeningAtTheModifiersShowsTheRuleBooksModifiersPage) {
    JoinWithSpace();
    // JoinWithSpace has opened the tablet at home, so the book is closed first and then opened at
    // the other page type.
    book->Hide();
    RunSeconds(1);
    book->Show(false);
    book->GotoPage(PageTypes::TabletInterfaceMods, false, false);
    RunSeconds(1);
    EXPECT_TRUE(TheTablet().CurrentlyShown());
    EXPECT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "RulesScreen");
    const auto& pages = *Glass("Main/Bottom/RulesScreen/Pages").Find<TabletSubdialogController>();
    // Compares addresses, so it must be this very page and not just one of the same name.
    EXPECT_EQ(pages.CurrentSubdialog(), &Glass("Main/Bottom/RulesScreen/Pages/Modifiers"));
}

TEST_F(MainMenuTabletTest, DestroyingAnyTabletLeavesClicksWithNoReceiver) {
    JoinWithSpace();
    const Ref<PickCursor> cursor = book->Cursors().front();
    // Leaves the cursor on a live button of the first tablet, so a click that still had a receiver
    // would be taken.
    MoveMouse(ScreenPoint(Glass("Sidebar/Panel/Pages/MainMenuHome/Help")));
    RunFrames(4);
    const Ref<Object> second = Template<Object>("tablet/tablet").Instantiate();
    RunFrames();
    second->Destroy();
    RunFrames();
    // PropagateClick belongs to the class and not to one tablet, so the end of the second tablet
    // also stops clicks for the first, although the cursor still points at Help.
    EXPECT_FALSE(Tablet::PropagateClick(*cursor));
}

TEST_F(MainMenuTabletTest, PlayHereStartsALocalFreePlayGameAndLoadsTheTreehouse) {
    // Starts from another mode, so the FREEPLAY found below can only have been set by the button.
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    JoinWithSpace();
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/PlayHere"));
    const GameSettings& settings = GameSettings::GetInstance();
    EXPECT_EQ(settings.GameMode(), GameMode::FREEPLAY);
    EXPECT_TRUE(settings.StartLocal);
    EXPECT_TRUE(settings.StartAsHost);
    EXPECT_TRUE(Scene::FindPath("Main Menu")->Find<MainMenuControl>()->Starting);
    // A second click while the start is already under way must not disturb it: the treehouse still
    // has to load.
    ClickWithMouse(Glass("Sidebar/Panel/Pages/MainMenuHome/PlayHere"));
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    RunSeconds(1);
    Screenshot("tablet_after_play_here");
}

}  // namespace
}  // namespace brambleton
