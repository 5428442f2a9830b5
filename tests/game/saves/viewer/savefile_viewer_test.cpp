/*
 * Opens the save file viewer on a prepared profile and works it like a user, by clicking on the
 * screen and reading the labels. The profile is written to disk before the scene starts, clicks
 * change the copy in memory, and the save buttons write it back to one of two files. The tests
 * therefore look at labels, memory and files separately. The forecast of the next unlock is also
 * tested directly, on profiles made in code.
 */
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/viewer/sfr_outfit_select_logic.h"
#include "game/saves/viewer/stats_next_unlock.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

// The profile's arrays are indexed by the number behind the enum value. The tests also use the
// next index up, which is ROOFTOPS for the farm and SHEEP for the horse.
constexpr int Farm = static_cast<int>(LevelName::FARM);
constexpr int Horse = static_cast<int>(Animals::HORSE);

class SavefileViewer : public Playtest {
protected:
    /// Writes a profile with a few figures in it, then opens the viewer.
    void OpenOn(SaveFileData& save) {
        Files::Write(DataFolder::Path() / "saveData.brt", save.GetSaveFileBytes());
        StartIn("Savefile Viewer");
        RunFrames(2);
    }

    static Object& At(const std::string& path) { return *Scene::FindNamed("Viewer")->FindChild(path); }

    static std::string TextAt(const std::string& path) {
        return At(path).FindInChildren<Label>(Inactive::Include)->Text();
    }

    // Turns the middle of the target into a screen position and clicks there, so the click passes
    // through the same input path as a real one and reaches whatever lies at that point. The two
    // frames let the labels catch up.
    void ClickOn(const Object& target, KeyCode button = KeyCode::MouseLeft) {
        const Vec2 centre = target.Find<UiRect>()->WorldRect().Center();
        Click(Vec2(Camera::Main()->WorldToScreen(ToVec3(centre, target.Position().z))), button);
        RunFrames(2);
    }
    void ClickOn(const std::string& path, KeyCode button = KeyCode::MouseLeft) { ClickOn(At(path), button); }

    // The profile in memory, which clicks change at once. FileAt reads the disk, where a change
    // shows up only after a save.
    static SaveFileData& Profile() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    static SaveFileData FileAt(const std::string& name) {
        SaveFileData save;
        save.LoadFromBytes(Files::ReadBytes(DataFolder::Path() / name));
        return save;
    }

    // The figures are chosen for their edge cases. 125.5 and 59.9 seconds show that times are cut
    // and not rounded, as 2:05 and 0:59. Distances of 2.5 and 3.5 show as 2 and 4, a half going to
    // the even number. The outfit value 5 has two bits set, and 255 has more bits than there are
    // outfits.
    static SaveFileData Sample() {
        SaveFileData save;
        save.GetStat(Stats::LevelsPlayed).Set(Farm, 3);
        save.GetStat(Stats::LevelsPlayed).Set(Farm + 1, 1);
        save.GetStat(Stats::TotalLevelTime).Set(Farm, 125.5f);
        save.GetStat(Stats::TotalLevelTime).Set(Farm + 1, 59.9f);
        save.GetStat(Stats::DistanceRun).Set(2.5f);
        save.GetStat(Stats::DistanceSlid).Set(3.5f);
        save.GetStat(Stats::OutfitsUnlocked).Set(Horse, 5);
        save.GetStat(Stats::OutfitsUnlocked).Set(Horse + 1, 255);
        save.GetStat(Stats::DeathsByArrow).Set(7);
        return save;
    }
};

TEST_F(SavefileViewer, ShowsTheProfileFromItsFile) {
    SaveFileData save = Sample();
    OpenOn(save);
    EXPECT_EQ(TextAt("Levels/FARM/Games"), "3");
    EXPECT_EQ(TextAt("Levels/FARM/Time"), "2:05");
    EXPECT_EQ(TextAt("Levels/ROOFTOPS/Time"), "0:59");
    EXPECT_EQ(TextAt("Levels/FARM/Unlocked"), "Y");
    EXPECT_EQ(TextAt("Counts/Columns/Left/DistanceRun/Value"), "2");
    EXPECT_EQ(TextAt("Counts/Columns/Left/DistanceSlid/Value"), "4");
    EXPECT_EQ(TextAt("Counts/Columns/Left/DeathsByArrow/Value"), "7");
    EXPECT_EQ(TextAt("Animals/HORSE/Outfits"), "2/4");
    EXPECT_EQ(TextAt("Animals/SHEEP/Outfits"), "4/4") << "never more than there are";
    EXPECT_EQ(TextAt("Top/Cheater"), "N");
    // The forecast is refreshed from time to time and not every frame, so the test waits a little
    // over a second before reading it.
    RunSeconds(1.1);
    EXPECT_EQ(TextAt("Top/Next"), "OLDMANSION") << "the farm and the rooftops are played";
    Screenshot("savefile_viewer");
}

