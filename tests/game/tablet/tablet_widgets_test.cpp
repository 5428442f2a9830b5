/*
 * Exercises the tablet's widgets without a running tablet. Each widget test builds a small object
 * tree from XML under one panel, calls the widget's cursor and click methods directly, lets frames
 * or seconds pass where something animates, and then reads colours, positions, events and sounds.
 * The panel has to be built before the helpers that look things up in it are used. Posted sounds
 * gather in one list for the whole test, so a count covers everything since its start, not just
 * the last step. The last test checks the tablet's rectangle arithmetic on an object of its own.
 */
#include "engine/assets/template.h"
#include "engine/audio/sound_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/input_event.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_freeze_lobby_group.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_slider_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggle_button_group.h"
#include "game/tablet/widgets/tablet_toggles.h"
#include "support/engine_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using ButtonType = TabletButton::ButtonType;

/// Widgets on a canvas of their own, painted from one scheme; it hears the sounds that they make.
class TabletWidgetsTest : public EngineTest {
protected:
    TabletWidgetsTest() {
        // The event arrives as a view, so it is copied into a string that outlasts the call. The
        // lambda captures this, which means that the connection must not outlive the fixture.
        SoundSystem::Get().Posted.Connect(
            listener, [this](std::string_view event, const Object*) { sounds.emplace_back(event); });
    }

    // Wraps the given XML in a canvas of 1000 by 1000 with a colour scheme, and runs frames so
    // that the widgets have come up before the test touches them. The result is also kept in the
    // panel member, which the helpers below search; a second call would point them at the new
    // tree.
    Ref<Object> Panel(std::string_view inside) {
        const std::string xml = fmt::format(
            R"(<object name="Panel"><Canvas/><UiRect size="1000 1000"/><TabletColorScheme/>{}</object>)", inside);
        panel = Spawn(xml);
        RunFrames();
        return panel;
    }

    // Hands the scheme to the widget and has it repaint, so that colours can be compared from a
    // known start. The path is relative to the panel, as in "G/Hidden", and must lead to an object
    // that holds such a widget, because the result is used unchecked.
    template <class Widget>
    Ref<Widget> Painted(const std::string& path) {
        const Ref<Widget> widget = panel->FindChild(path)->Find<Widget>();
        widget->SetScheme(Scheme());
        widget->ResetStyles();
        return widget;
    }

    TabletColorScheme* Scheme() const { return panel->Find<TabletColorScheme>().Get(); }
    // Reads the image on the object itself, which is why the buttons here name "." as their
    // background.
    Color Background(const std::string& path) const { return panel->FindChild(path)->Find<UiImage>()->color; }
    int Heard(std::string_view event) const { return static_cast<int>(std::ranges::count(sounds, event)); }

    // Places the cursor so that its pointing tip, not its origin, lands on the point. With the tip
    // at (3, -2) from the origin and a target of (100, 50), the object goes to (97, 52).
    Ref<PickCursor> CursorAt(Vec2 point) {
        Ref<PickCursor> cursor = Template<PickCursor>("cursors/pick_cursor").Instantiate();
        cursor->GetObject().SetPosition(point - Vec2(cursor->cursorPoint->Position() - cursor->GetObject().Position()));
        return cursor;
    }

    // Changes only what the cursor knows about its own accept key. The widget hears nothing of it,
    // so a test that needs a click calls OnAccept as well.
    static void HoldAccept(PickCursor& cursor, bool held) {
        InputEvent press(1, InputKey::Accept, held, true);
        cursor.ReceiveEvent(press);
    }

    Tracked listener;
    std::vector<std::string> sounds;
    Ref<Object> panel;
};

constexpr std::string_view OneButton =
    R"(<object name="B"><UiRect size="200 100"/><UiImage/><TabletButton background="."/></object>)";

