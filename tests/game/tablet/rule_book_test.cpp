// What the rule book and its dialog do with the host's changes, in a game without a session.

#include <fmt/format.h>

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/modifiers/modifier_modes.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/tablet/rule_book_fixture.h"
#include "game/tablet/rules/tablet_point_widget.h"
#include "game/tablet/rules/tablet_rule_utility.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggle_button_group.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {
namespace {

using LabelType = TabletTextLabel::LabelType;

// The component is read through without a check, so the object passed in must itself carry a
// TabletTextLabel; a child that carries one is not enough.
std::string Shown(const Object& label) {
    return label.Find<TabletTextLabel>()->text();
}

LabelType Style(const Object& label) {
    return label.Find<TabletTextLabel>()->labelType;
}

// Runs a table of cases: set a live value, open the dialog on the rule, press plus or minus, and
// compare the text of the one Value label that the rules in the table share. The steps of a case
// build on each other, because the dialog stays open between them.
TEST_F(RuleBookTest, PlusAndMinusStepEachRuleAndTheDialogShowsTheValue) {
    GameSettings& live = GameSettings::GetInstance();
    const Object& value = *Dialog().GetObject().FindChild("Panel/PlusMinus/Value");
    // A run of presses in one direction and the text expected afterwards. With times at 0 nothing
    // is pressed, so the step checks what the dialog shows on opening.
    struct Step {
        bool plus;
        int times;
        const char* shown;
    };
    // start puts the live settings at a known value and has to run before the dialog opens, since
    // the opening text is taken from them.
    struct Case {
        TabletRule rule;
        std::function<void()> start;
        std::vector<Step> steps;
    };
    // Large press counts go past a bound on purpose. 250 points open as "5", 200 presses of plus
    // stop at "100", and 99 of minus lead down to "1". The placement timer stays at "No limit" on
    // a second minus, while the lava delay goes round: plus on the last entry gives "Off", and
    // minus from there gives the last entry again.
    const std::vector<Case> cases{
        {TabletRule::PointsToWin,
         [&] { live.SetMaxScore(250); },
         {{true, 0, "5"}, {true, 200, "100"}, {false, 99, "1"}}},
        {TabletRule::LengthLimit,
         [&] {
             // The limit type is set first so that the dialog shows a time. 119 seconds show as "1
             // minute", so a begun minute is not counted; one plus gives "2 minutes", and 80 more
             // stop at "60 minutes".
             live.SetGameLimitType(GameLimitType::TIME);
             live.SetMaxTime(119);
         },
         {{true, 0, "1 minute"}, {true, 1, "2 minutes"}, {true, 80, "60 minutes"}}},
        {TabletRule::RunTimeLimit,
         [&] { live.RunTimerLimit = 0; },
         {{true, 1, "15 s"},
          {true, 1, "30 s"},
          {true, 1, "45 s"},
          {true, 1, "60 s"},
          {true, 1, "90 s"},
          {true, 1, "120 s"},
          {false, 1, "90 s"},
          {false, 1, "60 s"},
          {false, 1, "45 s"}}},
        {TabletRule::PlacementTimer, [&] { live.PlaceTime = 5; }, {{false, 1, "No limit"}, {false, 1, "No limit"}}},
        {TabletRule::ModifierDoomsdayLava,
         [] { Modifiers::GetInstance().DoomsdayLavaMode = Count(Modifiers::GetInstance().DoomsdayModifierTimes) - 1; },
         {{true, 1, "Off"}, {false, 1, "300 s delay"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.rule));
        c.start();
        Open(c.rule);
        for (const Step& step : c.steps) {
            // Presses follow each other with no frame run between them, so the value and its text
            // must be up to date as soon as the click handler returns.
            for (int press = 0; press < step.times; ++press)
                step.plus ? Dialog().OnClickPlus() : Dialog().OnClickMinus();
            EXPECT_EQ(Shown(value), step.shown);
        }
        // The dialog is closed and given half a second before the next case opens it with another
        // rule.
        Dialog().OnCancel();
        RunSeconds(0.5);
    }
}

// Follows one accepted change to each place that must agree: the live settings, both marks of a
// changed rule set, the rule's line on the main page, the preset's name and the sounds.
TEST_F(RuleBookTest, AcceptingWritesTheRuleMarksTheRulesAndTheLineShowsItModified) {
    GameSettings& live = GameSettings::GetInstance();
    Open(TabletRule::PlacementTimer);
    // More presses than the range has steps, so that the value surely rests on the lowest entry,
    // "No limit", when it is accepted.
    for (int press = 0; press < 10; ++press) Dialog().OnClickMinus();
    Dialog().OnAccept();
    RunSeconds(1);
    // No limit is held in two fields, the switch and the time, and accepting has to write both.
    // The dialog calls this state "No limit", but the line on the page says "Off".
    EXPECT_FALSE(live.UsePlaceTimer);
    EXPECT_EQ(live.PlaceTime, 0);
    EXPECT_TRUE(Rules().RulesDirty());
    EXPECT_TRUE(live.HasDirtyRuleset());
    EXPECT_EQ(Shown(Page("Pages/Main/Rules/PlacementTimer/Value")), "Off");
    // The name of a changed rule gets a style of its own, which is how a player can tell it from
    // an untouched one.
    EXPECT_EQ(Style(Page("Pages/Main/Rules/PlacementTimer/Name")), LabelType::CustomSize_Modified);
    EXPECT_EQ(Page("Pages/Main/Preset/Info/Name").Find<TabletTextLabel>()->text(), "Custom");
    // Ten presses and an accept make just one opening and one closing sound.
    EXPECT_EQ(Heard("UI_UPad_Modal_Open"), 1);
    EXPECT_EQ(Heard("UI_UPad_Modal_Close"), 1);

    // A changed time alone leaves the length line as it was.
    live.SetMaxTime(live.MaxTime() + 60);
    // The time was written straight to the settings and not through the book, so the line is
    // refreshed by hand before its style is read.
    Rules().UpdateButtonValue(TabletRule::LengthLimit);
    EXPECT_EQ(Style(Page("Pages/Main/Rules/LengthLimit/Value")), LabelType::CustomSize);
}

// The steps share one book, and its mark for changed rules is not cleared between them. The two
// attempts that change nothing therefore come first, and the real change follows.
TEST_F(RuleBookTest, AChoiceAppliesAtOnceAndTheChosenOneOrTheBoundChangesNothing) {
    GameSettings& live = GameSettings::GetInstance();
    const DoublePartyBox before = live.DoublePartyBox;
    Open(TabletRule::DoublePartyBox);
    // Choosing the button that is already chosen still closes the dialog, but it must not mark the
    // rules as changed.
    Dialog().OnSelectChoice(ToInt(before));
    RunSeconds(0.5);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_FALSE(Rules().RulesDirty()) << "the button already chosen";

    // Starts at the upper bound, so plus has nowhere to go and accepting writes back the value
    // that was there.
    live.SetMaxScore(live.maxMaxScore);
    Open(TabletRule::PointsToWin);
    Dialog().OnClickPlus();
    Dialog().OnAccept();
    RunSeconds(0.5);
    EXPECT_FALSE(Rules().RulesDirty()) << "plus at the bound";

    Open(TabletRule::ModifierGravity);
    // The choice is the index of the entry in the modifier's table: LOW is entry 1, which is what
    // GravityMode holds afterwards.
    Dialog().OnSelectChoice(ToInt(GravityType::LOW));
    RunSeconds(0.5);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(Modifiers::GetInstance().GravityMode, 1);
    EXPECT_TRUE(Rules().RulesDirty());
    EXPECT_EQ(Shown(Page("Pages/Modifiers/Window/List/Gravity/Value")), "Low");

    // The wall slides line says "on" while slides are off; its dialog has the wall jumps' title.
    Open(TabletRule::ModifierWallSlidesDisabled);
    EXPECT_EQ(Dialog().GetObject().FindChild("Panel/Title")->Find<TabletTextLabel>()->text(), "Wall jumps");
    // For a modifier that is just on or off, choice 1 sets its flag to true.
    Dialog().OnSelectChoice(1);
    RunSeconds(0.5);
    EXPECT_TRUE(Modifiers::GetInstance().wallSlidesDisabled);
    EXPECT_EQ(Shown(Page("Pages/Modifiers/Window/List/WallSlides/Value")), "On");
}

// The second Initialize comes two frames after the first, with no cancel between them. The new
// callback must replace the old one, so that closing the dialog does not report to a caller whose
// rule is no longer shown.
TEST_F(RuleBookTest, OpeningAgainDropsTheFirstCallbackAndTheCallbackSeesTheRule) {
    int first = 0;
    TabletRule seen = TabletRule::None;
    Dialog().Initialize(TabletRule::PointsToWin, [&] { ++first; });
    RunFrames(2);
    // The callback asks the dialog for its rule, so the dialog may reset the type to None only
    // after it has called back. Clearing it earlier would leave the caller unable to tell which
    // rule was closed.
    Dialog().Initialize(TabletRule::RunTimeLimit, [&] { seen = Dialog().CurrentOverlayType(); });
    RunSeconds(0.5);
    Dialog().OnCancel();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(seen, TabletRule::RunTimeLimit);
    EXPECT_EQ(Dialog().CurrentOverlayType(), TabletRule::None);
}

// Checks the mapping from a position to a value directly, without a mouse. Positions left of the
// bar give 10 and positions right of it give 100, so a drag may run past either end.
TEST_F(RuleBookTest, APointBarChoosesItsValueInBandsOfTen) {
    Rules().EnterSubdialog(Page("Pages/Points"));
    RunSeconds(1);
    TabletPointWidget& widget = *Page("Pages/Points/Lines/Win").Find<TabletPointWidget>();
    const Rect bar = UiRect::Of(Page("Pages/Points/Lines/Win/Bar/Area")).WorldRect();
    // Turns a share of the bar's width into a world position at its middle height; 0 is the left
    // edge, 1 the right edge, and values beyond lie outside the bar. The bands are not exact
    // tenths: 0.05 gives 10, but 0.095 already gives 20.
    const auto at = [&](float share) { return Vec3(bar.min.x + share * bar.Width(), bar.Center().y, 0); };
    for (const auto& [share, value] : std::vector<std::pair<float, int>>{
             {-0.2f, 10}, {0.05f, 10}, {0.095f, 20}, {0.5f, 60}, {0.95f, 100}, {1.0f, 100}, {1.3f, 100}})
        EXPECT_EQ(widget.GetPointValueAtPosition(at(share)), value) << share;
}

TEST_F(RuleBookTest, ClickingAndDraggingAPointBarAppliesEachValue) {
    GameSettings& live = GameSettings::GetInstance();
    Rules().EnterSubdialog(Page("Pages/Points"));
    RunSeconds(1);
    const Rect bar = UiRect::Of(Page("Pages/Points/Lines/Trap/Bar/Area")).WorldRect();
    // The same position on the bar, but in screen coordinates, because the mouse is moved on the
    // screen.
    const auto at = [&](float share) { return ScreenPoint(Vec3(bar.min.x + share * bar.Width(), bar.Center().y, 0)); };

    // The pointer rests on the bar for a few frames before the button goes down, so that the press
    // meets a widget that has already seen the pointer.
    MoveMouse(at(0.75f));
    RunFrames(4);
    Hold(KeyCode::MouseLeft);
    RunFrames(4);
    // The press alone applies the value, before any drag: a share of 0.75 lies in the band of 80.
    // Its sound is heard once, although the button is held for several frames.
    EXPECT_EQ(live.PointTypeValue(PointBlockType::trap), 80);
    EXPECT_EQ(Heard("UI_UPad_PointsSettings_Up"), 1);
    // The first pass stays at 0.75 and the tenth reaches 0.75 - 0.45 = 0.30, which lies in the
    // band of 40. Frames run after each move, so the drag passes through the bands between instead
    // of jumping to the end.
    for (int frame = 0; frame < 10; ++frame) {
        MoveMouse(at(0.75f - 0.05f * static_cast<float>(frame)));
        RunFrames(2);
    }
    Release(KeyCode::MouseLeft);
    RunFrames(4);
    EXPECT_EQ(live.PointTypeValue(PointBlockType::trap), 40) << "the drag is applied, not only shown";
    EXPECT_TRUE(Rules().RulesDirty());
    EXPECT_EQ(Page("Pages/Points/Lines/Trap").Find<TabletPointWidget>()->CurrentPointValue(), 40);
    // At least one, not an exact number, since the drag crosses several bands on its way down from
    // 80 to 40.
    EXPECT_GE(Heard("UI_UPad_PointsSettings_Down"), 1);
}

// Switching a point off changes what its line shows but keeps the value in the settings, so that
// switching it on again brings the same value back.
TEST_F(RuleBookTest, ASwitchedOffPointHidesItsBarAndTwoTypesHaveTheirOwnBoxRules) {
    GameSettings& live = GameSettings::GetInstance();
    TabletPointWidget& win = *Page("Pages/Points/Lines/Win").Find<TabletPointWidget>();
    Rules().OnClickPointTypeEnabled(PointBlockType::win);
    EXPECT_FALSE(live.PointTypeEnabled(PointBlockType::win));
    // 0 here stands for a point that is switched off; it is not a value that the bar can choose,
    // as the bar starts at 10.
    EXPECT_EQ(win.CurrentPointValue(), 0);
    EXPECT_FALSE(Page("Pages/Points/Lines/Win/Bar/Area/Value").IsActiveSelf());
    EXPECT_TRUE(Page("Pages/Points/Lines/Win/Bar/Crossed").IsActiveSelf());
    EXPECT_EQ(Heard("UI_UPad_PointsSettings_Disable"), 1);
    Rules().OnClickPointTypeEnabled(PointBlockType::win);
    EXPECT_EQ(win.CurrentPointValue(), live.PointTypeValue(PointBlockType::win));
    EXPECT_TRUE(Rules().IsPointWidgetDefault(win));

    // The solo win has no box for awarding it always, while the coin keeps its box but has it
    // greyed out as a disabled group.
    EXPECT_FALSE(Page("Pages/Points/Lines/SoloWin/Always/Box").IsActiveSelf());
    EXPECT_TRUE(Page("Pages/Points/Lines/Coin/Always").Find<TabletDisableGroup>()->Disabled());
}

TEST_F(RuleBookTest, PlusAndMinusOfAPointMarkTheRulesAndASameValueDoesNot) {
    GameSettings& live = GameSettings::GetInstance();
    // Setting the value that is already there must leave no mark; otherwise a click on the current
    // band would turn a preset into the host's own rules.
    Rules().SetPointValue(PointBlockType::first, live.PointTypeValue(PointBlockType::first));
    EXPECT_FALSE(Rules().RulesDirty());
    // Written straight to the settings, which does not mark the book, so the check after plus
    // speaks for the plus alone.
    live.SetPointTypeValue(PointBlockType::first, live.maxPointValue);
    Rules().OnClickPlusPoint(PointBlockType::first);
    EXPECT_FALSE(Rules().RulesDirty()) << "already at the most";
    Rules().OnClickMinusPoint(PointBlockType::first);
    EXPECT_EQ(live.PointTypeValue(PointBlockType::first), live.maxPointValue - live.pointValueIncrement);
    EXPECT_TRUE(Rules().RulesDirty());
    // The book and the settings each keep a mark of their own, and a step of a point has to set
    // both.
    EXPECT_TRUE(live.HasDirtyRuleset());
}

TEST_F(RuleBookTest, APageResetPutsOnlyThatPageBackAndDoesNothingWhenItIsAsItWas) {
    GameSettings& live = GameSettings::GetInstance();
    // With the rules still at their defaults, the reset finds nothing to put back and must not
    // mark them as changed.
    Rules().OnClickResetGameRulesPage(nullptr);
    EXPECT_FALSE(Rules().RulesDirty());
    EXPECT_FALSE(live.HasDirtyRuleset());

    // A match rule and a modifier are both moved off their defaults, so that the reset of one page
    // can be seen to leave the other alone.
    live.SetMaxScore(500);
    Modifiers::GetInstance().GravityMode = 2;
    Rules().OnClickResetGameRulesPage(nullptr);
    EXPECT_EQ(live.MaxScore(), live.DefaultRuleset().MaxScore);
    EXPECT_EQ(Modifiers::GetInstance().GravityMode, 2) << "the modifiers are another page";
    // Going back to the defaults is itself a change of the rules, so a reset that alters something
    // marks them.
    EXPECT_TRUE(Rules().RulesDirty());
    Rules().OnClickResetModifiersPage();
    EXPECT_EQ(Modifiers::GetInstance().GravityMode, 0);
}

TEST_F(RuleBookTest, RotateRightGoesBackToTheLastPageAndBackLeavesIt) {
    // The return value says whether the input was used; with no page to go back to, the book
    // reports false.
    EXPECT_FALSE(Rules().OnRotateRight(nullptr)) << "no page visited yet";
    Rules().EnterSubdialog(Page("Pages/Modifiers"));
    RunSeconds(1);
    EXPECT_TRUE(Rules().OnPressBack(nullptr));
    RunSeconds(1);
    const auto& pages = *Page("Pages").Find<TabletSubdialogController>();
    EXPECT_TRUE(pages.IsOnMainSubdialog());
    // Back led to the main page but did not forget the page that was left, so rotating opens the
    // modifiers again.
    EXPECT_TRUE(Rules().OnRotateRight(nullptr));
    RunSeconds(1);
    EXPECT_EQ(pages.CurrentSubdialog(), &Page("Pages/Modifiers"));
}

TEST_F(RuleBookTest, EveryPresetNoticeHasItsText) {
    const GameSettings& live = GameSettings::GetInstance();
    for (int index : {0, 1}) {
        const GameRulePreset& preset = *live.GetRulesetByIndex(index);
        // The four lowest bits of parts are the four switches of the notice, so 0 to 15 covers
        // each combination, from none to all four. For example, 5 is binary 0101 and sets the
        // first and the third.
        for (int parts = 0; parts < 16; ++parts)
            Rules().ShowPresetLoadMessage(preset, parts & 1, parts & 2, parts & 4, parts & 8);
    }
    // A preset made here and not taken from the game's table, with a name but no description.
    GameRulePreset own;
    own.Name = "Ours";
    Rules().ShowPresetLoadMessage(own, true, true, true, true);
    // A missing term is an error line, which fails the test.
}

TEST_F(RuleBookTest, TheDescriptionShrinksPastEightyLettersAndAnEmptyOneSaysSo) {
    const Label& description = *Page("Pages/Main/Preset/Info/Description").Find<Label>();
    // 80 letters are the most that keep the full size of 50; the 81st makes the text shrink,
    // though not below 46.
    Rules().UpdateRulesetText("Ours", std::string(80, 'a'), false);
    EXPECT_EQ(description.FontSize(), 50);
    Rules().UpdateRulesetText("Ours", std::string(81, 'a'), false);
    EXPECT_LT(description.FontSize(), 50);
    EXPECT_GE(description.FontSize(), 46) << "no smaller than the tablet's smallest text";
    Rules().UpdateRulesetText("Ours", "", false);
    EXPECT_EQ(Shown(Page("Pages/Main/Preset/Info/Description")), "No description.");

    // A round with no piece to deal is refused with a word to the player.
    GameEventManager::SendEvent(SpecialUIEvent{SpecialUIEvent::SpecialUI::NOITEMSELECTED});
    RunFrames(2);
}

// The name waits for the main page to show before it flips, also when the rule book was away for the load.
TEST_F(RuleBookTest, APresetLoadedWhileTheBookIsAwayShowsItsNameWhenTheBookComesBack) {
    const TabletTextLabel& name = *Page("Pages/Main/Preset/Info/Name").Find<TabletTextLabel>();
    TabletRulesScreen& rules = Rules();
    TheTablet().GotoScreen(
        TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/HelpScreen")->Find<TabletScreen>().Get());
    RunSeconds(1);
    // An assertion that ends the test, because with the book still showing, the rest would not
    // test a load made while it is away.
    ASSERT_FALSE(rules.GetObject().IsActive());
    rules.LoadPreset(1, true, true, true, true);
    RunSeconds(1);
    TheTablet().GotoScreen(&rules);
    // Time for the screen to change and for the name to flip once the main page shows.
    RunSeconds(1.5);
    EXPECT_EQ(name.text(), GameSettings::GetInstance().GetRulesetByIndex(1)->GetNameString());
    // Full scale together with the new text shows that the flip ran to its end and did not leave
    // the panel squeezed.
    EXPECT_EQ(Page("Pages/Main/Preset/Info").LocalScale(), Vec3(1));
}

TEST_F(RuleBookTest, TheLengthTypeChoosesWhatPlusAndMinusChange) {
    GameSettings& live = GameSettings::GetInstance();
    Open(TabletRule::LengthLimit);
    Object& group = *Dialog().GetObject().FindChild("Panel/RoundsTime");
    // Without a limit there is no number to step, so the plus and minus buttons go away; choosing
    // time brings them back.
    group.Find<TabletToggleButtonGroup>()->SelectByValue(ToInt(GameLimitType::NONE), true);
    EXPECT_FALSE(Dialog().GetObject().FindChild("Panel/PlusMinus")->IsActiveSelf());
    group.Find<TabletToggleButtonGroup>()->SelectByValue(ToInt(GameLimitType::TIME), true);
    EXPECT_TRUE(Dialog().GetObject().FindChild("Panel/PlusMinus")->IsActiveSelf());
    Dialog().OnClickPlus();
    Dialog().OnAccept();
    // One accept writes both the chosen type and the stepped number. A step of time is 60 seconds.
    EXPECT_EQ(live.GameLimitType(), GameLimitType::TIME);
    EXPECT_EQ(live.MaxTime(), live.DefaultRuleset().MaxTime + 60);
}

// A choice is passed on as an index, so a row with too few buttons would leave entries out of
// reach, and one with too many would point beyond the table.
TEST_F(RuleBookTest, EachRowOfTheDialogHasAButtonForEveryEntryOfItsTable) {
    const Modifiers& mods = Modifiers::GetInstance();
    const Object& panel = *Dialog().GetObject().FindChild("Panel");
    // Inactive buttons count too, since the dialog is not opened in this test.
    const auto buttons = [&](const char* row) {
        return Count(panel.FindChild(row)->FindAllInChildren<TabletButton>(Inactive::Include));
    };
    for (const auto& [row, entries] : std::vector<std::pair<const char*, int>>{
             {"Gravity", Count(mods.GravityValues)},
             {"JumpSpeed", Count(mods.JumpSpeedValues)},
             {"SprintSpeed", Count(mods.SprintModifiers)},
             {"Speeds", Count(mods.GameSpeedValues)},
             {"MultiJump", Count(mods.MultiJumpValues)},
             {"ProjectilesExplode", Count(mods.ProjectileExplosionScales)},
             {"CharacterSize", Count(mods.CharacterScales)},
             {"PostDeath", Count(EnumValues<PostDeathBehaviors>())},
             {"MirrorLevel", Count(EnumValues<CameraFlipModes>())},
             {"Invisibility", Count(EnumValues<InvisibilityModes>())},
         })
        EXPECT_EQ(buttons(row), entries) << row;
    // One row serves four speeds, so their tables are as long as one another.
    for (const std::vector<float>* table :
         {&mods.PlatformMoveSpeedValues, &mods.RateOfFireValues, &mods.ProjectileSpeedValues})
        EXPECT_EQ(Count(*table), Count(mods.GameSpeedValues));
}

// A button of the dialog and the line that shows the choice afterwards call it by the same word, so that each button
// stands for the entry of the table that it sets.
TEST_F(RuleBookTest, EachChoiceOfTheDialogIsNamedAsItsLineNamesIt) {
    const Object& panel = *Dialog().GetObject().FindChild("Panel");
    struct Row {
        // buttons names the row in the dialog's panel and line the path of the rule's line under
        // Pages. The four speed rules share the row "Speeds" but have a line each.
        TabletRule rule;
        const char* buttons;
        const char* line;
    };
    for (const Row& row : std::vector<Row>{
             {TabletRule::DoublePartyBox, "DoublePartyBox", "Main/Rules/DoublePartyBox"},
             {TabletRule::PartyBoxMode, "PartyBoxMode", "Main/Rules/PartyBoxMode"},
             {TabletRule::ModifierGravity, "Gravity", "Modifiers/Window/List/Gravity"},
             {TabletRule::ModifierJumpSpeed, "JumpSpeed", "Modifiers/Window/List/JumpSpeed"},
             {TabletRule::ModifierSprintSpeed, "SprintSpeed", "Modifiers/Window/List/SprintSpeed"},
             {TabletRule::ModifierGameSpeed, "Speeds", "Modifiers/Window/List/GameSpeed"},
             {TabletRule::ModifierPlatformSpeed, "Speeds", "Modifiers/Window/List/PlatformSpeed"},
             {TabletRule::ModifierRateOfFire, "Speeds", "Modifiers/Window/List/RateOfFire"},
             {TabletRule::ModifierProjectileSpeed, "Speeds", "Modifiers/Window/List/ProjectileSpeed"},
             {TabletRule::ModifierMultiJump, "MultiJump", "Modifiers/Window/List/MultiJump"},
             {TabletRule::ModifierProjectilesExplode, "ProjectilesExplode", "Modifiers/Window/List/ProjectilesExplode"},
             {TabletRule::ModifierCharacterSize, "CharacterSize", "Modifiers/Window/List/CharacterSize"},
             {TabletRule::ModifierPostDeathBehaviorMode, "PostDeath", "Modifiers/Window/List/PostDeath"},
             {TabletRule::ModifierMirrorLevel, "MirrorLevel", "Modifiers/Window/List/MirrorLevel"},
             {TabletRule::ModifierInvisibility, "Invisibility", "Modifiers/Window/List/Invisibility"},
         }) {
        // The buttons come in the order of the row's children, and their position in this list is
        // used as the choice, so reordering them in the layout would break the match.
        const std::vector<Ref<TabletButton>> buttons =
            panel.FindChild(row.buttons)->FindAllInChildren<TabletButton>(Inactive::Include);
        for (int choice = 0; choice < Count(buttons); ++choice) {
            // The two biggest animal sizes share one name on the line.
            if (row.rule == TabletRule::ModifierCharacterSize && choice == 5) continue;
            // The dialog is opened anew for each choice, because making a choice closes it.
            Open(row.rule);
            Dialog().OnSelectChoice(choice);
            RunSeconds(0.5);
            EXPECT_EQ(Shown(Page(std::string("Pages/") + row.line + "/Value")),
                      buttons[choice]->GetObject().FindInChildren<TabletTextLabel>(Inactive::Include)->text())
                << EnumName(row.rule) << " " << choice;
        }
    }
}

// Being named a modifier does not decide the answer: ModifierForceLobbyModifiers is no change of
// the rules. PointValue is false as well, although stepping a point marks the rules, so the
// handlers of the points cannot rely on this function for their mark.
TEST_F(RuleBookTest, OnlyMatchRulesCountAsAChangeOfTheRules) {
    for (const auto& [rule, changes] : std::vector<std::pair<TabletRule, bool>>{
             {TabletRule::None, false},
             {TabletRule::PointsToWin, true},
             {TabletRule::PiecesPerRound, true},
             {TabletRule::PointValue, false},
             {TabletRule::GameMode, false},
             {TabletRule::RespawnMode, true},
             {TabletRule::PartyBoxMode, true},
             {TabletRule::CrossPlatformToggle, false},
             {TabletRule::CompetitiveRandomizer, true},
             {TabletRule::ModifierGravity, true},
             {TabletRule::ModifierForceLobbyModifiers, false},
             {TabletRule::ModifierFrictionless, true},
         })
        EXPECT_EQ(TabletRuleUtility::IsRuleModifierChange(rule), changes) << EnumName(rule);
}

}  // namespace
}  // namespace brambleton
