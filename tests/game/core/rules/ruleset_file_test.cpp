/*
 * Saves, reloads, overwrites and deletes rule presets as compressed files, then reads presets from
 * XML text and turns them into messages. The two fixtures start the worker manager and check the
 * save folders first, because saving runs in the background and answers through callbacks in a
 * later frame. The helpers therefore wait before handing back a result, and the tests compare
 * three views of it: the preset returned, the files in the folder and the list in the settings.
 * The tests built directly on RulesTest need neither worker nor files.
 */
#include <cstdlib>
#include <memory>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"
#include "rules_fixture.h"
#include "support/image_of_files.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

class RulesetFileTest : public RulesTest {
protected:
    RulesetFileTest() {
        // This has to come before any save, for the manager drops jobs it is given before it is
        // initialized.
        WorkerThreadManager::Instance().Initialize();
        SaveFolders::CheckSaveFolders();
    }

    // Saves the current settings and waits for the outcome. Returns null when the save is refused,
    // so callers that expect success must check or dereference accordingly. The description holds
    // markup characters on purpose: it has to survive being written as XML and read back.
    GameSettings::PresetPtr Save(const std::string& name) {
        GameSettings::PresetPtr created;
        GameRulePreset::SaveRules(
            name, "<Ours> & \"theirs\"", [&](auto changed) { renamedTo = changed; },
            [&](auto preset) { created = preset; });
        // A refused save leaves created null, so an idle worker is the second way out; without it
        // each refusal would run into the time limit.
        EXPECT_TRUE(WaitForBackground([&] { return created || WorkerThreadManager::Instance().IsIdle(); }));
        return created;
    }

    /// The names of the player's presets after reading them anew.
    std::vector<std::string> Reload() {
        GameRulePreset::LoadAllSavedRulesets(true);
        EXPECT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
        std::vector<std::string> names;
        for (const auto& preset : settings.RulePresetList()) {
            if (!preset->IsPremade) names.push_back(preset->Name);
        }
        // Names come in list order, with the premade presets left out, so an empty result means
        // the player has no presets.
        return names;
    }

    static Files::Path PathOf(const std::string& name) { return SaveFolders::Rules() + "/" + name + ".ruleset"; }

    // The last name reported by the rename callback of a save or overwrite. Tests reset it
    // themselves where an old value could mislead.
    std::string renamedTo;
};

TEST_F(RulesetFileTest, SavedRulesComeBackOnTheRightPieces) {
    settings.SetMaxScore(400);
    settings.PlaceTime = 12.5f;
    settings.respawnMode = RespawnMode::LivesPerRound;
    settings.SetPointTypeValue(PointBlockType::trap, 40);
    settings.SetBlockFrequency(Saw, 1);
    settings.SetBlockFrequency(Bomb, 9);
    mods.CameraFlipMode = 3;
    GameSettings::PresetPtr saved = Save("Ours");
    ASSERT_EQ(settings.GetCurrentRuleset(), saved);

    ASSERT_THAT(Reload(), ElementsAre("Ours"));
    // Reloading has put the default score of 250 back in place of the 400 set above, so the checks
    // that follow can't pass on leftover settings.
    EXPECT_EQ(settings.MaxScore(), 250);
    // ToLastPreset also applies the preset it returns. The two checks after this one depend on
    // that and must stay below it.
    EXPECT_EQ(settings.ToLastPreset()->Description, saved->Description);
    EXPECT_TRUE(saved->IsCurrentlyApplied(true, true, true, true));
    EXPECT_THAT(Frequencies(), ElementsAre(7, 1, 9, 0));

    Files::Path plain = DataFolder::Path() / "plain.xml";
    // Unpacking with an outside tool shows that the file is a plain LZMA stream holding exactly
    // the preset's XML, and not merely something the game's own reader accepts.
    ASSERT_EQ(std::system(fmt::format("xz --format=lzma -dc '{}' > '{}'", saved->PathToFile, plain.string()).c_str()),
              0);
    EXPECT_EQ(Files::ReadText(plain), saved->GetRulesetXmlString());
    EXPECT_THAT(Files::ReadText(plain),
                testing::HasSubstr(R"(PlaceTime="12.5" UsePlaceTimer="True" GameLimitType="ROUNDS")"));
}