TEST_F(TabletWidgetsTest, ButtonsTakeTheColoursOfTheirTypeAndState) {
    Panel(OneButton);
    const Ref<TabletButton> button = Painted<TabletButton>("B");
    const TabletColorScheme& scheme = *Scheme();
    struct Case {
        ButtonType type;
        Color normal, hovered, disabled;
    };
    // One button goes through all the types, so each round has to enable it again after the round
    // before left it disabled. The hover that follows SetDisabled(true) must change nothing, and
    // neither must the cursor leaving.
    for (const Case& c :
         {Case{ButtonType::Simple, scheme.buttonBgColor, scheme.buttonBgColor_Hover, scheme.buttonBgColor_Disabled},
          Case{ButtonType::Transparent, Color::Clear, scheme.buttonBgColor_TransparentHighlight, Color::Clear},
          Case{ButtonType::Invisible, Color::Clear, Color::Clear, Color::Clear},
          Case{ButtonType::Dangerous, scheme.buttonBgColor_Dangerous, scheme.buttonBgColor_Dangerous_Hover,
               scheme.buttonBgColor_Dangerous_Disabled}}) {
        SCOPED_TRACE(ToInt(c.type));
        button->SetButtonType(c.type);
        button->SetDisabled(false);
        EXPECT_EQ(Background("B"), c.normal);
        button->OnCursorOver();
        EXPECT_EQ(Background("B"), c.hovered);
        button->SetDisabled(true);
        button->OnCursorOver();
        EXPECT_EQ(Background("B"), c.disabled) << "a disabled button does not light up";
        button->OnCursorOut();
        EXPECT_EQ(Background("B"), c.disabled);
    }

    // The button is still disabled from the last round of the loop, which is what makes the
    // enabled colour after the reset worth checking.
    button->SetButtonType(ButtonType::Simple);
    button->ResetStyles();
    EXPECT_EQ(Background("B"), scheme.buttonBgColor) << "a reset paints it as enabled, even while disabled";
}

TEST_F(TabletWidgetsTest, OnlyADisabledButtonIsSilentOnHover) {
    Panel(OneButton);
    const Ref<TabletButton> button = Painted<TabletButton>("B");
    // Interactable and disabled are separate states, and only the second one mutes the hover. The
    // count therefore rises to 1 here and stays there after the second hover.
    button->SetInteractable(false);
    button->OnCursorOver();
    EXPECT_EQ(Heard("UI_UPad_Button_Hover"), 1) << "not interactable still sounds";
    button->SetDisabled(true);
    button->OnCursorOver();
    EXPECT_EQ(Heard("UI_UPad_Button_Hover"), 1);
}

TEST_F(TabletWidgetsTest, AClickWobblesFromTheStartEachTimeAndReachesTheCursor) {
    Panel(OneButton);
    const Ref<TabletButton> button = Painted<TabletButton>("B");
    const Ref<PickCursor> cursor = CursorAt({0, 0});
    int clicks = 0;
    // The right cursor adds 1 and a wrong one 100, so a total of 2 proves both the number of
    // clicks and who made them.
    button->OnClick.AddListener([&](PickCursor& by) { clicks += &by == cursor.Get() ? 1 : 100; });
    button->OnAccept(*cursor);
    RunSeconds(0.1);
    // A tenth of a second in, the scale is on its way from 1.1 back to 1. It serves as the mark
    // that the second click has to exceed.
    const float partWay = button->GetObject().LocalScale().x;
    EXPECT_LT(partWay, 1.1f);
    EXPECT_GT(partWay, 1);
    button->OnAccept(*cursor);
    RunFrames();
    EXPECT_GT(button->GetObject().LocalScale().x, partWay) << "the second click starts over at 1.1";
    // Long enough for the wobble to end. The scale must be exactly 1 again, or repeated clicks
    // would leave the button a little larger or smaller.
    RunSeconds(0.3);
    EXPECT_EQ(button->GetObject().LocalScale(), Vec3(1));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Heard("UI_UPad_Button_Click_Accept"), 2);
}

