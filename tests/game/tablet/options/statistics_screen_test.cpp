// The statistics screen's own behaviour: how it writes its figures, and how back, rotating and the wheel move
// through its pages.

#include <algorithm>
#include <string>

#include "engine/assets/localization.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/options/options_fixture.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"

namespace brambleton {
namespace {

class StatisticsScreenTest : public OptionsTest {
protected:
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }
    std::string Figure(const std::string& name) const {
        return Shown("StatsScreen", "Pages/Main/Figures/" + name + "/Value");
    }
    bool OnPage(const std::string& page) const { return Screen("StatsScreen", "Pages/" + page).IsActive(); }
};

TEST_F(StatisticsScreenTest, SharesAndDistanceAreWrittenAsThePlayersLanguageWritesNumbers) {
    // One party game out of three is a share of 33.3 %, which needs rounding, and 1234.5 is padded
    // to two decimals without a separator for the thousands. Together they show the decimal sign,
    // the place of the percent sign and the space before it.
    Save().GetStat(Stats::GamesPlayed).count = 3;
    Save().GetStat(Stats::PartyModeGamesPlayed).count = 1;
    Save().GetStat(Stats::DistanceRun).value = 1234.5f;
    struct Case {
        const char* language;
        std::string share;
        std::string distance;
    };
    const Case cases[] = {
        {"English", "33.3%", "1234.50"},
        {"German", "33,3\u00a0%", "1234,50"},
        {"Turkish", "%33,3", "1234,50"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.language);
        Localization::SetCurrentLanguage(test.language);
        // If the language could not be set, the figures would be compared in the one before it, so
        // the case stops here.
        ASSERT_EQ(Localization::CurrentLanguage(), test.language);
        Stats().UpdateStats();
        EXPECT_EQ(Figure("PartyModePercent"), test.share);
        EXPECT_EQ(Figure("DistanceRun"), test.distance);
    }
    GoTo(Stats());
    ScreenshotAtBothSizes("stats_turkish_figures");
    Localization::SetCurrentLanguage("English");
    // With no games there is nothing to divide by, and the share is written as a bare "0%". A real
    // share of nothing keeps its decimal, as in "0.0%".
    Save().GetStat(Stats::GamesPlayed).count = 0;
    Stats().UpdateStats();
    EXPECT_EQ(Figure("PartyModePercent"), "0%") << "no games, no share";
}

TEST_F(StatisticsScreenTest, BackReturnsToTheFrontPageRotatingReturnsToTheLastPageAndTheWheelScrollsItsList) {
    GoTo(Stats());
    // The return value tells whether the screen used the press. False leaves it to the tablet.
    EXPECT_FALSE(Stats().OnRotateRight(nullptr)) << "no page entered yet";
    Stats().OnClickItemStats(nullptr);
    RunSeconds(0.6);
    ASSERT_TRUE(OnPage("Items"));

    // The wheel turns the cursor, which this page takes as scrolling, the other way round in a mirrored level.
    const TabletSimpleScroll& scroll = *Screen("StatsScreen", "Pages/Items/Window").Find<TabletSimpleScroll>();
    ASSERT_GT(scroll.MaxPosition(), 0) << "the counters are more than a page";
    TurnWheel(-1);
    RunSeconds(0.5);
    // One notch moves the target by 300, but no further than the end of the list: with a
    // MaxPosition of 250 it would stop at 250.
    EXPECT_FLOAT_EQ(scroll.TargetPosition(), std::min(300.0f, scroll.MaxPosition()));
    EXPECT_TRUE(OnPage("Items")) << "the wheel turns no page";
    // The flip counts only while the modifiers are applied, so both are set. The same turn of -1
    // then takes the list back up, and ends at 0 exactly.
    Modifiers::GetInstance().CameraFlipMode = ToInt(CameraFlipModes::FlipX);
    Modifiers::GetInstance().SetModsApplied(true);
    TurnWheel(-1);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(scroll.TargetPosition(), 0);
    // Modifiers is a single shared object, so the flip is taken back here before it can mirror
    // anything that follows.
    Modifiers::GetInstance().CameraFlipMode = 0;
    Modifiers::GetInstance().SetModsApplied(false);

    EXPECT_TRUE(Stats().OnPressBack(nullptr));
    RunSeconds(0.6);
    EXPECT_TRUE(OnPage("Main"));
    EXPECT_TRUE(Stats().OnRotateRight(nullptr));
    RunSeconds(0.6);
    EXPECT_TRUE(OnPage("Items")) << "rotating leads back to the page seen last";
    Stats().OnPressBack(nullptr);
    RunSeconds(0.6);
    EXPECT_FALSE(Stats().OnPressBack(nullptr)) << "on the front page the tablet takes back";
}

}  // namespace
}  // namespace brambleton
