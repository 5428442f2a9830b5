// Pictures of the options and statistics screens, each page at both window sizes.

#include "game/tablet/options/options_fixture.h"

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

}  // namespace
}  // namespace brambleton