TEST_F(RulesetFileTest, SavesOfOneFrameAreWrittenLaterInTurnUnderNamesOfTheirOwn) {
    std::vector<GameSettings::PresetPtr> created;
    for (int score : {300, 400}) {
        // The score changes between the two calls while neither file is written yet, so each save
        // has to capture the settings at the moment it is called.
        settings.SetMaxScore(score);
        GameRulePreset::SaveRules("Twice", "", {}, [&](auto preset) { created.push_back(preset); });
    }
    EXPECT_THAT(created, testing::IsEmpty()) << "the files are compressed and written off the frame";
    ASSERT_TRUE(WaitForBackground([&] { return created.size() == 2; }));
    ASSERT_TRUE(created[0] && created[1]);
    EXPECT_EQ(created[0]->PathToFile, PathOf("Twice"));
    // The second save must avoid a name that the first has claimed, even though both were asked
    // for in one frame.
    EXPECT_EQ(created[1]->PathToFile, PathOf("Twice (1)"));
    EXPECT_EQ(settings.GetCurrentRuleset(), created[1]);

    ASSERT_THAT(Reload(), testing::UnorderedElementsAre("Twice", "Twice (1)"));
    for (const auto& preset : settings.RulePresetList()) {
        if (preset->IsPremade) continue;
        // Matches name with score: "Twice" has to hold 300 and "Twice (1)" 400. If the saves read
        // the settings only when written, both would hold 400.
        EXPECT_EQ(preset->MaxScore, preset->Name == "Twice" ? 300 : 400) << preset->Name;
    }
}

/// The same rules on a platform that keeps its files in an image in memory.
class RulesetImageTest : public RulesTest {
protected:
    RulesetImageTest() {
        WorkerThreadManager::Instance().Initialize();
        SaveFolders::CheckSaveFolders();
    }

    // Members are constructed before the constructor's body runs, so this is in place by the time
    // the save folders are checked.
    ImageOfFiles images;
};

TEST_F(RulesetImageTest, SavesOfOneFrameAreCompressedOffItAndReachTheImageInTurn) {
    bool mounted = false;
    RamFS::LoadFromDisk([&] { mounted = true; });
    // The saves below start only after the callback has reported the image as loaded.
    ASSERT_TRUE(WaitForBackground([&] { return mounted; }));
    std::vector<GameSettings::PresetPtr> created;
    for (const auto& [name, score] : {std::pair{"Picnic", 300}, {"Feast", 400}}) {
        settings.SetMaxScore(score);
        GameRulePreset::SaveRules(name, "", {}, [&](auto preset) { created.push_back(preset); });
    }
    EXPECT_THAT(created, testing::IsEmpty());
    ASSERT_TRUE(WaitForBackground([&] { return created.size() == 2; }));
    ASSERT_TRUE(created[0] && created[1]);
    EXPECT_EQ(created[0]->Name, "Picnic");
    EXPECT_EQ(created[1]->Name, "Feast");
    EXPECT_EQ(settings.GetCurrentRuleset(), created[1]);

    GameRulePreset::LoadAllSavedRulesets(true);
    std::map<std::string, int> scores;
    EXPECT_TRUE(WaitForBackground([&] {
        // The condition is evaluated repeatedly, so the map is rebuilt from the list each time.
        // Waiting for both names, rather than for an idle worker, ties the end of the wait to the
        // result itself.
        scores.clear();
        for (const auto& preset : settings.RulePresetList()) {
            if (!preset->IsPremade) scores[preset->Name] = preset->MaxScore;
        }
        return scores.size() == 2;
    }));
    EXPECT_EQ(scores, (std::map<std::string, int>{{"Feast", 400}, {"Picnic", 300}}));
}

