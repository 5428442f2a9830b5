/*
 * Checks menu widgets by spawning them from short XML scenes and reading back the labels, colours,
 * scales and positions that they produce. Widgets that follow something over time need frames to
 * run between a change and its check, while click handlers and event handlers are checked right
 * after the call. The game mode, the character size and the zoom camera are shared by the whole
 * process, so a test that depends on one of them sets it itself.
 */
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/scene_scripts/layout_scalers.h"
#include "game/menus/scene_scripts/scene_scripts.h"
#include "game/menus/widgets/free_play_buttons.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/menus/widgets/scrolly_hover_text.h"
#include "game/menus/widgets/text_widgets.h"
#include "game/stage/camera/zoom_camera.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using UserInfo = HighscoreDisplayEntry::UserInfo;

class WidgetsTest : public Playtest {
protected:
    /// The texts in a row's name box, tags and the words between them alike.
    static std::vector<std::string> Names(const Object& row) {
        std::vector<std::string> texts;
        for (const Ref<Object>& child : row.FindChild("Names")->Children()) {
            // Filling a row again can leave the children of the last filling in the list until
            // their destruction is carried out. Without this check the old names would be read
            // along with the new ones.
            if (!child->IsBeingDestroyed()) texts.push_back(child->FindInChildren<Label>()->Text());
        }
        return texts;
    }
};