TEST_F(TabletWidgetsTest, ADisableGroupReachesInactiveWidgetsAndLabelsTakeTheirTypesColours) {
    // One label sits on an inactive object, to show that the group finds it anyway. The other has
    // a font size of its own, which the repaint in Painted must leave alone.
    Panel(R"(<object name="G"><TabletDisableGroup/>
               <object name="Hidden" active="false"><Label/><TabletTextLabel labelType="Subtitle"/></object>
               <object name="Sized"><Label size="33"/><TabletTextLabel labelType="CustomSize"/></object>
             </object>)");
    const TabletColorScheme& scheme = *Scheme();
    for (const char* path : {"G/Hidden", "G/Sized"}) Painted<TabletTextLabel>(path);
    const Ref<TabletDisableGroup> group = panel->FindChild("G")->Find<TabletDisableGroup>();
    // No frame runs between this call and the checks, so the group has to pass the state on at
    // once.
    group->SetDisabled(true);
    EXPECT_TRUE(panel->FindChild("G/Hidden")->Find<TabletTextLabel>()->Disabled());
    EXPECT_EQ(panel->FindChild("G/Hidden")->Find<Label>()->color, scheme.subtitleColor_Disabled);
    EXPECT_EQ(panel->FindChild("G/Sized")->Find<Label>()->FontSize(), 33) << "a custom size survives the reset";
}

TEST_F(TabletWidgetsTest, DynamicTextGetsSmallerAsItGetsLonger) {
    Panel(R"(<object name="L"><Label/><TabletTextLabel dynamicTextSize="true"/></object>)");
    const Ref<TabletTextLabel> label = Painted<TabletTextLabel>("L");
    // The texts have 6, 7 and 10 characters. The size thus drops from 50 to 40 between 6 and 7
    // characters, and reaches 30 by the tenth.
    for (auto [text, size] : {std::pair{"Sixsix", 50}, {"Sevenns", 40}, {"Ten chars!", 30}}) {
        label->SetText(text);
        label->UpdateDynamicText();
        EXPECT_EQ(panel->FindChild("L")->Find<Label>()->FontSize(), size) << text;
    }
}

TEST_F(TabletWidgetsTest, ACheckboxFlipsWithSoundAndOneEvent) {
    Panel(R"(<object name="C"><UiRect size="100 100"/><UiImage/><TabletCheckbox value="true" checkImage="Tick"/>
               <object name="Tick"><UiImage/></object></object>)");
    const Ref<TabletCheckbox> box = Painted<TabletCheckbox>("C");
    int changes = 0;
    box->OnValueChange.AddListener([&] { ++changes; });
    // The box starts ticked, so this click unticks it: the tick's image is switched off and the
    // sound is the one for unchecking.
    box->OnAccept(*CursorAt({0, 0}));
    EXPECT_FALSE(box->Value());
    EXPECT_FALSE(panel->FindChild("C/Tick")->Find<UiImage>()->IsEnabled());
    EXPECT_EQ(Heard("UI_UPad_TickBox_Uncheck"), 1);
    EXPECT_EQ(changes, 1);
    box->SetDisabled(true);
    box->OnCursorOver();
    EXPECT_EQ(Heard("UI_UPad_TickBox_Hover"), 0) << "a disabled box is silent";
}