TEST_F(RulesetFileTest, SavingNeverReplacesAFileOrLeavesTheFolder) {
    // Each pair is the name typed and the name given, and later pairs rely on the files left by
    // earlier ones. A taken name gets a number, and an existing number counts on: " Mine (1) " is
    // trimmed, found taken and becomes "Mine (2)", not "Mine (1) (1)". For "a.c" the number goes
    // before the dot. 99999999999 doesn't fit a 32-bit integer, so that suffix is treated as part
    // of the name and gets a "(1)" of its own.
    for (auto [typed, given] : {std::pair{"Mine", "Mine"},
                                {"Mine", "Mine (1)"},
                                {" Mine (1) ", "Mine (2)"},
                                {"", "Custom"},
                                {"a.c", "a.c"},
                                {"a.c", "a (1).c"},
                                {"x (99999999999)", "x (99999999999)"},
                                {"x (99999999999)", "x (99999999999) (1)"}}) {
        // Starting from the typed name lets the check below pass whether or not the callback runs
        // for a name that stays the same.
        renamedTo = typed;
        EXPECT_EQ(Save(typed)->PathToFile, PathOf(given));
        EXPECT_EQ(renamedTo, given);
    }

    ExpectedLog refused("Couldn't save file");
    size_t listed = settings.RulePresetList().size();
    // The explicit length of 3 keeps the zero byte inside the string, which would otherwise end at
    // "a". Blanks alone are refused, although an empty name became "Custom" above. 300 characters
    // exceed the 255 bytes that common file systems allow for a name.
    for (const std::string& name : std::vector<std::string>{"../x", "a\\b", {"a\0b", 3}, "  ", std::string(300, 'x')}) {
        EXPECT_EQ(Save(name), nullptr) << name;
    }
    EXPECT_EQ(settings.RulePresetList().size(), listed);
    // The eight files are those of the table above, so the refused names have added nothing and
    // replaced nothing.
    EXPECT_EQ(Files::List(SaveFolders::Rules()).size(), 8u);
    EXPECT_TRUE(Files::List(DataFolder::Path(), ".ruleset").empty());
}

TEST_F(RulesetFileTest, BadFilesAreSkippedAndKept) {
    Bytes cutShort = Files::ReadBytes(Save("Good")->PathToFile);
    // Half of a real file keeps a valid start, so the fault shows only while unpacking.
    cutShort.resize(cutShort.size() / 2);
    Files::Write(PathOf("cut"), cutShort);
    Files::Write(PathOf("empty"), "");
    Files::Write(PathOf("foreign"), "<scene/>");
    Files::Write(PathOf("malformed"), "<Ruleset><rules UsePlaceTimer='maybe'/></Ruleset>");
    // Well-formed XML followed by 2 << 20 = 2097152 blanks, which makes it too large without
    // making it malformed.
    std::string huge = "<Ruleset/>" + std::string(2 << 20, ' ');
    Files::Write(PathOf("huge"), huge);
    // The same text compressed is small on disk, so it has to be refused for what it unpacks to
    // and not for its file size.
    Files::Write(PathOf("bomb"), GetCompressedBytesFromXmlString(huge));

    // Rules that read as rules and hold a bad value are skipped once read.
    ExpectedLog unreadable("Could not load ruleset"), skipped("Skipping ruleset"), packed("Could not decompress");
    ExpectedLog told("UserMessageInstance is null");  // Nobody shows messages here, but each bad file has one.
    EXPECT_THAT(Reload(), ElementsAre("Good"));
    // Which of the two messages a file causes depends on how far reading gets, so only the sum is
    // fixed: one for each of the six bad files.
    EXPECT_EQ(unreadable.Count() + skipped.Count(), 6);
    EXPECT_EQ(told.Count(), 6);
    // The good file and the six bad ones: loading skips what it can't read but deletes nothing.
    EXPECT_EQ(Files::List(SaveFolders::Rules()).size(), 7u);
}

