#include "game/saves/profile/save_file_data.h"

#include <gmock/gmock.h>

#include "game/lobby/snapshot_info.h"
#include "game/saves/profile/stat_layout.h"
#include "game/saves/profile/xml_saver.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using testing::HasSubstr;
using SnapshotType = SaveFileData::RecentSnapshotEntry::SnapshotType;

class SaveFileDataTest : public SceneTest {
protected:
    SaveFileDataTest() { Time::InjectWallClock(std::chrono::sys_days(std::chrono::January / 2 / 2027)); }

    void Load(const std::string& sections) { XMLSaver::Load("<any>" + sections + "</any>", save); }

    SaveFileData save;
};

TEST_F(SaveFileDataTest, WrongNamesKindsAndIndicesChangeNothing) {
    std::string before = XMLSaver::GetSaveText(save);
    for (int index : {-1, 24, 99, 101}) {
        save.IncrementStat("LevelsPlayed", index);
        save.IncrementStat("TotalLevelTime", index, 1);
        EXPECT_FALSE(save.CheckStatBoolArray("LevelsUnlocked", index));
    }
    save.SetKeyBinding(InputKey::Esc, KeyCode::G);
    EXPECT_EQ(save.GetStat<StatCount>("Naps"), nullptr);

    ExpectedLog kind("IncrementStat (name) error: Cannot increment stat of type: Float");
    ExpectedLog name("DecrementStat (name) error: Could not find stat \"Naps\"");
    ExpectedLog cast("Could not cast stat \"LevelsPlayed\" to StatCount");
    save.IncrementStat("DistanceRun");
    save.DecrementStat("Naps");
    EXPECT_EQ(save.GetStat<StatCount>("LevelsPlayed"), nullptr);
    EXPECT_EQ(XMLSaver::GetSaveText(save), before);
}

TEST_F(SaveFileDataTest, ResettingKeepsOptionsAndReturnsToTheStartingUnlocks) {
    save.MusicVolume = 0.25f;
    std::string before = XMLSaver::GetSaveText(save);
    save.IncrementStat("Jumps");
    save.GetStat<StatBoolArray>("LevelsUnlocked")->Set(5, true);
    save.GetStat<StatCountArray>("OutfitsUnlocked")->OrValue(2, 4);
    EXPECT_TRUE(save.CheckStatCountGoalReached("Jumps", 1));

    save.ResetStats();
    EXPECT_EQ(XMLSaver::GetSaveText(save), before);
    EXPECT_FALSE(save.GetStat<StatCount>("Jumps")->dirty);
    for (int level = 0; level < SaveFileData::numLevels; ++level) {
        EXPECT_EQ(save.CheckStatBoolArray("LevelsUnlocked", level), level < 2 || level == 10);
    }
}

TEST_F(SaveFileDataTest, RecentCodesMoveToTheFrontAndTheOldestDropsOut) {
    for (int code = 0; code <= 50; ++code) save.AddRecentSnapshotCode(SnapshotType::Uploaded, std::to_string(code), "");
    EXPECT_EQ(save.recentSnapshotEntries.back().code, "1");
    save.AddRecentSnapshotCode(SnapshotType::Downloaded, "1", "First");
    save.AddRecentSnapshotCode(SnapshotType::Downloaded, "1", "Second");
    EXPECT_EQ(save.recentSnapshotEntries.size(), 50u);
    EXPECT_EQ(save.recentSnapshotEntries.front().name, "First");
    EXPECT_EQ(save.recentSnapshotEntries.back().code, "2");
}

TEST_F(SaveFileDataTest, LocalFavouriteGainsItsCodeWhenShared) {
    save.AddFavoriteSnapshotCode("Pit", "");
    save.AddFavoriteSnapshotCode("Pit", "too short!!x");
    save.AddCodeToLocalFavorite("Pit", "abcd 1234");
    ASSERT_EQ(save.favoriteSnapshots.size(), 1u);
    EXPECT_EQ(save.favoriteSnapshots[0].code, "ABCD-1234");
    EXPECT_TRUE(save.IsFavorite("Pit", "ABCD1234"));
    EXPECT_FALSE(save.IsFavorite("Pit", ""));
    save.RemoveFavoriteSnapshotCode("Pit", "abcd-1234");
    EXPECT_TRUE(save.favoriteSnapshots.empty());
}

