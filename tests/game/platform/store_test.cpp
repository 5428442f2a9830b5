/*
 * Checks what the game does with its store services and edition settings: achievements written to
 * a file, the rules for asking for a review, objects switched off for an edition, and analytic
 * records cut into batches. Most tests boot to the menu first, and values that the boot should
 * find, such as launch dates, must be stored before that. Pass moves the clock on for the review
 * rules, and Recorded reads back the achievements earned so far.
 */
#include "game/platform/store/store.h"

#include <gmock/gmock.h>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/platform/analytic_event.h"
#include "game/platform/store/parsley_reviews.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using namespace std::chrono_literals;

class StoreTest : public Playtest {
protected:
    static void BootToMenu() {
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
    }
    // Runs one frame whose rate is the inverse of the time, so the frame itself lasts that long:
    // 30 minutes give a rate of 1/1800 and one step of 1800 seconds.
    static void Pass(std::chrono::seconds time) { RunFrames(1, 1.0 / static_cast<double>(time.count())); }
    static std::string Recorded() { return Files::ReadText(DataFolder::Path() / "achievements.txt"); }

    SaveFileData save;
};

TEST_F(StoreTest, EarnedAchievementsAreRecordedOnceAfterSignIn) {
    save.GetStat(Stats::GamesPlayed).Set(30);
    save.GetStat(Stats::TrapsPlaced).Set(199);
    // Asked for before the boot, and so before the sign-in; it must leave no line in the file.
    AchievementChecker::Instance().Takin_On_the_World_AchievementUnlock(save);
    BootToMenu();
    AchievementChecker::Instance().CheckAllAchievements(save);
    // The games were already checked by the call above, and the repeat must not write a name
    // twice.
    AchievementChecker::Instance().GamesPlayed_AchievementCheck(save);
    EXPECT_EQ(Recorded(), "Gettin_the_Hang_of_It\nSeasoned_Vet\n");
}

TEST_F(StoreTest, UnlocksEarnAchievementsExceptForACheater) {
    BootToMenu();
    auto& outfits = save.GetStat(Stats::OutfitsUnlocked);
    // Animals 1 to 10 have all five bits set, while animal 11 lacks bit 3, which is enough to hold
    // back Full_Wardrobe.
    for (int animal = 1; animal <= 11; ++animal) outfits.Set(animal, animal < 11 ? 0b11111 : 0b10111);
    save.GetStat(Stats::LevelsUnlocked).Set(2, true);
    save.GetStat(Stats::PiecesGlued).Set(1);
    for (bool cheater : {true, false}) {
        save.GetStat(Stats::Cheater).Set(cheater);
        AchievementChecker::Instance().CheckAllAchievements(save);
    }
    EXPECT_EQ(Recorded(), "Craftsperson\nYoung_Explorer\nGettin_Fancy\n");

    // Now bit 3 is set and bit 4 is not, yet the wardrobe counts as full: the lowest four bits are
    // enough.
    outfits.Set(11, 0b1111);
    AchievementChecker::Instance().Outfits_Unlocked_AchievementCheck(save);
    EXPECT_THAT(Recorded(), testing::EndsWith("Full_Wardrobe\n"));
}

// Grants every request for a review flow and ends the launch with the chosen outcome. Both answers
// are given before the call returns, so a test sees the result without running frames.
struct FakeReviews : ReviewService {
    explicit FakeReviews(Error outcome) : outcome(outcome) {}
    void RequestReviewFlow(std::function<void(Error, const std::string&)> answer) override {
        answer(Error::NoError, "");
    }
    void LaunchReviewFlow(const std::string&, std::function<void(Error)> answer) override { answer(outcome); }

    Error outcome;
};

TEST_F(StoreTest, OnlyADialogThatWasShownHoldsTheNextOneBack) {
    // A date that cannot be read must not break the boot; the first request is then treated as
    // that of a first launch.
    Preferences::SetText("appReviewManager_firstLaunchDateTime", "Mittwoch, 15. Mai");
    BootToMenu();
    EXPECT_EQ(ParsleyReviews::RequestInAppReview(), "first");
    Pass(30min);
    EXPECT_EQ(ParsleyReviews::RequestInAppReview(), "shown");

    const ExpectedLog failure("ErrorLaunchingFlow");
    // The failed launch comes first. If it started the waiting time, the second request would be
    // refused instead of shown.
    for (auto outcome : {ReviewService::Error::ErrorLaunchingFlow, ReviewService::Error::NoError}) {
        Store::Get().reviews = std::make_unique<FakeReviews>(outcome);
        EXPECT_EQ(ParsleyReviews::RequestInAppReview(), "shown");
    }
    Pass(10min);
    // The wait counts from the last successful launch: 10 minutes are short of 20.
    EXPECT_EQ(ParsleyReviews::RequestInAppReview(), "time 00:10:00 !< 00:20:00");
    Pass(10min);
    // The refused request did not restart the wait: 10 + 10 reaches the 20 minutes, and an empty
    // text means that nothing stands in the way.
    EXPECT_EQ(ParsleyReviews::CanPromptReview(), "");
}