TEST_F(WidgetsTest, TimesAreMinutesSecondsAndHundredthsRoundedToEven) {
    // Halves go to the even hundredth: 1.125 s is 112.5 hundredths and gives 112, while 0.015 s is
    // 1.5 and gives 2. Rounding carries over, so 59.999 s shows a full minute, and the minutes may
    // take more than two digits. A time of exactly 0 reads as no time at all, unlike 0.005.
    const std::pair<float, const char*> cases[] = {
        {0, "--:--.--"},       {0.005f, "00:00.00"}, {0.015f, "00:00.02"},  {61.5f, "01:01.50"},
        {83.456f, "01:23.46"}, {1.125f, "00:01.12"}, {59.999f, "01:00.00"}, {6000, "100:00.00"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(HighscoreDisplayEntry::GetTimeString(time), text) << time;
}

TEST_F(WidgetsTest, ABestTimeNamesEachPlayerOnceWithHowOften) {
    const Ref<Object> board = Spawn(R"(<object name="Board" scale="0.01"><Canvas/><UiRect size="1000 200"/></object>)");
    const Ref<HighscoreDisplayEntry> row =
        Template<HighscoreDisplayEntry>("menus/widgets/highscore_row").Instantiate({.parent = board.Get()});
    const UserInfo mo{.username = "Mo", .GSID = "1", .platform = SocialPlatform::Android};
    const UserInfo ida{.username = "Ida", .GSID = "2"};
    // Mo stands first and last in the list, so repeats are counted even when they are not
    // neighbours, and the name keeps the place of its first mention. The count and the comma share
    // one label between the two names.
    row->Initialize(1, "01:02.03", Color::Parse("#3b2a43"), std::vector{mo, ida, mo}, false);
    EXPECT_EQ(Names(row->GetObject()), (std::vector<std::string>{"Mo", " (2), ", "Ida"}));
    EXPECT_TRUE(row->HasUsersFromPlatform());
    EXPECT_EQ(row->GetObject().FindChild("Rank")->Find<Label>()->Text(), "1.");
    Spawn(
        R"(<object name="Eye" position="0 0 -10"><Camera orthographic="true" halfHeight="2.6" background="#a8dcf0"/></object>)");
    Screenshot("best_times_row");

    // A rank of 0 and an empty time switch off their objects instead of leaving blank text. With a
    // single name left, the count is not followed by a comma.
    row->Initialize(0, "", Color::White, std::vector{mo, mo, mo}, false);
    EXPECT_EQ(Names(row->GetObject()), (std::vector<std::string>{"Mo", " (3)"}));
    EXPECT_FALSE(row->GetObject().FindChild("Rank")->IsActive());
    EXPECT_FALSE(row->GetObject().FindChild("Time")->IsActive());
    RunFrames(4);
    EXPECT_TRUE(row->Find<BoxCollider>()->IsEnabled()) << "a player of this platform can be clicked";

    const UserInfo nobody{
        .username = "Secret", .GSID = "3", .platform = SocialPlatform::Android, .shouldBeAnonymous = true};
    // This user has Mo's platform, so the platform cannot be what keeps the row from being
    // clicked: the anonymous flag has to do it.
    row->Initialize(2, "00:10.00", Color::White, std::vector{nobody}, false);
    RunFrames(4);
    EXPECT_FALSE(row->Find<BoxCollider>()->IsEnabled());
    row->Initialize(3, "--:--.--", Color::White, std::nullopt, false);
    EXPECT_EQ(Names(row->GetObject()), (std::vector<std::string>{"---"}));
    // The expected line has to be declared before the click that logs it. The row above was filled
    // without a list of users, so there is nobody whose profile a click could open.
    const ExpectedLog nobodyToAsk("HighScoreDisplayEntry.OnClick -> users is null");
    row->OnClick();
}

TEST_F(WidgetsTest, ATogglePressedTwiceChoosesNothing) {
    const Ref<Object> group = Spawn(R"(
        <object name="Group"><GetCodeToggleGroup toggleButtons="A, B" selectedColor="#ffc93c" unselectedColor="#ffffff"/>
          <object name="A"><UiImage/><GetCodeToggleButton toggleGroup=".." toggleValue="4" bgImage="."/></object>
          <object name="B"><UiImage/><GetCodeToggleButton toggleGroup=".." toggleValue="7" bgImage="."/></object>
        </object>)");
    GetCodeToggleGroup& toggles = *group->Find<GetCodeToggleGroup>();
    GetCodeToggleButton& b = *group->FindChild("B")->Find<GetCodeToggleButton>();
    toggles.OnClickToggleButton(b);
    EXPECT_EQ(toggles.GetCurrentValue(), 7);
    EXPECT_EQ(b.Find<UiImage>()->color, Color::Parse("#ffc93c"));
    toggles.OnClickToggleButton(b);
    // A value of -1 stands for no choice. The colour is checked as well, since the button has to
    // lose its highlight together with the value.
    EXPECT_EQ(toggles.GetCurrentValue(), -1);
    EXPECT_EQ(b.Find<UiImage>()->color, Color::White);
    // The index counts along toggleButtons, so 0 means A, and the value that comes back is A's
    // toggleValue of 4 and not the index.
    toggles.SelectButtonByIndex(0, false);
    EXPECT_EQ(toggles.GetCurrentValue(), 4);
}

TEST_F(WidgetsTest, TheGamepadCarouselSkipsOtherPlatformsAndFreePlayThingsHideElsewhere) {
    const Ref<Object> viewer = Spawn(R"(
        <object name="Pads"><GamepadViewer gamepadHolders="X, A, B, C"/>
          <object name="X"><AllowedOnPlatform allowedPlatform="XBOX"/></object>
          <object name="A"><AllowedOnPlatform allowedPlatform="ANDROID|WINDOWS"/></object>
          <object name="B"/>
          <object name="C"><AllowedOnPlatform allowedPlatform="ALL"/></object>
        </object>)");
    RunFrames();
    GamepadViewer& pads = *viewer->Find<GamepadViewer>();
    // Joins the names of all active holders, so a result of one letter also proves that the other
    // holders are hidden.
    const auto shown = [&] {
        std::string names;
        for (const Ref<Object>& holder : viewer->Children()) names += holder->IsActive() ? holder->Name() : "";
        return names;
    };
    EXPECT_EQ(shown(), "A");
    // Two steps from A pass B, which names no platform and so counts as allowed, and reach C. The
    // next step wraps round past X, whose platform is not this one, to A, and the step back skips
    // X in the same way.
    pads.ShowNext();
    pads.ShowNext();
    EXPECT_EQ(shown(), "C");
    pads.ShowNext();
    EXPECT_EQ(shown(), "A");
    pads.ShowPrevious();
    EXPECT_EQ(shown(), "C");

    // The mode is set before each hint is spawned and no frames are run before the check, so the
    // tip has to be hidden or left alone as the hint comes to life.
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    const Ref<Object> party =
        Spawn(R"(<object name="Hint"><HideOutsideFreeplay objectsToHide="Tip"/><object name="Tip"/></object>)");
    EXPECT_FALSE(party->FindChild("Tip")->IsActive());
    GameSettings::GetInstance().SetGameMode(GameMode::FREEPLAY);
    const Ref<Object> free =
        Spawn(R"(<object name="Hint"><HideOutsideFreeplay objectsToHide="Tip"/><object name="Tip"/></object>)");
    EXPECT_TRUE(free->FindChild("Tip")->IsActive());
}

TEST_F(WidgetsTest, ScalersFollowTheScreenAndTheCharacters) {
    const Ref<Object> scaled = Spawn(R"(<object name="Scaled"><AspectRatioScaler/></object>)");
    const AspectRatioScaler& scaler = *scaled->Find<AspectRatioScaler>();
    // The scale follows a straight line through 0.75 at 5:4 and 1 at 16:9, and wider screens stay
    // at 1. The line goes on below 5:4: at 1:1 it gives 0.75 - 0.25 * 0.25 / 0.5278, about 0.632.
    EXPECT_NEAR(scaler.ScaleFor(16.0f / 9), 1, 1e-5);
    EXPECT_NEAR(scaler.ScaleFor(1.25f), 0.75, 1e-5);
    EXPECT_NEAR(scaler.ScaleFor(21.0f / 9), 1, 1e-5);
    EXPECT_NEAR(scaler.ScaleFor(1), 0.632, 0.001);

    Modifiers& mods = Modifiers::GetInstance();
    mods.SetModsApplied(true);
    mods.CharacterSizeMode = 1;  // The smallest.
    const Ref<Object> feet = Spawn(R"(
        <object name="Small" scale="0.2"><object name="Feet" scale="-1 1">
          <BoxCollider size="0.5 0.12" trigger="true"/><RescaleFeetPhysicsSensor boxCollider="." minYSize="0.12"/>
          <PreserveRelativeScale/>
        </object></object>)");
    const BoxCollider& sensor = *feet->FindChild("Feet")->Find<BoxCollider>();
    RunFrames();
    const float shrunk = sensor.Size().y;
    // The expected height is the minimum divided by the parent's scale, plus a margin of 0.001:
    // 0.12 / 0.2 + 0.001 = 0.601.
    EXPECT_NEAR(shrunk, 0.12f / 0.2f + 0.001f, 1e-4);
    RunFrames(3);
    EXPECT_EQ(sensor.Size().y, shrunk) << "it settles and does not flip";
    // The x scale starts at -1, so growth takes it further below -1. A result above 1 would mean
    // that the mirroring was lost.
    EXPECT_LT(feet->FindChild("Feet")->LocalScale().x, -1) << "mirrored and grown back to size";

    mods.CharacterSizeMode = 0;
    RunFrames();
    // The authored size has to come back exactly, so these compare without a tolerance.
    EXPECT_EQ(sensor.Size().y, 0.12f);
    EXPECT_EQ(sensor.Size().x, 0.5f);
}

TEST_F(WidgetsTest, ContentShrinksIntoItsHolderButNeverGrows) {
    const Ref<Object> holder = Spawn(R"(
        <object name="Holder" scale="0.01"><Canvas/><UiRect size="300 100"/><ContentScaler contentRect="Row"/>
          <object name="Row"><UiRect size="600 100"/></object></object>)");
    Object& row = *holder->FindChild("Row");
    RunFrames();
    // The holder is 300 wide and the row 600, so the factor is 300 / 600 = 0.5, applied to all
    // three axes.
    EXPECT_EQ(row.LocalScale(), Vec3(0.5f));
    row.Find<UiRect>()->SetWidth(750.4f);
    RunFrames();
    EXPECT_NEAR(row.LocalScale().x, 300 / 750.4f, 1e-6) << "a new width scales again";
    // Here 300 / 120 would give 2.5, but the factor stops at 1. The row was shrunk to about 0.4
    // just before, so this also shows that it gets its full size back.
    row.Find<UiRect>()->SetWidth(120);
    RunFrames();
    EXPECT_EQ(row.LocalScale(), Vec3(1)) << "a narrow row keeps its size";
}

TEST_F(WidgetsTest, FollowersTakeTheirLeadersPlaceAndKeepTheirOwnDepth) {
    const Ref<Object> leader = Spawn(R"(
        <object name="Leader" position="3 4 5"><object name="Shadow" position="1 1 1"><FixedDepthFollow Depth="-2"/>
        </object></object>)");
    const Ref<Object> alone =
        Spawn(R"(<object name="Alone" position="6 7 8"><FixedDepthFollow Depth="1.5"/></object>)");
    RunFrames();
    // The shadow's own offset of 1 1 1 is gone after a frame: x and y are those of the parent, and
    // z is Depth as a world position, not added to the parent's 5.
    EXPECT_EQ(leader->FindChild("Shadow")->Position(), Vec3(3, 4, -2));
    EXPECT_EQ(alone->Position(), Vec3(6, 7, 1.5f)) << "without a parent it keeps its own x and y";
    leader->SetPosition(Vec3(-1, 2, 5));
    RunFrames();
    EXPECT_EQ(leader->FindChild("Shadow")->Position(), Vec3(-1, 2, -2));

    const Ref<Object> ear = Spawn(R"(<object name="Ear" position="9 9 9"><RegisterListeners/></object>)");
    const Ref<Object> main = Spawn(R"(<object name="Main" position="2 3 -10"><Camera main="true"/></object>)");
    RunFrames();
    // The listener takes x and y from the camera but stays at z 0 rather than at the camera's -10.
    EXPECT_EQ(ear->Position(), Vec3(2, 3, 0)) << "it hears from the main camera";
    const Ref<Object> zoom = Spawn(R"(<object name="Zoom" position="-4 1 -20"><Camera/></object>)");
    ZoomCamera::CurrentZoomCamera = zoom->Find<Camera>();
    RunFrames();
    EXPECT_EQ(ear->Position(), Vec3(-4, 1, 0)) << "and from the game camera while there is one";
    // This static reference outlives the test, so it is emptied before the scene that holds its
    // camera is unloaded.
    ZoomCamera::CurrentZoomCamera = {};
    ASSERT_TRUE(Scene::LoadNow("test/census"));
    // A Ref tests false once its object is destroyed. That the plain camera below is gone shows
    // that the load did clear the scene, so the listener survived by its own doing.
    EXPECT_TRUE(ear) << "it stays across scenes";
    EXPECT_FALSE(main);
}

TEST_F(WidgetsTest, ASpinStopsBehindTheScoreboardAndALevelResetTurnsItBack) {
    const Ref<Object> spinner = Spawn(R"(<object name="Fan"><SpinObject Speed="1.5" Clockwise="true"/></object>)");
    RunSeconds(1);
    // A Speed of 1.5 makes 90 degrees in a second, which is 1.5 degrees for each sixtieth of a
    // second. Clockwise is the negative direction about z.
    EXPECT_NEAR(spinner->LocalRotation().z, FromAngle(-90).z, 0.02);
    GameEventManager::SendEvent(ScoreboardEvent{.Showing = true});
    const Quat held = spinner->LocalRotation();
    RunSeconds(1);
    EXPECT_EQ(spinner->LocalRotation(), held);
    GameEventManager::SendEvent(LevelResetEvent{});
    // No frame runs after the event, so the handler itself has to turn the object back.
    EXPECT_EQ(spinner->LocalRotation(), NoRotation);
}

TEST_F(WidgetsTest, ListsScrollByStepsWithinTheirLength) {
    const Ref<Object> list = Spawn(R"(
        <object name="List" scale="0.01"><Canvas/><UiRect size="400 300"/>
          <ScrollArrowController scrollContents="Box/Contents" scrollContainer="Box"/>
          <object name="Box"><UiRect size="400 300"/>
            <object name="Contents"><UiRect anchor="FillTop" size="0 450"/></object>
          </object>
        </object>)");
    ScrollArrowController& scroll = *list->Find<ScrollArrowController>();
    RunFrames();
    // The contents are 450 high in a box of 300, so the offset runs from 0 to 450 - 300 = 150.
    // Minus moves towards the end and Plus towards the start, and the second click each way checks
    // that the offset stays within those limits.
    scroll.OnClickScrollbarMinus();
    scroll.OnClickScrollbarMinus();
    EXPECT_EQ(scroll.Offset(), 150) << "as far as the end";
    scroll.OnClickScrollbarPlus();
    scroll.OnClickScrollbarPlus();
    EXPECT_EQ(scroll.Offset(), 0);
}

TEST_F(WidgetsTest, AMessageThatFitsStaysAndOneThatDoesNotPassesOnce) {
    const Ref<Object> sign = Spawn(R"(
        <object name="Sign" scale="0.01"><Canvas/><UiRect size="300 60"/>
          <ScrollyHoverText scrollableText="Box/Text" box="Box" scrollSpeed="600"/>
          <object name="Box"><UiRect size="300 60"/><RectMask/>
            <object name="Text"><UiRect size="0 60" fit="Width"/><Label size="40" wrap="false"/></object>
          </object>
        </object>)");
    ScrollyHoverText& text = *sign->Find<ScrollyHoverText>();
    const Label& label = *sign->FindChild("Box/Text")->Find<Label>();
    RunFrames();
    text.ScrollMessageOnce("Hi");
    // The pause gives a message that scrolled by mistake the time to pass and be cleared.
    RunSeconds(2);
    EXPECT_EQ(label.Text(), "Hi");
    text.ScrollMessageOnce("A message far too long for this little box");
    RunFrames(2);
    EXPECT_TRUE(text.Scrolling());
    // A message that has passed leaves the label empty, which serves here as the sign that the
    // scroll is over.
    ASSERT_TRUE(WaitUntil([&] { return label.Text().empty(); }, 5));
    EXPECT_FALSE(text.Scrolling());
}

TEST_F(WidgetsTest, FontSizesFollowTheLanguage) {
    const Ref<Object> text = Spawn(R"(<object name="Text"><Label size="30"/>
        <LocalizationFontSizeSwitcher _keys="English, German, French, Polish, Czech" _values="30, 26, 28, 30"/>
        </object>)");
    LocalizationFontSizeSwitcher& sizes = *text->Find<LocalizationFontSizeSwitcher>();
    // Keys and values are paired by their place in the lists. The fifth key, Czech, finds no value
    // and is left out, so asking for it below gives -1, the answer for an unknown language.
    EXPECT_EQ(sizes.Sizes().size(), 4u) << "five keys and four values";
    EXPECT_EQ(sizes.GetFontSizeForLanguage("German"), 26);
    EXPECT_EQ(sizes.GetFontSizeForLanguage("Czech"), -1);
    // SetDict keeps what differs from the default. Without an English entry the default is the
    // label's own 30, so German at 30 is dropped and Greek at 24 stays. The attributes above are
    // not thinned out like this, since Polish at 30 is among their four.
    sizes.SetDict({{"German", 30}, {"Greek", 24}});
    EXPECT_EQ(sizes.defaultFontSize, 30) << "the text's own size, with no English";
    EXPECT_EQ(sizes.Sizes(), (std::map<std::string, int>{{"Greek", 24}}));
}

}  // namespace
}  // namespace brambleton
