/*
 * Tests the profile's data and the XML text made from it. The clock is frozen, so equal data gives
 * equal text, and several tests compare whole texts to prove that nothing changed or got lost.
 * Others feed the loader hand-written sections to show what it skips and what makes it throw. One
 * test reads a stored profile, which is the same XML in Base64.
 */
#include "game/saves/profile/save_file_data.h"

#include <gmock/gmock.h>

#include "engine/system/codecs/base64.h"
#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "game/core/types/snapshot_info.h"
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
    // The save date is part of the text, so a running clock could make two texts differ. A later
    // check also expects it literally, as 01/02/2027 with the month first.
    SaveFileDataTest() { Time::InjectWallClock(std::chrono::sys_days(std::chrono::January / 2 / 2027)); }

    void Load(const std::string& sections) { XMLSaver::Load("<any>" + sections + "</any>", save); }

    SaveFileData save;
};

TEST_F(SaveFileDataTest, IndicesOutsideAnArrayAndCountsOfOtherKindsChangeNothing) {
    std::string before = XMLSaver::GetSaveText(save);
    for (int index : {-1, 24, 99, 101}) {
        save.IncrementStat(Stats::LevelsPlayed, index);
        save.IncrementStat(Stats::TotalLevelTime, index, 1);
        EXPECT_FALSE(save.CheckStatBoolArray(Stats::LevelsUnlocked, index));
    }
    // Esc cannot be rebound: the text at the end must not show this key.
    save.SetKeyBinding(InputKey::Esc, KeyCode::G);

    // Content may name any statistic where it means a count.
    ExpectedLog kind("The statistic DistanceRun is no count but a Float");
    ExpectedLog none("There is no statistic to count");
    ExpectedLog array("The statistic LevelsPlayed is no count but a CountArray");
    // These calls take a plain id instead of a typed key, so a wrong kind shows up at run time: it
    // is logged and nothing is counted.
    save.IncrementStat(StatId::DistanceRun);
    save.IncrementStat(StatId::None);
    EXPECT_EQ(save.FindCount(StatId::LevelsPlayed), nullptr);
    EXPECT_EQ(XMLSaver::GetSaveText(save), before);
}

TEST_F(SaveFileDataTest, ResettingKeepsOptionsAndReturnsToTheStartingUnlocks) {
    // Set before the text is taken, so the comparison after the reset fails if the option is lost
    // with the statistics.
    save.MusicVolume = 0.25f;
    std::string before = XMLSaver::GetSaveText(save);
    save.IncrementStat(Stats::Jumps);
    save.GetStat(Stats::LevelsUnlocked).Set(5, true);
    save.GetStat(Stats::OutfitsUnlocked).OrValue(2, 4);
    EXPECT_TRUE(save.CheckStatCountGoalReached(Stats::Jumps, 1));

    save.ResetStats();
    EXPECT_EQ(XMLSaver::GetSaveText(save), before);
    EXPECT_FALSE(save.GetStat(Stats::Jumps).dirty);
    for (int level = 0; level < SaveFileData::numLevels(); ++level) {
        // Levels 0, 1 and 10 are open from the start; level 5, opened above, must be closed again.
        EXPECT_EQ(save.CheckStatBoolArray(Stats::LevelsUnlocked, level), level < 2 || level == 10);
    }
}

TEST_F(SaveFileDataTest, RecentCodesMoveToTheFrontAndTheOldestDropsOut) {
    // 51 codes go into a list that holds 50, so code 0 falls off the back and 1 becomes the
    // oldest.
    for (int code = 0; code <= 50; ++code) save.AddRecentSnapshotCode(SnapshotType::Uploaded, std::to_string(code), "");
    EXPECT_EQ(save.recentSnapshotEntries.back().code, "1");
    // Adding a known code moves its entry to the front instead of making a second one. The blank
    // name is replaced by First, but a name already present stays, so Second has no effect.
    save.AddRecentSnapshotCode(SnapshotType::Downloaded, "1", "First");
    save.AddRecentSnapshotCode(SnapshotType::Downloaded, "1", "Second");
    EXPECT_EQ(save.recentSnapshotEntries.size(), 50u);
    EXPECT_EQ(save.recentSnapshotEntries.front().name, "First");
    EXPECT_EQ(save.recentSnapshotEntries.back().code, "2");
}