TEST_F(StoreTest, LaterLaunchIsCountedAndWaitsForItsSession) {
    // With both dates already stored, the boot counts as a later launch, not the first.
    for (const char* key : {"appReviewManager_firstLaunchDateTime", "appReviewManager_lastLaunchDateTime"}) {
        Preferences::SetText(key, "Monday, 01 January 2024 09:00:00");
    }
    BootToMenu();
    EXPECT_EQ(ParsleyReviews::RequestInAppReview(), "session");
    // Building new requirements replaces the ones in force, so the answer changes from the session
    // to the days played.
    ParsleyReviews::Builder("", false).WithSeparateDaysPlayedRequirement(2).Build();
    EXPECT_EQ(ParsleyReviews::CanPromptReview(), "days 1 !< 2");
    EXPECT_EQ(Preferences::GetInt("appReviewManager_launchCount"), 1);
}

TEST_F(StoreTest, FiltersSwitchOffWhatIsNotForThisEdition) {
    // Each case pairs a component with whether its object should still be active after a frame.
    const std::pair<const char*, bool> cases[] = {
        {R"(<AllowedOnPlatform allowedPlatform="WINDOWS|OSX"/>)", false},
        {R"(<AllowedOnPlatform allowedPlatform="ANDROID"/>)", true},
        {R"(<AllowedOnPlatform allowedPlatform="ALL"/>)", true},
        {R"(<TimegateObject enableAfterEpochTimeInSeconds="1700000000"/>)", true},
        {R"(<TimegateObject enableAfterEpochTimeInSeconds="1800000000"/>)", false},
        {"<RudErozevBuildExcluder/>", true},
        {"<RudErozevBuildIncluder/>", false},
        {"<OriginManager/>", false},
    };
    for (const auto& [component, stays] : cases) {
        const Ref<Object> object = Spawn(fmt::format("<object name='Thing'>{}</object>", component));
        RunFrames();
        // A filter may remove the object altogether, so an empty reference counts as switched off.
        EXPECT_EQ(object && object->IsActive(), stays) << component;
    }
}

TEST_F(StoreTest, TheEventBuildLocksTheAnimalOfEachTreehouseStartPoint) {
    // The settings are shared by the whole process, so the destructor puts the flag back however
    // the test ends.
    struct SwitchBack {
        ~SwitchBack() { GameSettings::GetInstance().RudErozevBuild = false; }
    } switchBack;
    // The worker is started before the profile is loaded, and the profile is fetched only after
    // the load.
    WorkerThreadManager::Instance().Initialize();
    StatTracker::Instance().LoadGameForMainUser();
    SaveFileData& profile = StatTracker::Instance().GetSaveFileDataForMainUser();
    const int horse = static_cast<int>(Animals::HORSE);
    profile.GetStat(Stats::CharactersUnlocked).Set(horse, true);
    Spawn(R"(<object name="Start"><LobbyStartPoint AssociatedCharacter="HORSE"/><RudErozevBuildCharacterExcluder/>
             </object>)");
    RunFrames(2);
    EXPECT_TRUE(profile.CheckStatBoolArray(Stats::CharactersUnlocked, horse)) << "only the event build locks it";
    GameSettings::GetInstance().RudErozevBuild = true;
    // The object already exists when the flag changes, so the lock has to come from a check made
    // while it runs, not only when it is spawned.
    RunFrames();
    EXPECT_FALSE(profile.CheckStatBoolArray(Stats::CharactersUnlocked, horse));
    // Only the animal named by the start point is locked; the others keep their state.
    EXPECT_TRUE(profile.CheckStatBoolArray(Stats::CharactersUnlocked, static_cast<int>(Animals::SHEEP)));
}

TEST(AnalyticEventTest, RecordsAreCutIntoBatchesOfNine) {
    // Each batch repeats the Id and has room for eight more entries. Nine keys make 8 + 1, so
    // sizes 9 and 2; sixteen fill two batches exactly, and an empty record still gives one batch
    // with the Id alone.
    const std::pair<size_t, std::vector<size_t>> cases[] = {{0, {1}}, {8, {9}}, {9, {9, 2}}, {16, {9, 9}}};
    for (const auto& [keys, expected] : cases) {
        std::vector<size_t> sizes;
        for (const auto& batch : AnalyticEvent::Batches(AnalyticRecord(keys), {"Id", 1})) sizes.push_back(batch.size());
        EXPECT_EQ(sizes, expected);
    }
}

TEST(AnalyticEventTest, OnlyChangedModifiersAreListed) {
    Modifiers modifiers;
    modifiers.CharacterSizeMode = 3;
    modifiers.wallJumpsDisabled = modifiers.frictionless = true;
    AnalyticRecord record;
    AnalyticEvent::addChangedModifiersToDict(modifiers, record);
    // The whole record is compared, so an entry for a modifier left at its default would fail the
    // test.
    EXPECT_EQ(record, (AnalyticRecord{{"CharacterSizeMode", 3}, {"Frictionless", true}}));
}

}  // namespace
}  // namespace brambleton