TEST_F(SaveFileDataTest, EverythingSurvivesTheDocument) {
    int distinct = 0;
    for (const StatGroup& group : StatGroups()) {
        for (const StatLayout& stat : group.stats) {
            if (stat.type == StatType::Count) save.GetStat<StatCount>(stat.name)->Set(++distinct);
            if (stat.type == StatType::CountArray) save.IncrementStat(stat.name, stat.index.length - 1);
        }
    }
    EXPECT_EQ(distinct, 55);
    save.IncrementStat("DistanceRun", 1234.5678f);
    save.IncrementStat("TotalLevelTime", 3, 0.00001f);
    save.GetStat<StatBool>("Cheater")->Set(true);
    save.VSync = false;
    save.HideVersion = true;
    save.OnlineChatEmotes = OnlineChatEmotes::EmotesOnly;
    save.language = "English";
    save.SetAltKeyBinding(InputKey::Jump, KeyCode::MouseRight);
    save.AddRecentSnapshotCode(SnapshotType::Downloaded, "AAAA-1111", "<\"Ü\">\n\t&");
    save.AddFavoriteSnapshotCode("Pit", "AAAA1111");
    save.snapshotSequenceNumbers["Farm"] = 7;
    save.AssociateLocalSnapshotCode("Pit", "AAAA-1111");
    save.SetPortalInfo(3, {.code = "AAAA-1111", .snapshotName = "Pit", .levelType = LevelTypes::Challenge});

    std::string text = XMLSaver::GetSaveText(save);
    for (const char* expected :
         {R"(lastSaveDate="01/02/2027 00:00:00"><settings><sound>0.8</sound><music>0.8</music><vsync>0</vsync>)",
          "<hideVersion>True</hideVersion>", R"(<altBindings><binding inputkey="Up">273</binding>)",
          "<distanceRun>1234.568</distanceRun>", R"(<levelTime level="3">1E-05</levelTime>)", "<deathsByBlackhole>",
          "<SkillStdDev>8.33333333333333</SkillStdDev>", "<CodeUsed>True</CodeUsed></unlocks><extra/>"}) {
        EXPECT_THAT(text, HasSubstr(expected));
    }

    SaveFileData loaded;
    XMLSaver::Load(text, loaded);
    EXPECT_EQ(XMLSaver::GetSaveText(loaded), text);
    EXPECT_EQ(loaded.recentSnapshotEntries.at(0).name, save.recentSnapshotEntries.at(0).name);
    EXPECT_EQ(loaded.portalSnapshotEntries.at(3).levelType, LevelTypes::Any);
}

TEST_F(SaveFileDataTest, ReadingIsLenientAboutWhatItDoesNotKnow) {
    ExpectedLog element("Unknown serialized field: stats\\deaths\\deathsByBlackHole");
    ExpectedLog attribute("Unknown serialized field: stats\\gamesPlayed\\gamesPerLevel\\levelCount.mood");
    Load(R"(<settings><vsync>2</vsync><hideVersion> TRUE </hideVersion><keyboard><bindings>
              <binding>oops</binding><binding inputkey="Jump">G</binding></bindings></keyboard></settings>
            <stats><deaths><deathsByBlackHole>3</deathsByBlackHole></deaths>
              <gamesPlayed><gamesPerLevel><levelCount>9</levelCount><levelCount level="3" mood="x">4</levelCount>
              </gamesPerLevel></gamesPlayed><SkillMean>NaN</SkillMean><SkillStdDev>Infinity</SkillStdDev></stats>
            <snapshotCodeHistory><code value="A" type="0" name="A"/></snapshotCodeHistory><snapshotCodeHistory/>)");
    EXPECT_TRUE(!save.VSync && save.HideVersion);
    EXPECT_EQ(save.GetKeyBinding(InputKey::Jump), KeyCode::G);
    EXPECT_EQ(save.GetStat<StatCountArray>("LevelsPlayed")->values[3], 4);
    EXPECT_EQ(save.SkillMean, 25);
    EXPECT_THAT(XMLSaver::GetSaveText(save), HasSubstr("<SkillStdDev>Infinity<"));
    EXPECT_TRUE(save.recentSnapshotEntries.empty());
}

TEST_F(SaveFileDataTest, MalformedContentFailsTheLoadAndKeepsWhatCameBefore) {
    for (std::string bad :
         {"<settings><vsync>True</vsync></settings>",
          "<settings><keyboard><bindings><binding inputkey='Fly'>1</binding></bindings></keyboard></settings>",
          "<unlocks><levelsUnlocked><levelUnlock level='24'>True</levelUnlock></levelsUnlocked></unlocks>",
          "<unlocks><outfitsUnlocked><charOutfit character='-1'>1</charOutfit></outfitsUnlocked></unlocks>",
          "<snapshotCodeHistory><code value='A' name='A'/></snapshotCodeHistory>",
          "<localSnapshotCodes><localSnapshotCode filename='a' code=''/><localSnapshotCode filename='a' code=''/>"
          "</localSnapshotCodes>"}) {
        save.MusicVolume = 1;
        EXPECT_ANY_THROW(Load("<settings><music>0.5</music></settings>" + bad)) << bad;
        EXPECT_EQ(save.MusicVolume, 0.5f);
    }
}

}  // namespace
}  // namespace brambleton