TEST_F(TabletWidgetsTest, ATwoWordToggleShowsOneWordAtATimeAndTellsItsValueAsItComesUp) {
    Panel(R"(<object name="T" active="false"><UiRect size="200 60"/>
               <TabletToggleText textLabel="Yes" textLabelB="No"/>
               <object name="Yes"><Label text="Yes"/><TabletTextLabel/></object>
               <object name="No"><Label text="No"/><TabletTextLabel/></object></object>)");
    const Ref<Object> holder = panel->FindChild("T");
    const Ref<TabletToggleText> toggle = holder->Find<TabletToggleText>();
    int changes = 0;
    // The listener is attached while the object is still inactive; attached later, it would miss
    // the event raised on activation.
    toggle->OnValueChange.AddListener([&] { ++changes; });
    holder->SetActive(true);
    EXPECT_EQ(changes, 1) << "coming up tells the screen its value once";
    // With no value given in the XML the toggle comes up as off, so the word for off is the one
    // showing.
    EXPECT_FALSE(panel->FindChild("T/Yes")->IsActive());
    EXPECT_TRUE(panel->FindChild("T/No")->IsActive());

    toggle->SetScheme(Scheme());
    toggle->ResetStyles();
    toggle->OnAccept(*CursorAt({0, 0}));
    EXPECT_TRUE(toggle->Value());
    EXPECT_TRUE(panel->FindChild("T/Yes")->IsActive());
    EXPECT_FALSE(panel->FindChild("T/No")->IsActive());
    EXPECT_EQ(Heard("UI_UPad_TickBox_Check"), 1);
    EXPECT_EQ(changes, 2);

    // The second argument says whether to raise the event. Without it the words still swap, but
    // the count stays at 2.
    toggle->SetValue(false, false);
    EXPECT_TRUE(panel->FindChild("T/No")->IsActive());
    EXPECT_EQ(changes, 2) << "a set without the event stays quiet";
    toggle->SetDisabled(true);
    EXPECT_TRUE(panel->FindChild("T/No")->Find<TabletTextLabel>()->Disabled()) << "the word for off greys too";
    toggle->OnCursorOver();
    // This is the only hover in the test, so the single sound comes from the disabled toggle.
    EXPECT_EQ(Heard("UI_UPad_TickBox_Hover"), 1) << "unlike a checkbox it still sounds while disabled";
}

TEST_F(TabletWidgetsTest, APlayersPictureButtonShowsAndHidesWhatItHas) {
    Panel(R"(<object name="G"><TabletGamertagButton buttonText="Name" border="."/><UiImage/>
               <object name="Name"><Label text="Ida"/></object></object>)");
    const Ref<TabletGamertagButton> button = panel->FindChild("G")->Find<TabletGamertagButton>();
    // Hiding switches off the label and the border image themselves. The button has no picture
    // here, and both calls must cope with that.
    button->Show(false);
    EXPECT_FALSE(panel->FindChild("G/Name")->Find<Label>()->IsEnabled());
    EXPECT_FALSE(panel->FindChild("G")->Find<UiImage>()->IsEnabled());
    button->Show(true);
    EXPECT_TRUE(panel->FindChild("G/Name")->Find<Label>()->IsEnabled());
    EXPECT_TRUE(panel->FindChild("G")->Find<UiImage>()->IsEnabled()) << "and it goes on without a picture";
}