TEST_F(RulesetFileTest, OverwritingLetsTheOldPresetGoOnlyOnceTheNewOneIsWritten) {
    // Replaces old by the current settings and waits as Save does, returning null when the new
    // file could not be written.
    const auto overwrite = [&](GameSettings::PresetPtr old, const std::string& name) {
        GameSettings::PresetPtr created;
        GameRulePreset::OverwriteRules(
            old, name, "Over", [&](auto changed) { renamedTo = changed; }, [&](auto preset) { created = preset; });
        EXPECT_TRUE(WaitForBackground([&] { return created || WorkerThreadManager::Instance().IsIdle(); }));
        return created;
    };
    settings.SetMaxScore(400);
    GameSettings::PresetPtr mine = Save("Mine");

    settings.SetMaxScore(300);
    renamedTo.clear();
    // Once trimmed, the name equals that of the preset being replaced, so it must not be counted
    // as taken and turned into "Mine (1)".
    GameSettings::PresetPtr same = overwrite(mine, " Mine ");
    ASSERT_TRUE(same);
    EXPECT_EQ(same->PathToFile, PathOf("Mine")) << "an unchanged name keeps its file";
    EXPECT_EQ(renamedTo, "Mine");
    EXPECT_EQ(settings.GetCurrentRuleset(), same);
    EXPECT_EQ(settings.GetRulesetIndex(mine.get()), -1);
    ASSERT_THAT(Reload(), ElementsAre("Mine"));
    EXPECT_EQ(settings.ToLastPreset()->MaxScore, 300);

    // The current preset is the reloaded "Mine", made current by the ToLastPreset call just above.
    // With a new name the old file has to disappear after the new one is written.
    GameSettings::PresetPtr yours = overwrite(settings.GetCurrentRuleset(), "Yours");
    ASSERT_TRUE(yours);
    EXPECT_FALSE(Files::Exists(PathOf("Mine")));
    ASSERT_THAT(Reload(), ElementsAre("Yours"));

    // The folder takes no file, as a read-only one would not: the old preset stays whole, in the list and on disk.
    GameSettings::PresetPtr kept = settings.ToLastPreset();
    const Bytes before = Files::ReadBytes(kept->PathToFile);
    const std::string folder = SaveFolders::Rules();
    // The immutable flag stops even root from adding or removing entries, which permission bits
    // would not. Setting it takes privileges and a file system that supports it, hence the skip.
    if (std::system(fmt::format("chattr +i '{}' 2>/dev/null", folder).c_str()) != 0)
        GTEST_SKIP() << "this file system cannot lock a folder";
    const auto unlock = [](const std::string* locked) { std::system(fmt::format("chattr -i '{}'", *locked).c_str()); };
    // Used as a scope guard: the deleter unlocks the folder even if the test leaves early, since a
    // locked folder could not be cleaned up. It points at folder, which is declared earlier and so
    // outlives it. The explicit unlock below comes first in a normal run, and repeating it changes
    // nothing.
    const std::unique_ptr<const std::string, decltype(unlock)> unlocking(&folder, unlock);
    // A value unlike the 300 on disk, so that a partial overwrite would show in the reload below.
    settings.SetMaxScore(150);
    {
        ExpectedLog refused("Couldn't save file");
        // A locked folder still permits writing into a file it already holds. The refusal under an
        // unchanged name therefore shows that the new content goes to a separate file first.
        EXPECT_FALSE(overwrite(kept, "Yours"));
        EXPECT_FALSE(overwrite(kept, "Theirs"));
        EXPECT_EQ(refused.Count(), 2);
    }
    unlock(&folder);
    EXPECT_EQ(Files::ReadBytes(kept->PathToFile), before);
    EXPECT_NE(settings.GetRulesetIndex(kept.get()), -1);
    EXPECT_THAT(Reload(), ElementsAre("Yours"));
    EXPECT_EQ(settings.ToLastPreset()->MaxScore, 300);

    // An old file that will not go keeps its preset, and the player hears of it; the new one is kept all the same.
    GameSettings::PresetPtr stuck = Save("Stuck");
    // The path now names the rules folder itself, which is not empty, so deleting the "file"
    // fails.
    stuck->PathToFile = SaveFolders::Rules();
    {
        ExpectedLog failure("Could not delete rule");
        EXPECT_TRUE(overwrite(stuck, "Other"));
        EXPECT_EQ(failure.Count(), 2) << "the file, and then the preset that stays";
    }
    EXPECT_NE(settings.GetRulesetIndex(stuck.get()), -1);
}