TEST_F(SaveFileDataTest, LocalFavouriteGainsItsCodeWhenShared) {
    save.AddFavoriteSnapshotCode("Pit", "");
    save.AddFavoriteSnapshotCode("Pit", "too short!!x");
    // Codes are brought into one form before they are stored or compared. Case and separator do
    // not matter, so abcd 1234, ABCD1234 and abcd-1234 mean the same as ABCD-1234.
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
            // Each count gets a different number, so a reader that put one count's number into
            // another would change the text.
            if (stat.type == StatType::Count) std::get<StatCount>(save.GetStat(stat.id)).Set(++distinct);
            if (stat.type == StatType::CountArray) {
                // The last index is used, as an array written or read one entry short would lose
                // exactly that one.
                std::get<StatCountArray>(save.GetStat(stat.id)).Increment(stat.index.length() - 1, 1);
            }
        }
    }
    EXPECT_EQ(distinct, 55);
    save.IncrementStat(Stats::DistanceRun, 1234.5678f);
    save.IncrementStat(Stats::TotalLevelTime, 3, 0.00001f);
    save.GetStat(Stats::Cheater).Set(true);
    save.VSync = false;
    save.HideVersion = true;
    save.OnlineChatEmotes = OnlineChatEmotes::EmotesOnly;
    save.language = "English";
    save.SetAltKeyBinding(InputKey::Jump, KeyCode::MouseRight);
    // XML readers turn a raw line break or tab in an attribute into a space, so the name survives
    // only if those are escaped along with the markup characters.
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
    // The level type is not stored: Challenge was set above, but the entry comes back as Any.
    EXPECT_EQ(loaded.portalSnapshotEntries.at(3).levelType, LevelTypes::Any);
}

// A profile that the game wrote with every statistic set: each count and float to a value of its own, in the order of
// the table; each array entry to one of its statistic and its index.
TEST_F(SaveFileDataTest, AWrittenProfileKeepsEveryValueAndReadsBackAsItWas) {
    const Bytes file = Files::ReadBytes(BuildInfo::SourceFolder() / "tests/assets/profiles/every_stat.brt");
    save.LoadFromBytes(file);

    int distinct = 0;
    // The position in the table, counted from 1, gives the expected value. For the fifth statistic
    // that is 15 as a count or 5.25 as a float; index 2 of an array holds 502 for counts, 6 for
    // floats and 1 for flags.
    for (const StatLayout& layout : StatLayouts()) {
        ++distinct;
        std::visit(
            [&](const auto& stat) {
                using Kind = std::decay_t<decltype(stat)>;
                if constexpr (std::is_same_v<Kind, StatCount>) {
                    EXPECT_EQ(stat.count, distinct * 3) << layout.name;
                } else if constexpr (std::is_same_v<Kind, StatFloat>) {
                    EXPECT_EQ(stat.value, distinct + 0.25f) << layout.name;
                } else if constexpr (std::is_same_v<Kind, StatBool>) {
                    EXPECT_TRUE(stat.value) << layout.name;
                } else {
                    // A fatal check leaves only this lambda, so the loop goes on with the next
                    // statistic.
                    ASSERT_EQ(Count(stat.values), layout.index.length()) << layout.name;
                    for (int i = 0; i < Count(stat.values); ++i) {
                        const auto expected = std::is_same_v<Kind, StatCountArray>   ? distinct * 100.0f + i
                                              : std::is_same_v<Kind, StatFloatArray> ? distinct + i * 0.5f
                                                                                     : (i % 3 != 1 ? 1.0f : 0.0f);
                        EXPECT_EQ(static_cast<float>(stat.values[i]), expected) << layout.name << " " << i;
                    }
                }
            },
            save.GetStat(layout.id));
    }
    EXPECT_EQ(distinct, StatIdCount);

    // The save date and the settings stand before the statistics and may differ from the stored
    // file, so the comparison starts behind them.
    const auto statsAndUnlocks = [](std::string text) { return text.substr(text.find("<stats>")); };
    const Bytes written = Base64::Decode(std::string(file.begin(), file.end()));
    EXPECT_EQ(statsAndUnlocks(XMLSaver::GetSaveText(save)), statsAndUnlocks({written.begin(), written.end()}));
}