TEST_F(TabletWidgetsTest, AToggleGroupSelectsOnceAndDeselectsToClickableButtons) {
    Panel(R"(<object name="Row"><TabletToggleButtonGroup defaultIndex="0"/>
               <object name="A"><UiRect size="100 100"/><UiImage/><TabletButton background="."/></object>
               <object name="B"><UiRect size="100 100"/><UiImage/><TabletButton background="."/></object>
             </object>)");
    // The buttons get their scheme before the group resets them, since the reset is followed by
    // changes of type that repaint them.
    for (const char* path : {"Row/A", "Row/B"}) Painted<TabletButton>(path);
    const Ref<TabletToggleButtonGroup> group = panel->FindChild("Row")->Find<TabletToggleButtonGroup>();
    group->ResetButtons();
    // Listening starts after the reset, so the initial choice of A is not counted and the click on
    // B is the first change.
    int changes = 0;
    group->OnValueChanged.AddListener([&] { ++changes; });
    const Ref<TabletButton> b = panel->FindChild("Row/B")->Find<TabletButton>();
    b->OnAccept(*CursorAt({0, 0}));
    EXPECT_EQ(group->Value(), 1);
    // The chosen button cannot be clicked again while it is chosen, and its Simple type sets it
    // apart from the transparent ones.
    EXPECT_FALSE(b->Interactable());
    EXPECT_EQ(b->GetButtonType(), ButtonType::Simple);
    group->SelectByValue(1, true);
    EXPECT_EQ(changes, 1) << "selecting the selected value raises nothing";

    group->Deselect();
    // After deselecting, B has to be clickable again too; if it kept its chosen state, it could
    // never be picked by a click.
    for (const auto& entry : group->toggleButtons) {
        EXPECT_EQ(entry.button->GetButtonType(), ButtonType::Transparent);
        EXPECT_TRUE(entry.button->Interactable());
    }
    const ExpectedLog missing("could not select entry with value 7");
    group->SelectByValue(7, true);
    // An index of -1 means that nothing is selected: a value that no entry has does not fall back
    // to another entry.
    EXPECT_EQ(group->SelectedIndex(), -1);
}

TEST_F(TabletWidgetsTest, KeepingTheCodeOfALobbyThatOnlyThisMachineKnowsUnticksAtOnceAndAsksNothing) {
    Panel(R"(<object name="Freeze"><UiRect size="500 100"/>
                 <TabletFreezeLobbyGroup freezeCheckbox="Box" inviteButton="../Invite"/>
                 <object name="Box"><UiRect size="100 100"/><UiImage/><TabletCheckbox checkImage="Tick"/>
                   <object name="Tick"><UiImage/></object></object></object>
               <object name="Invite"><UiRect size="200 100"/></object>)");
    // As a console's matchmaker hosts: the owner of a placeholder record, which has no code.
    GameSettings::GetInstance().UseRelay = false;
    // The cast is unchecked, so it relies on the instance in use being a RelayMatchmaker. Setting
    // the lobby and reporting it as created makes this machine the owner without any network.
    auto& matchmaker = static_cast<RelayMatchmaker&>(Matchmaker::Instance());
    matchmaker.CurrentLobby = std::make_shared<LocalLobby>();
    matchmaker.onLobbyCreated(true);
    ASSERT_TRUE(matchmaker.IsLobbyOwner());

    const Ref<TabletCheckbox> box = Painted<TabletCheckbox>("Freeze/Box");
    // Ticked without an event, so that the handler runs exactly once, through the direct call
    // below. The box is read right after that call with no frame between, which shows that the
    // untick does not wait for an answer.
    box->SetValue(true, false);
    panel->FindChild("Freeze")->Find<TabletFreezeLobbyGroup>()->OnCheckboxValueChanged();
    EXPECT_FALSE(box->Value());
    EXPECT_FALSE(box->Disabled()) << "the box may be ticked again";
    // The matchmaker is shared, so the lobby is left here rather than carried into the next test.
    matchmaker.LeaveLobby("", UserMsgPriority::lo);
}

