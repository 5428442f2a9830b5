/*
 * Runs the save and load of presets in the booted game instead of a bare fixture. A preset is
 * saved, three unreadable files are put beside it, and loading the main user's save then triggers
 * the reading. The worker must be idle and further frames must pass before the list is compared.
 * Only the good preset may appear, while all the files stay on disk.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

/// The booted game, whose presets come back with the main user's save, on the real catalogue.
class SavedRulesPlayTest : public Playtest {
protected:
    static std::vector<std::string> PlayersPresets() {
        std::vector<std::string> names;
        for (const auto& preset : GameSettings::GetInstance().RulePresetList()) {
            if (!preset->IsPremade) names.push_back(preset->Name);
        }
        return names;
    }

    static Files::Path PathOf(const std::string& name) { return SaveFolders::Rules() + "/" + name + ".ruleset"; }
};

TEST_F(SavedRulesPlayTest, PresetsComeBackWithTheSaveAndBadFilesStayOnDisk) {
    Boot({.scene = "Empty"});
    ASSERT_TRUE(WaitForScene("Empty"));
    GameSettings& settings = GameSettings::GetInstance();
    settings.SetMaxScore(400);
    settings.SetBlockFrequency(2, 9);
    GameSettings::PresetPtr saved;
    GameRulePreset::SaveRules("Picnic", "", {}, [&](auto preset) { saved = preset; });
    // The callback fills saved during a frame, so it is still null until one has run.
    RunFrames(1);
    ASSERT_TRUE(saved);

    Bytes cutShort = Files::ReadBytes(saved->PathToFile);
    cutShort.resize(cutShort.size() / 2);
    Files::Write(PathOf("cut"), cutShort);
    Files::Write(PathOf("foreign"), "<scene levelSceneName='Farm'/>");
    // Valid XML padded with 2 MiB of blanks, to be refused for its size alone.
    Files::Write(PathOf("oversized"), "<Ruleset/>" + std::string(2 << 20, ' '));

    ExpectedLog unreadable("Could not load ruleset"), packed("Could not decompress");
    StatTracker::Instance().LoadGameForMainUser();
    ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    // An idle worker is not taken as the end: the list is checked only after two more frames.
    RunFrames(2);
    EXPECT_THAT(PlayersPresets(), ElementsAre("Picnic"));
    // One message for each of the cut, foreign and oversized files.
    EXPECT_EQ(unreadable.Count(), 3);
    EXPECT_EQ(Files::List(SaveFolders::Rules(), ".ruleset").size(), 4u);

    EXPECT_EQ(settings.MaxScore(), 250) << "loading a save selects the default";
    // Applies the preset as well as returning it, which is why the score goes from 250 to 400.
    GameSettings::PresetPtr loaded = settings.ToLastPreset();
    EXPECT_EQ(settings.MaxScore(), 400);
    EXPECT_EQ(settings.GetBlockFrequency(2), 9);
    EXPECT_TRUE(saved->IsCurrentlyApplied(true, true, true, true));

    const Files::Path plain = DataFolder::Path() / "plain.xml";
    const std::string unpack = fmt::format("xz --format=lzma -dc '{}' > '{}'", loaded->PathToFile, plain.string());
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    EXPECT_EQ(Files::ReadText(plain), loaded->GetRulesetXmlString());
}

}  // namespace
}  // namespace brambleton
