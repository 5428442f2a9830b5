// Pictures of the options and statistics screens, each page at both window sizes.

#include "engine/render/camera.h"
#include "game/tablet/options/options_fixture.h"
#include "game/tablet/options/tablet_book_page_link.h"
#include "game/tablet/screens/tablet_twitch_options_screen.h"

namespace brambleton {
namespace {

TEST_F(OptionsTest, EveryPageOfTheOptionsAndStatisticsCanBeSeen) {
    GoTo(Options());
    ScreenshotAtBothSizes("options_main");
    // EnterPage only ever slides forward from the main page, so each round goes back and gives
    // that slide 0.6 s to end before the next page is entered. Without the wait, the next picture
    // could catch two pages in motion.
    for (const char* page : {"Keyboard", "Graphics", "Online", "Language"}) {
        EnterPage("OptionsScreen", page);
        ScreenshotAtBothSizes(std::string("options_") + page);
        Options().OnPressBack(nullptr);
        RunSeconds(0.6);
    }
    Options().OpenModalOverlay(TabletRule::OptionResolution);
    RunSeconds(0.5);
    ScreenshotAtBothSizes("options_dialog_resolution");
    Dialog().OnCancel();
    RunSeconds(0.5);

    GoTo(Stats());
    ScreenshotAtBothSizes("stats_main");
    for (const char* page : {"Animals", "Levels", "Items", "Reset"}) {
        EnterPage("StatsScreen", page);
        ScreenshotAtBothSizes(std::string("stats_") + page);
        Stats().OnPressBack(nullptr);
        RunSeconds(0.6);
    }
}

TEST_F(OptionsTest, TheTabletsCreditsButtonTurnsTheBookToItsCreditsPage) {
    // The book counts its tablet screens below 0 and its paper pages from 0, so the sign of
    // currentPage alone tells whether the link has left the tablet.
    ASSERT_LT(book->currentPage, 0) << "the tablet is a screen of the book";
    Object& credits = *TheTablet().GetObject().FindChild("Glass/Content/Sidebar/Panel/Pages/MainMenuHome/Credits");
    credits.Find<TabletBookPageLink>()->Open(nullptr);
    RunSeconds(2);
    EXPECT_GE(book->currentPage, 0);
    Screenshot("tablet_credits_page");
}

TEST_F(OptionsTest, TheOptionsStreamingButtonLeadsToTheStreamsSettings) {
    GoTo(Options());
    Object& button = Screen("OptionsScreen", "Pages/Main/PageButtons/Streaming");
    EXPECT_EQ(button.FindChild("Label")->Find<TabletTextLabel>()->text(), "Streaming");
    // The click goes to the point where the button is drawn instead of to its handler, so the test
    // also fails if something covers the button. The cursor rests there for four frames first, so
    // that the button is already pointed at when it is pressed.
    const Vec2 point = ScreenPoint(button.Position());
    MoveMouse(point);
    RunFrames(4);
    Click(point);
    RunSeconds(1);
    Object& streaming = Screen("TwitchOptionsScreen");
    ASSERT_TRUE(streaming.Find<TabletTwitchOptionsScreen>());
    EXPECT_EQ(TheTablet().CurrentScreen(),
              static_cast<TabletScreen*>(streaming.Find<TabletTwitchOptionsScreen>().Get()));
    ScreenshotAtBothSizes("options_to_streaming");
}

}  // namespace
}  // namespace brambleton