TEST_F(TabletWidgetsTest, TwoCursorsDragASliderToTheirMeanAndTheLastOneAloneHoldsIt) {
    Panel(R"(<object name="S"><UiRect size="1000 100"/><UiImage/>
               <TabletSliderButton background="." barArea="Bar" sliderImage="Bar/Handle" tracksCursors="true"/>
               <object name="Bar"><UiRect anchor="Fill"/><object name="Handle"><UiImage/></object></object>
             </object>)");
    const Ref<TabletSliderButton> slider = Painted<TabletSliderButton>("S");
    const Rect bar = UiRect::Of(*panel->FindChild("S/Bar")).WorldRect();
    // Turns a fraction of the bar's width into a world point at mid-height, so cursor positions
    // can be compared directly with slider values.
    const auto at = [&](float fraction) { return Vec2(bar.min.x + bar.Width() * fraction, bar.Center().y); };
    const Ref<PickCursor> left = CursorAt(at(0.2f));
    const Ref<PickCursor> right = CursorAt(at(0.6f));
    // Each cursor is first tracked, then holds its accept key, and then clicks, because the slider
    // follows cursors that it tracks while they hold.
    for (PickCursor* cursor : {left.Get(), right.Get()}) {
        slider->AddTrackedCursor(*cursor);
        HoldAccept(*cursor, true);
        slider->OnAccept(*cursor);
    }
    RunFrames(2);
    // The mean of 0.2 and 0.6.
    EXPECT_NEAR(slider->Value(), 0.4f, 0.01f);

    // The left cursor lets go and moves to the start of the bar, and the mean becomes (0 + 0.6) /
    // 2 = 0.3. Only when it is removed does the right one count alone, at 0.6.
    HoldAccept(*left, false);
    left->GetObject().SetPosition(at(0));
    RunFrames(2);
    EXPECT_NEAR(slider->Value(), 0.3f, 0.01f) << "a cursor that let go still counts while it is over the slider";
    slider->RemoveTrackedCursor(*left);
    RunFrames(2);
    EXPECT_NEAR(slider->Value(), 0.6f, 0.01f);
    EXPECT_EQ(Heard("UI_UPad_Slider_Click"), 2);
}

TEST_F(TabletWidgetsTest, SubPagesStackForwardAndPopBack) {
    Panel(R"(<object name="Pages"><UiRect size="800 600"/><TabletSubdialogController startingSubdialog="Start"/>
               <object name="Start"><UiRect anchor="Fill"/></object>
               <object name="B"><UiRect anchor="Fill"/></object>
               <object name="C"><UiRect anchor="Fill"/></object>
             </object>)");
    const Ref<TabletSubdialogController> pages = panel->FindChild("Pages")->Find<TabletSubdialogController>();
    Object& start = *panel->FindChild("Pages/Start");
    Object& b = *panel->FindChild("Pages/B");
    Object& c = *panel->FindChild("Pages/C");
    // Lists the page names from the bottom of the stack to the top.
    const auto stack = [&] {
        std::vector<std::string> names;
        for (const Ref<Object>& page : pages->Stack()) names.push_back(page->Name());
        return names;
    };
    EXPECT_FALSE(b.IsActive());
    pages->TransitionLeftTo(b);
    pages->TransitionLeftTo(c);
    // Gives the slide time to finish; a page that has been covered is then inactive, though it
    // stays in the stack.
    RunSeconds(0.5);
    EXPECT_FALSE(b.IsActive());
    // No frames run between this pop and the next transition, so the stack and the current page
    // must change at the call and not when the slide ends.
    pages->PopSubdialog();
    EXPECT_EQ(pages->CurrentSubdialog(), &b);
    EXPECT_EQ(stack(), (std::vector<std::string>{"Start", "B"}));

    // C was just popped and is no longer below the top, so going right to it cannot unwind the
    // stack. It takes the place of B instead, which leaves two pages and not three.
    pages->TransitionRightTo(c);
    EXPECT_EQ(stack(), (std::vector<std::string>{"Start", "C"})) << "a page that was not below replaces the top";
    pages->PopSubdialog();
    RunSeconds(0.5);
    EXPECT_TRUE(pages->IsOnMainSubdialog());
    EXPECT_TRUE(start.IsActive());
    EXPECT_FALSE(c.IsActive());
    // The starting page has been slid aside and back, and must end exactly where it began.
    EXPECT_EQ(UiRect::Of(start).AnchoredPosition(), Vec2(0, 0));

    // With one page left a pop logs an error and changes nothing, so the controller always has a
    // page to show here.
    const ExpectedLog error("Cannot pop subdialog stack further.");
    pages->PopSubdialog();
    EXPECT_TRUE(pages->IsOnMainSubdialog());
    EXPECT_EQ(Heard("UI_UPad_To_Submenu"), 2);
}