TEST_F(RulesetFileTest, DeletingRemovesFileAndPresetTogetherOrNeither) {
    std::vector<bool> answers;
    auto answer = [&](bool deleted) { answers.push_back(deleted); };
    // The preset at index 0 gets no answer at all: three deletions are asked for, but only two
    // answers are expected at the end.
    GameRulePreset::DeleteRuleset(settings.GetRulesetByIndex(0), answer);
    GameRulePreset::DeleteRuleset(Save("Gone"), answer);
    EXPECT_THAT(Reload(), ElementsAre());

    GameSettings::PresetPtr stuck = Save("Stuck");
    stuck->PathToFile = SaveFolders::Rules();
    ExpectedLog failure("Could not delete rule");
    GameRulePreset::DeleteRuleset(stuck, answer);
    EXPECT_EQ(settings.GetCurrentRuleset(), stuck);
    // Read without waiting, so DeleteRuleset must give its answer before it returns.
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(RulesTest, ReadingAPresetFillsGapsAndClampsValues) {
    // The attribute takes boolean words as well as the enum's own names: "True" stands for
    // TwoPlayers and "false" for Off.
    for (auto [text, value] : {std::pair{"True", DoublePartyBox::TwoPlayers},
                               {"false", DoublePartyBox::Off},
                               {"Always", DoublePartyBox::Always}}) {
        EXPECT_EQ(PresetFrom(fmt::format("<r><rules DoublePartyBox='{}'/></r>", text)).DoublePartyBox, value);
    }

    ExpectedLog duplicate("Duplicate entry in preset data for block ID 2"), notANumber("ParseAttrInt (abc)");
    GameRulePreset preset = PresetFrom(R"(<Ruleset>
        <rules MaxScore="99999" MaxRounds="abc" PlaceTime="NaN"/>
        <points><point Type="trap"/><point Type="trap" Value="10"/></points>
        <blocks><block BlockID="2" Frequency="12"/><block BlockID="2"/><block BlockID="3" Frequency="-1"/><block BlockID="70"/></blocks>
    </Ruleset>)");
    EXPECT_EQ(preset.Name, "???");
    // Too large a score is cut to the limit, while the unreadable round count is logged and
    // becomes 12.
    EXPECT_EQ(preset.MaxScore, settings.maxMaxScore);
    EXPECT_EQ(preset.MaxRounds, 12);
    // NaN fails every ordered comparison, so a plain clamp would let it through; it has to end up
    // as 0.
    EXPECT_EQ(preset.PlaceTime, 0);
    EXPECT_EQ(preset.numRespawns, 1);
    ASSERT_EQ(preset.Points().size(), 1u);
    // The first of two entries for one type wins: the point keeps the filled-in value 50 and
    // ignores the later 10.
    EXPECT_EQ(preset.Points().begin()->second, (PointData{PointBlockType::trap, true, 50, false, false, true}));

    // Plank's 1 must not survive, because a block the preset doesn't mention is reset too. Block 2
    // asks for 12 and gets 9, its duplicate is ignored, and block 3 goes from -1 to 0.
    settings.SetBlockFrequency(Plank, 1);
    settings.ReadBlockSettings(preset);
    EXPECT_THAT(Frequencies(), ElementsAre(7, 9, 0, 0));
}

TEST_F(RulesTest, APresetWithoutSomeSectionsReadsBackAsItWasRead) {
    constexpr std::string_view rules = R"(<rules MaxScore="300" MaxRounds="8"/>)";
    constexpr std::string_view points = R"(<points><point Type="win" Value="40"/><point Type="coin"/></points>)";
    constexpr std::string_view rest = R"(<blocks><block BlockID="2" Frequency="3"/></blocks><mods GravityMode="1"/>)";
    for (const std::string& file : {fmt::format("<Ruleset>{}{}</Ruleset>", points, rest),
                                    fmt::format("<Ruleset>{}{}</Ruleset>", rules, rest), std::string("<Ruleset/>")}) {
        SCOPED_TRACE(file);
        GameRulePreset read = PresetFrom(file);
        // Values filled in for a missing section must already lie within the limits. Otherwise the
        // next read would clamp them and the round trip below would give a different text.
        EXPECT_GE(read.MaxScore, settings.minMaxScore);
        for (const auto& [type, point] : read.Points()) {
            EXPECT_GE(point.Value, settings.minPointValue) << EnumName(type);
            EXPECT_LE(point.Value, settings.maxPointValue) << EnumName(type);
        }
        std::string saved = read.GetRulesetXmlString();
        EXPECT_EQ(PresetFrom(saved).GetRulesetXmlString(), saved);
    }
}

TEST_F(RulesTest, PremadePresetsTravelAsAnIndexAndOthersAsText) {
    // The four flags stand for rules, points, blocks and mods in that order; the mixed values
    // would reveal a swap.
    MsgApplyRuleset premade = settings.GetRulesetByIndex(2)->GenerateApplyRulesetMessage(true, false, true, false);
    EXPECT_EQ(premade.premadeIdx, 2);
    EXPECT_EQ(premade.rulesetXML, "");
    EXPECT_TRUE(premade.applyRules && !premade.applyPoints && premade.applyBlocks && !premade.applyMods);

    MsgApplyRuleset custom =
        GameRulePreset::GetRulesetFromCurrentRules().GenerateApplyRulesetMessage(true, true, true, true);
    EXPECT_EQ(custom.premadeIdx, -1);
    // The text alone must be enough to rebuild a preset that matches the current settings in all
    // four parts.
    EXPECT_TRUE(PresetFrom(custom.rulesetXML).IsCurrentlyApplied(true, true, true, true));
}

}  // namespace
}  // namespace brambleton