TEST_F(SaveFileDataTest, ReadingIsLenientAboutWhatItDoesNotKnow) {
    ExpectedLog element("Unknown serialized field: stats\\deaths\\deathsByBlackHole");
    ExpectedLog attribute("Unknown serialized field: stats\\gamesPlayed\\gamesPerLevel\\levelCount.mood");
    // Oddities are passed over: a vsync of 2 counts as off, case and spaces around TRUE do not
    // matter, and a binding without an input key or a level count without a level is skipped.
    // Element names do keep their case, which is why deathsByBlackHole is unknown beside
    // deathsByBlackhole.
    Load(R"(<settings><vsync>2</vsync><hideVersion> TRUE </hideVersion><keyboard><bindings>
              <binding>oops</binding><binding inputkey="Jump">G</binding></bindings></keyboard></settings>
            <stats><deaths><deathsByBlackHole>3</deathsByBlackHole></deaths>
              <gamesPlayed><gamesPerLevel><levelCount>9</levelCount><levelCount level="3" mood="x">4</levelCount>
              </gamesPerLevel></gamesPlayed><SkillMean>NaN</SkillMean><SkillStdDev>Infinity</SkillStdDev></stats>
            <snapshotCodeHistory><code value="A" type="0" name="A"/></snapshotCodeHistory><snapshotCodeHistory/>)");
    EXPECT_TRUE(!save.VSync && save.HideVersion);
    EXPECT_EQ(save.GetKeyBinding(InputKey::Jump), KeyCode::G);
    EXPECT_EQ(save.GetStat(Stats::LevelsPlayed).values[3], 4);
    // NaN leaves the skill mean at 25, while Infinity is taken over and written out again.
    EXPECT_EQ(save.SkillMean, 25);
    EXPECT_THAT(XMLSaver::GetSaveText(save), HasSubstr("<SkillStdDev>Infinity<"));
    EXPECT_TRUE(save.recentSnapshotEntries.empty());
}

TEST_F(SaveFileDataTest, MalformedContentFailsTheLoadAndKeepsWhatCameBefore) {
    // In order: a word where vsync takes a number, an unknown input key, a level past the end, a
    // negative character, an entry without its type, and the same file name twice.
    for (std::string bad :
         {"<settings><vsync>True</vsync></settings>",
          "<settings><keyboard><bindings><binding inputkey='Fly'>1</binding></bindings></keyboard></settings>",
          "<unlocks><levelsUnlocked><levelUnlock level='24'>True</levelUnlock></levelsUnlocked></unlocks>",
          "<unlocks><outfitsUnlocked><charOutfit character='-1'>1</charOutfit></outfitsUnlocked></unlocks>",
          "<snapshotCodeHistory><code value='A' name='A'/></snapshotCodeHistory>",
          "<localSnapshotCodes><localSnapshotCode filename='a' code=''/><localSnapshotCode filename='a' code=''/>"
          "</localSnapshotCodes>"}) {
        // Set back each round, so that 0.5 proves this round's music was applied before the
        // failure; a failed load is not rolled back.
        save.MusicVolume = 1;
        EXPECT_ANY_THROW(Load("<settings><music>0.5</music></settings>" + bad)) << bad;
        EXPECT_EQ(save.MusicVolume, 0.5f);
    }
}

}  // namespace
}  // namespace brambleton
