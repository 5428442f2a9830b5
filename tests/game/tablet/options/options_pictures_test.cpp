// Pictures of the options and statistics screens, each page at both window sizes.

#include "game/tablet/options/options_fixture.h"
#include "game/tablet/options/tablet_book_page_link.h"

namespace brambleton {
namespace {

TEST_F(OptionsTest, EveryPageOfTheOptionsAndStatisticsCanBeSeen) {
    GoTo(Options());
    ScreenshotAtBothSizes("options_main");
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
    ASSERT_LT(book->currentPage, 0) << "the tablet is a screen of the book";
    Object& credits = *TheTablet().GetObject().FindChild("Glass/Content/Sidebar/Panel/Pages/MainMenuHome/Credits");
    credits.Find<TabletBookPageLink>()->Open(nullptr);
    RunSeconds(2);
    EXPECT_GE(book->currentPage, 0);
    Screenshot("tablet_credits_page");
}

}  // namespace
}  // namespace brambleton