TEST_F(TabletWidgetsTest, ANewScreenWaitsForTheOldOneToFadeAndComingBackIsAtOnce) {
    Panel(R"(<object name="A"><UiRect anchor="Fill"/><CanvasGroup/><TabletScreen canvasGroup="."/></object>
             <object name="B"><UiRect anchor="Fill"/><CanvasGroup/><TabletScreen canvasGroup="."/></object>)");
    const Ref<TabletScreen> a = panel->FindChild("A")->Find<TabletScreen>();
    const Ref<TabletScreen> b = panel->FindChild("B")->Find<TabletScreen>();
    // With no earlier screen to wait for, the transition is over within the frames that follow.
    a->TransitionIn(nullptr);
    RunFrames();
    EXPECT_FALSE(a->Transitioning());

    a->TransitionOut();
    b->TransitionIn(a.Get());
    // Half of the alpha is gone after 0.25 seconds, which puts the whole fade at about 0.5. The
    // further 0.35 seconds bring the total to 0.6, past its end.
    RunSeconds(0.25);
    EXPECT_TRUE(b->Transitioning()) << "B has not arrived while A still fades";
    EXPECT_NEAR(panel->FindChild("A")->Find<CanvasGroup>()->alpha, 0.5f, 0.05f);
    RunSeconds(0.35);
    EXPECT_FALSE(b->Transitioning());
    EXPECT_FALSE(a->GetObject().IsActive());

    b->TransitionOut();
    RunSeconds(0.1);
    // B is only 0.1 seconds into its fade, and no frame runs before the check, so A has to be
    // fully visible from the call itself.
    a->TransitionIn(b.Get());
    EXPECT_EQ(panel->FindChild("A")->Find<CanvasGroup>()->alpha, 1);
}

TEST_F(TabletWidgetsTest, TheSidebarTurnsBackFromWhereverItIs) {
    Panel(R"(<object name="Side"><UiRect anchor="Fill"/>
               <TabletSidebar sidebarContainer="Panel" subdialogController="Panel/Pages" mainmenuHomePage="Panel/Pages/M"
                              treehouseHomePage="Panel/Pages/T" pauseHomePage="Panel/Pages/P"/>
               <object name="Panel" position="-400 0"><UiRect anchor="FillLeft" size="400 0"/>
                 <object name="Pages"><UiRect anchor="Fill"/><TabletSubdialogController/>
                   <object name="M"/><object name="T"/><object name="P"/>
                 </object>
               </object>
             </object>)");
    RunFrames();
    const Ref<TabletSidebar> sidebar = panel->FindChild("Side")->Find<TabletSidebar>();
    EXPECT_TRUE(panel->FindChild("Side/Panel/Pages/M")->IsActive()) << "no session: the main menu home";
    EXPECT_FALSE(panel->FindChild("Side/Panel/Pages/T")->IsActive());
    UiRect& slider = UiRect::Of(*panel->FindChild("Side/Panel"));
    // The panel starts at -400, its own width to the left, and slides to 0. After 0.1 seconds it
    // must be somewhere between the two.
    sidebar->Open();
    RunSeconds(0.1);
    const float halfWay = slider.AnchoredPosition().x;
    EXPECT_GT(halfWay, -400);
    EXPECT_LT(halfWay, 0);
    // Closing reports the new state at once, and opening again before any frame runs must carry on
    // from the current place. The tolerance of 60 covers the movement in the frames just run.
    sidebar->Close();
    EXPECT_FALSE(sidebar->IsOpen());
    sidebar->Open();
    RunFrames();
    EXPECT_NEAR(slider.AnchoredPosition().x, halfWay, 60) << "no jump when it turns back";
    // By now the slide has to be complete, with the panel at exactly 0 and not merely near it.
    RunSeconds(0.3);
    EXPECT_EQ(sidebar->State(), TabletSidebar::AnimState::Open);
    EXPECT_EQ(slider.AnchoredPosition().x, 0);
}

