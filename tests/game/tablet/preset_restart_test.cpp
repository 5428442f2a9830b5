/*
 * Saves a rule preset in a forked child process and loads it in the parent, so that the rules can
 * come back only through the file and not through memory. The child changes the settings, saves
 * them on the overlay and reports by its exit code. The parent waits for it, boots a game of its
 * own, makes the same changes to learn the expected values, resets to defaults and then applies
 * the loaded preset. Both processes run ChangeEverything separately, so it must give the same
 * values each time.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "support/own_process.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// A preset saved by one run of the game and read by the next, in the same data folder.
class PresetRestartTest : public Playtest {
protected:
    /// Every rule, point, piece and modifier away from the default preset.
    static void ChangeEverything() {
        GameSettings& settings = GameSettings::GetInstance();
        settings.SetMaxScore(450);
        settings.SetGameLimitType(GameLimitType::TIME);
        settings.SetMaxRounds(20);
        settings.SetMaxTime(1200);
        settings.PlaceTime = 25;
        settings.UsePlaceTimer = false;
        settings.DoublePartyBox = DoublePartyBox::Always;
        settings.RunTimerLimit = 90;
        settings.CreativePiecesPerRound = 3;
        settings.respawnMode = RespawnMode::RespawnsPerMatch;
        settings.numRespawns = 4;
        settings.partyBoxMode = PartyBoxMode::AutoRandom;
        settings.competitiveRandomizer = true;
        for (PointBlockType type : settings.PointTypes()) {
            // The number of the type spreads the values: for 3 the points are 15 + 15 = 30,
            // disabled and always awarded; for 4 they are 35, enabled and not always awarded.
            settings.SetPointTypeValue(type, 15 + 5 * ToInt(type));
            settings.SetPointTypeEnabled(type, ToInt(type) % 2 == 0);
            settings.SetAlwaysAwardPointType(type, ToInt(type) % 3 == 0);
        }
        // Runs through all ten steps, 0 to 9, over and over: index 13 gets step 3.
        for (int index = 0; index < PlaceableMetadataList::Instance()->AllBlockListLength(); ++index)
            settings.SetBlockFrequency(index, index % 10);
        ModSource mods;
        mods.GravityMode = 1;
        mods.JumpSpeedMode = 2;
        mods.WallSlidesDisabled = true;
        mods.InvisibilityMode = 3;
        mods.CameraFlipMode = 2;
        mods.DoomsdayLavaMode = 1;
        mods.Frictionless = true;
        mods.ForceLobbyModifiers = true;
        mods.WriteToModSettings(true);
    }

    /// What the live settings hold, part by part.
    struct Snapshot {
        MatchRules rules;
        PointTable points;
        std::vector<int> steps;
        ModSource mods;
    };

    static Snapshot Take() {
        const GameSettings& settings = GameSettings::GetInstance();
        // Rules and points are copied by value, so a snapshot keeps its numbers when the live
        // settings are reset afterwards.
        Snapshot taken{settings.Rules(), settings.Points(), {}, {}};
        for (int index = 0; index < PlaceableMetadataList::Instance()->AllBlockListLength(); ++index) {
            if (PlaceableMetadataList::Instance()->GetPlaceableByIndex(index))
                taken.steps.push_back(GameSettings::GetInstance().GetBlockFrequency(index));
        }
        taken.mods.ReadFromModSettings();
        return taken;
    }

    static void ExpectEqual(const Snapshot& a, const Snapshot& b) {
        EXPECT_EQ(a.rules.MaxScore, b.rules.MaxScore);
        EXPECT_EQ(a.rules.MaxRounds, b.rules.MaxRounds);
        EXPECT_EQ(a.rules.MaxTime, b.rules.MaxTime);
        EXPECT_EQ(a.rules.PlaceTime, b.rules.PlaceTime);
        EXPECT_EQ(a.rules.UsePlaceTimer, b.rules.UsePlaceTimer);
        EXPECT_EQ(a.rules.GameLimitType, b.rules.GameLimitType);
        EXPECT_EQ(a.rules.DoublePartyBox, b.rules.DoublePartyBox);
        EXPECT_EQ(a.rules.RunTimerLimit, b.rules.RunTimerLimit);
        EXPECT_EQ(a.rules.CreativePiecesPerRound, b.rules.CreativePiecesPerRound);
        EXPECT_EQ(a.rules.respawnMode, b.rules.respawnMode);
        EXPECT_EQ(a.rules.numRespawns, b.rules.numRespawns);
        EXPECT_EQ(a.rules.partyBoxMode, b.rules.partyBoxMode);
        EXPECT_EQ(a.rules.competitiveRandomizer, b.rules.competitiveRandomizer);
        // Equal sizes, together with finding each type of a in b, also rule out extra types in b.
        // A failed ASSERT leaves only this function, and the steps and modifiers then go
        // uncompared.
        ASSERT_EQ(a.points.size(), b.points.size());
        for (const auto& [type, point] : a.points) {
            const PointData* other = b.points.find(type);
            ASSERT_TRUE(other) << EnumName(type);
            EXPECT_EQ(point, *other) << EnumName(type);
        }
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.mods, b.mods);
    }

    /// The first run: the host saves the live rules on the tablet's overlay, under a name typed in.
    void SaveOnTheOverlay() {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        ChangeEverything();
        const Ref<TabletPresetSelectOverlay> overlay =
            Instantiate(Templates::Get("tablet/rulebook/presets_overlay"))->Find<TabletPresetSelectOverlay>();
        overlay->Initialize(TabletPresetSelectOverlay::Mode::Save, [overlay] { overlay->SwitchToFileDialog(); });
        RunSeconds(1);
        // Index -1 picks the entry for a new preset instead of an existing one.
        overlay->OnSelectPreset(-1);
        overlay->NameField().SetText("Picnic");
        overlay->DescriptionField().SetText("Everything our way");
        RunSeconds(0.5);
        // Taken before confirming, so that the last check can show that saving leaves the live
        // rules alone.
        const Snapshot saved = Take();
        overlay->OnClickNameEntryConfirm(nullptr);
        RunSeconds(1);
        EXPECT_FALSE(overlay->IsOpen());
        EXPECT_TRUE(Files::Exists(SaveFolders::Rules() + "/Picnic.ruleset"));
        ExpectEqual(Take(), saved);
    }
};

TEST_F(PresetRestartTest, APresetSavedBeforeARestartLoadsEveryRuleAsItWas) {
    if (RanInAProcessOfItsOwn()) return;
    // Forked before this test boots the game: only the calling thread lives on in a child, so
    // worker threads already running would be missing there.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        SaveOnTheOverlay();
        // _exit skips the usual flushing of streams, so without this the child's failure messages
        // could be lost. It also keeps the child from returning into the test runner and running
        // on beside the parent.
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    // WIFEXITED comes first because a child killed by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run saved";

    // The second run starts from the default rules, and finds the preset with the main user's save.
    Boot({.scene = "Empty"});
    ASSERT_TRUE(WaitForScene("Empty"));
    ChangeEverything();
    const Snapshot expected = Take();
    GameSettings& settings = GameSettings::GetInstance();
    // Clears the changes just made to build the expected snapshot. Without this the final
    // comparison would pass even if the preset restored nothing.
    settings.SetAllDefaults();
    StatTracker::Instance().LoadGameForMainUser();
    // The load may still be busy on the worker threads, so the preset list is read only once they
    // are idle and two frames have passed.
    ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    RunFrames(2);

    GameSettings::PresetPtr picnic;
    for (const auto& preset : settings.RulePresetList()) {
        if (preset->Name == "Picnic") picnic = preset;
    }
    ASSERT_TRUE(picnic);
    EXPECT_EQ(picnic->Description, "Everything our way");
    // ToPreset takes a position in the preset list, so the pointer is first turned back into its
    // index.
    settings.ToPreset(settings.GetRulesetIndex(picnic.get()));
    ExpectEqual(Take(), expected);
}

}  // namespace
}  // namespace brambleton