TEST_F(SavefileViewer, ClicksChangeTheFiguresAndTheButtonsWriteThemBack) {
    SaveFileData save = Sample();
    OpenOn(save);
    ClickOn("Levels/FARM/Games");
    EXPECT_EQ(TextAt("Levels/FARM/Games"), "4");
    ClickOn("Levels/FARM/Unlocked", KeyCode::MouseRight);
    EXPECT_EQ(TextAt("Levels/FARM/Unlocked"), "Y") << "only the primary button switches it";
    ClickOn("Counts/Columns/Left/GamesPlayed/Value", KeyCode::MouseRight);
    // The secondary button counts down and does not stop at zero.
    EXPECT_EQ(TextAt("Counts/Columns/Left/GamesPlayed/Value"), "-1");
    ClickOn("Top/Cheater");
    EXPECT_TRUE(Profile().IsCheater());

    // The beta button writes a second file. The setting that selects that file must be off again
    // afterwards and the main file must keep its 3, or later saves would land in the wrong place.
    ClickOn("Top/Save Beta");
    EXPECT_EQ(FileAt("saveData-Beta.brt").GetStat(Stats::LevelsPlayed).values[Farm], 4);
    EXPECT_FALSE(GameSettings::GetInstance().useSecondarySaveFile);
    EXPECT_EQ(FileAt("saveData.brt").GetStat(Stats::LevelsPlayed).values[Farm], 3);
    ClickOn("Top/Save");
    EXPECT_EQ(FileAt("saveData.brt").GetStat(Stats::GamesPlayed).count, -1);
}

TEST_F(SavefileViewer, TheOutfitDialogWritesExactlyTheTickedBits) {
    SaveFileData save = Sample();
    // Bit 64 belongs to none of the four rows. The dialog builds the value from its ticks alone,
    // so with the second row added the result is 1 + 2 + 4 = 7, and 64 is gone.
    save.GetStat(Stats::OutfitsUnlocked).Set(Horse, 5 | 64);
    OpenOn(save);
    ClickOn("Animals/HORSE/Outfits");
    const SFROutfitSelectLogic& dialog = *SFROutfitSelectLogic::Instance;
    ASSERT_EQ(dialog.Rows().size(), 4u);
    EXPECT_EQ(TextAt("Outfit Dialog/Panel/Title"), "Select outfits for HORSE");
    EXPECT_TRUE(dialog.Rows()[0]->IsOn());
    EXPECT_FALSE(dialog.Rows()[1]->IsOn());
    Screenshot("savefile_viewer_outfits");

    ClickOn(dialog.Rows()[1]->GetObject());
    ClickOn("Outfit Dialog/Panel/OK");
    EXPECT_EQ(Profile().GetStat(Stats::OutfitsUnlocked).values[Horse], 7);
    EXPECT_EQ(TextAt("Animals/HORSE/Outfits"), "3/4");
    EXPECT_FALSE(At("Outfit Dialog/Panel").IsActive());
}

TEST_F(SavefileViewer, PredictsTheNextUnlockFromTheCounters) {
    // Every prediction starts from a new profile, so one case cannot influence the next.
    const auto predict = [](const std::function<void(SaveFileData&)>& change) {
        SaveFileData save;
        change(save);
        return StatsNextUnlock::Predict(save);
    };
    const auto set = [](SaveFileData& save, StatKey<StatCount> key, int count) { save.GetStat(key).Set(count); };
    const auto unlockAll = [](SaveFileData& save) {
        for (StatKey<StatBoolArray> key : {Stats::LevelsUnlocked, Stats::CharactersUnlocked}) {
            StatBoolArray& flags = save.GetStat(key);
            for (size_t i = 0; i < flags.values.size(); ++i) flags.Set(static_cast<int>(i), true);
        }
        StatCountArray& outfits = save.GetStat(Stats::OutfitsUnlocked);
        // 15 is 1 + 2 + 4 + 8, the bits of four outfits.
        for (size_t i = 0; i < outfits.values.size(); ++i) outfits.Set(static_cast<int>(i), 15);
    };

    EXPECT_EQ(predict([](SaveFileData&) {}), "None");
    EXPECT_EQ(predict([&](SaveFileData& save) {
                  set(save, Stats::GamesSinceLastLevelUnlocked, 3);
                  save.GetStat(Stats::LevelsPlayed).Set(static_cast<int>(LevelName::PIER), 1);
                  save.GetStat(Stats::LevelsUnlocked).Set(static_cast<int>(LevelName::PIER), true);
              }),
              "JUNGLETEMPLE");
    EXPECT_EQ(predict([&](SaveFileData& save) {
                  set(save, Stats::GamesSinceLastCharacterLevelUnlocked, 3);
                  save.GetStat(Stats::LevelsUnlocked).Set(static_cast<int>(LevelName::METALPLANT), true);
              }),
              "Robot Bunny");
    // With only the number of games set, the forecast says that an outfit may come but not which
    // one.
    EXPECT_EQ(predict([&](SaveFileData& save) { set(save, Stats::GamesPlayed, 3); }), "Possible outfit?");
    EXPECT_EQ(predict([&](SaveFileData& save) {
                  // All the counters are high enough for an unlock, but nothing is left to give,
                  // so the forecast has to check what is already owned and not the counters alone.
                  unlockAll(save);
                  set(save, Stats::GamesPlayed, 9);
                  set(save, Stats::GamesSinceLastLevelUnlocked, 9);
                  set(save, Stats::GamesSinceLastCharacterLevelUnlocked, 9);
              }),
              "None");
}

}  // namespace
}  // namespace brambleton