TEST_F(TabletWidgetsTest, AShortListDoesNotScrollAndStepsReturnToTheTop) {
    Panel(R"(<object name="Window"><UiRect size="400 400"/>
               <object name="List"><UiRect anchor="Top" size="400 1000"/></object></object>
             <object name="Up"><UiRect size="50 50"/><UiImage/><TabletButton background="."/></object>
             <object name="Down"><UiRect size="50 50"/><UiImage/><TabletButton background="."/></object>
             <object name="Scroll"><TabletSimpleScroll scrollContents="../Window/List" scrollContainer="../Window"
                                                       scrollPlusButton="../Up" scrollMinusButton="../Down"/></object>)");
    for (const char* path : {"Up", "Down"}) Painted<TabletButton>(path);
    const Ref<TabletSimpleScroll> scroll = panel->FindChild("Scroll")->Find<TabletSimpleScroll>();
    const Ref<TabletButton> up = panel->FindChild("Up")->Find<TabletButton>();
    const Ref<TabletButton> down = panel->FindChild("Down")->Find<TabletButton>();
    // The list is 1000 high in a window of 400, which leaves 600 to scroll.
    EXPECT_EQ(scroll->MaxPosition(), 600);
    // Minus steps down and plus steps back up, so the pair ends at 0. At the top only the button
    // for going up is disabled.
    scroll->OnClickScrollMinus(nullptr);
    scroll->OnClickScrollPlus(nullptr);
    RunFrames();
    EXPECT_EQ(scroll->TargetPosition(), 0);
    EXPECT_TRUE(up->Disabled());
    EXPECT_FALSE(down->Disabled());
    // A negative amount moves towards the end of the list: from 0, this call sets the target to
    // 600, the largest position.
    scroll->ApplyScrolling(-1);
    EXPECT_EQ(scroll->TargetPosition(), 600) << "down at the bottom stays there";
    // The target changes at once but the list glides after it, hence the wait and the tolerance of
    // 1.
    RunSeconds(2);
    EXPECT_NEAR(UiRect::Of(*panel->FindChild("Window/List")).AnchoredPosition().y, 600, 1);
    EXPECT_TRUE(down->Disabled());

    // 300 fits into 400. The buttons must notice a height that changes while the list is up, as
    // happens when entries are removed.
    UiRect::Of(*panel->FindChild("Window/List")).SetHeight(300);
    RunFrames();
    EXPECT_TRUE(up->Disabled());
    EXPECT_TRUE(down->Disabled()) << "a list that fits has nothing to scroll";
}

TEST_F(TabletWidgetsTest, TheClipRectangleMeasuresFromTheFarSideOfThePivotAndSpansBothVertically) {
    const Ref<Object> rect =
        Spawn(R"(<object name="R" position="10 20" scale="2"><UiRect size="4 6" pivot="0 0"/></object>)");
    RunFrames();
    // Size 4 by 6 at scale 2 is 8 by 12. With the pivot at 0 the full size is taken off the
    // position: 10 - 8 = 2 and 20 - 12 = 8, and the far corner is the position itself. A centred
    // pivot would give the same result either way, so it could not show this.
    EXPECT_EQ(Tablet::GetScreenSpaceRect(*rect), Vec4(2, 8, 10, 20)) << "(1 - pivot): a pivot at the corner moves it";
    // Horizontally this is an overlap, from max(0, 5) = 5 to min(10, 20) = 10. Vertically it is
    // the span of both, from min(0, -5) = -5 to max(10, 5) = 10; a true overlap would run from 0
    // to 5.
    EXPECT_EQ(Tablet::IntersectRects({0, 0, 10, 10}, {5, -5, 20, 5}), Vec4(5, -5, 10, 10));
}

}  // namespace
}  // namespace brambleton
