// The statistics screen after a match of ten party rounds: it shows what the save counted, and its reset clears it.

#include <fmt/format.h>

#include "engine/assets/template.h"
#include "engine/audio/sound_system.h"
#include "game/core/state/game_state.h"
#include "game/input/controller_monitor.h"
#include "game/match/versus/versus_control.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/stats/tablet_stats_screen.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/party_rounds.h"

namespace brambleton {
namespace {

class StatisticsAfterAMatch : public PartyRounds {
protected:
    StatisticsAfterAMatch() : PartyRounds(1, LinkQuality::Perfect, 3) {}

    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }
    // Takes the screen as an argument because the test makes one of its own from the template
    // instead of using one on a tablet.
    static std::string Shown(const Object& screen, const std::string& path) {
        return screen.FindChild(path)->Find<TabletTextLabel>()->text();
    }
};

TEST_F(StatisticsAfterAMatch, TheScreenShowsWhatTenRoundsCountedAndTheResetClearsItAfterAWarning) {
    Gather();
    // The pad is the main user's, whose save counts the match.
    ControllerMonitor::Instance().SetMainMenuController(GameState::GetInstance().Controllers.back().Get());
    // The save is made for whoever is the main user at this moment, so the pad has to be assigned
    // first. Gather comes before both, since it brings in the player whose pad is taken from the
    // back of Controllers.
    StatTracker::Instance().CreateSaveFileDataForMainUser();
    rules.SetGameLimitType(GameLimitType::ROUNDS);
    rules.SetMaxRounds(10);
    Launch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    // The save keeps its counts for characters in arrays indexed by animal, so this picks the
    // entries to compare after the match.
    const Animals animal = CharacterOf(Self()).CharacterSprite;

    int goals = 0;
    int deaths = 0;
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        TakeFromTheBox();
        // A fatal check inside a helper returns only from that helper, so the test has to ask for
        // itself whether to stop.
        if (HasFatalFailure()) return;
        PlaceWhereItFits();
        // Rounds 3, 6 and 9 are run without heading for the goal and the other seven with it, so
        // that the match has both goals and deaths to count.
        const bool toTheGoal = round % 3 != 0;
        Run(toTheGoal);
        if (HasFatalFailure()) return;
        const Character& character = CharacterOf(Self());
        // Counts what became of the character and not what was planned, since a run to the goal
        // can still fail. Dying counts as a death too, because the character may not have finished
        // dying when it is read.
        goals += character.Success() ? 1 : 0;
        deaths += character.Dead() || character.Dying() ? 1 : 0;
        // After the tenth round the match ends, so no further PLACE phase comes to wait for.
        if (round < 10) {
            ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60)) << "no next round";
        }
    }
    // The match counts as played only once it has ended, so waiting for this figure keeps the
    // checks below from reading the save too early.
    ASSERT_TRUE(WaitUntil([] { return Save().GetStat(Stats::GamesPlayed).count == 1; }, 60)) << "the match ended";
    const SaveFileData& save = Save();
    EXPECT_EQ(save.GetStat(Stats::TotalRounds).count, 10);
    EXPECT_EQ(save.GetStat(Stats::PartyModeGamesPlayed).count, 1);
    EXPECT_EQ(save.GetStat(Stats::CharacterSuccess).values.at(ToInt(animal)), goals);
    EXPECT_EQ(save.GetStat(Stats::CharacterDeaths).values.at(ToInt(animal)), deaths);
    EXPECT_GE(save.GetStat(Stats::PiecesPlaced).count, 1);

    // The screen is built straight from its template and belongs to no tablet, so the test calls
    // UpdateStats itself to fill it.
    const Ref<Object> screen = Instantiate(Templates::Get("tablet/stats/stats"));
    TabletStatsScreen& stats = *screen->Find<TabletStatsScreen>();
    stats.UpdateStats();
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/TotalRounds/Value"), "10");
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/TotalPlays/Value"), "1");
    // The one game played was a party game, so party has 1 of 1 and creative 0 of 1. The latter
    // reads "0.0%", unlike the "0%" after the reset, when there are no games at all.
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/PartyModePercent/Value"), "100.0%");
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/CreativeModePercent/Value"), "0.0%");
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/TotalGoals/Value"), std::to_string(goals));
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/TotalDeaths/Value"),
              std::to_string(save.GetStat(Stats::TotalDeaths).count));
    EXPECT_EQ(Shown(*screen, "Pages/Items/Window/List/PiecesPlaced/Value"),
              std::to_string(save.GetStat(Stats::PiecesPlaced).count));
    const std::string row = "Pages/Animals/Window/List/" + EnumName(animal);
    EXPECT_EQ(screen->FindChild(row)->IsActiveSelf(), save.CheckStatBoolArray(Stats::CharactersUnlocked, ToInt(animal)))
        << "a locked animal's row is filled but not shown";
    // In an animal's row A holds the wins, B the goals and C the deaths.
    EXPECT_EQ(Shown(*screen, row + "/A"), std::to_string(save.GetStat(Stats::CharacterWins).values.at(ToInt(animal))));
    EXPECT_EQ(Shown(*screen, row + "/B"), std::to_string(goals));
    EXPECT_EQ(Shown(*screen, row + "/C"), std::to_string(deaths));

    // The level counts one game of ten rounds, and the time that the match took.
    const int level = ToInt(GameState::GetInstance().SelectedLevel);
    EXPECT_EQ(save.GetStat(Stats::LevelsPlayed).values.at(level), 1);
    EXPECT_EQ(save.GetStat(Stats::TotalLevelRounds).values.at(level), 10);
    const float levelTime = save.GetStat(Stats::TotalLevelTime).values.at(level);
    EXPECT_GT(levelTime, 10 * 5) << "ten rounds take more than five seconds each";
    const std::string levelRow = "Pages/Levels/Window/List/" + EnumName(GameState::GetInstance().SelectedLevel);
    ASSERT_TRUE(screen->FindChild(levelRow)) << "the level played has a row";
    EXPECT_EQ(Shown(*screen, levelRow + "/A"), "1");
    // The time is kept as a float in seconds, and its fraction is dropped before it is written as
    // hours and minutes.
    EXPECT_EQ(Shown(*screen, levelRow + "/B"),
              TabletStatsScreen::SecondsToHoursAndMinutes(static_cast<int>(levelTime)));
    EXPECT_EQ(Shown(*screen, levelRow + "/C"), "10");

    // A locked level shows no row, but its time still counts in the total.
    Save().GetStat(Stats::LevelsUnlocked).Set(ToInt(LevelName::FARM), false);
    // 3725 s is 1 h, 2 min and 5 s. The odd seconds are dropped, which gives "01:02".
    Save().GetStat(Stats::TotalLevelTime).Set(ToInt(LevelName::FARM), 3725);
    stats.UpdateStats();
    EXPECT_FALSE(screen->FindChild("Pages/Levels/Window/List/FARM")->IsActiveSelf());
    EXPECT_EQ(Shown(*screen, "Pages/Levels/Window/List/FARM/B"), "01:02");
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/TotalLevelTime/Value"), "01:02");
    // Hours are not carried into days and may grow past two digits.
    EXPECT_EQ(TabletStatsScreen::SecondsToHoursAndMinutes(100 * 3600), "100:00");

    // The reset asks first, with a warning; then every figure is 0 and the unlocks are back to the start.
    int warnings = 0;
    Tracked listener;
    // Every posted sound passes through here and only the warning adds to the count, so the 1
    // expected below means that it sounded exactly once.
    SoundSystem::Get().Posted.Connect(
        listener, [&](std::string_view event, const Object*) { warnings += event == "UI_UPad_Warning" ? 1 : 0; });
    stats.OnClickResetStats(nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(screen->FindChild("Pages/Reset")->IsActive());
    EXPECT_EQ(Save().GetStat(Stats::TotalRounds).count, 10) << "nothing is cleared before the player confirms";
    stats.OnClickConfirmResetStats(nullptr);
    RunSeconds(0.5);
    // The test does not call UpdateStats after confirming, so the zeros in the labels show that
    // the reset rewrites the screen by itself.
    EXPECT_EQ(Save().GetStat(Stats::TotalRounds).count, 0);
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/TotalRounds/Value"), "0");
    EXPECT_EQ(Shown(*screen, "Pages/Main/Figures/PartyModePercent/Value"), "0%");
    // The unlocks are compared with those of a newly made save, so this check holds when the set
    // of starting animals changes.
    EXPECT_EQ(Save().GetStat(Stats::CharactersUnlocked).values,
              SaveFileData().GetStat(Stats::CharactersUnlocked).values);
    EXPECT_TRUE(screen->FindChild("Pages/Main")->IsActive());
    EXPECT_FALSE(stats.OnRotateRight(nullptr)) << "the rotate shortcut does not lead back to the reset page";
}

}  // namespace
}  // namespace brambleton
