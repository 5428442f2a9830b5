/*
 * Checks the match rules: their defaults and bounds, the presets that replace them, and the texts
 * made from them. The fixture reloads the settings before a test, so changes to the shared
 * instance do not carry over. Presets are applied to the settings and then asked whether they are
 * in force, which compares them with the current values rather than with a remembered choice.
 * Expected frequencies refer to the fixture's small catalogue and come in the order plank, saw,
 * bomb, flag.
 */
#include "rules_fixture.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

TEST_F(RulesTest, StartsWithFivePointsInTwelveRoundsAndPiecesByRarity) {
    // The score is kept in smaller units, and this call turns it into whole points for display.
    EXPECT_EQ(settings.GetPointLimitValueString(settings.MaxScore()), "5");
    EXPECT_EQ(settings.MaxRounds(), 12);
    EXPECT_EQ(settings.PointTypeValue(PointBlockType::win), ScoreUnitsPerPoint);
    EXPECT_THAT(Frequencies(), ElementsAre(7, 5, 2, 0));
    // The flag is never picked and the long plank counts with the plank, which leaves plank, saw
    // and bomb.
    EXPECT_EQ(settings.AvailableBlocks(), 3);
    EXPECT_TRUE(settings.DefaultRuleset().IsCurrentlyApplied(true, true, true, true));
    EXPECT_EQ(settings.GetRulesListString(), "");

    ASSERT_EQ(Count(settings.characterColors), AnimalSlotCount - 1);
    // The first animal slot has no colour entry, so slot n is found at index n - 1.
    for (int n = 1; n < AnimalSlotCount; ++n) EXPECT_EQ(ToInt(settings.characterColors[n - 1].type), n);
}

TEST_F(RulesTest, EveryPremadePresetIsDistinctNamedAndSurvivesBeingSaved) {
    for (const auto& preset : settings.RulePresetList()) {
        SCOPED_TRACE(preset->GetNameString());
        EXPECT_FALSE(preset->GetDescriptionString().empty());
        // Once a preset is applied, the inner loop asks all of them, and just this one may say
        // yes. Two presets with equal contents would both match and fail here.
        settings.ReadAllSettings(*preset);
        for (const auto& other : settings.RulePresetList()) {
            EXPECT_EQ(other->IsCurrentlyApplied(true, true, true, true), other == preset) << other->Name;
        }
        // A value outside the bounds would come back clamped.
        std::string xml = GameRulePreset::GetRulesetFromCurrentRules().GetRulesetXmlString();
        EXPECT_EQ(PresetFrom(xml).GetRulesetXmlString(), xml);
    }
}

TEST_F(RulesTest, PremadePresetDealsByCategoryAndTheDefaultUndoesIt) {
    settings.ReadBlockSettings(GameRulePreset::LoadPremade("Trappers"));
    // The preset lowers the plank from 7 to 3 and raises the saw, a trap, from 5 to 9. The bomb
    // and the flag keep theirs.
    EXPECT_THAT(Frequencies(), ElementsAre(3, 9, 2, 0));
    settings.SetAllDefaults();
    EXPECT_THAT(Frequencies(), ElementsAre(7, 5, 2, 0));

    ExpectedLog noEntry("Could not get block frequency");
    // The long plank is a valid catalogue index but shares the plank's filter entry, so it has no
    // frequency of its own and is answered like an index out of range.
    for (int index : {-1, int{LongPlank}, 99}) EXPECT_EQ(settings.GetBlockFrequency(index), 0);
}

TEST_F(RulesTest, RulesAreClampedAndUnusedPointTypesStayAbsent) {
    settings.SetMaxScore(99999);
    EXPECT_EQ(settings.MaxScore(), settings.maxMaxScore);
    settings.SetMaxTime(0);
    EXPECT_EQ(settings.MaxTime(), settings.minMaxTime);

    ExpectedLog warning("point type: suicide. Type does not exist");
    settings.SetPointTypeEnabled(PointBlockType::suicide, true);
    // Enabling a type that the rules do not list warns and adds nothing, and its value reads as
    // the minimum.
    EXPECT_FALSE(settings.PointTypeEnabled(PointBlockType::suicide));
    EXPECT_EQ(settings.PointTypeValue(PointBlockType::suicide), settings.minPointValue);

    EXPECT_FALSE(settings.AnyWinnerPointsEnabled());
    settings.SetAlwaysAwardPointType(PointBlockType::win, true);
    EXPECT_TRUE(settings.AnyWinnerPointsEnabled());
}

TEST_F(RulesTest, SelectionFollowsItsPresetThroughStepsAndRemovals) {
    int premade = Count(settings.RulePresetList());
    settings.OnRulesDirty();
    EXPECT_EQ(settings.NextPreset(), settings.GetRulesetByIndex(0));
    // With nothing selected, the next preset is the first one, and a step back lands on the last
    // but one.
    settings.ToPrevPreset();
    EXPECT_EQ(settings.RulesetIndex(), premade - 2);

    auto first = std::make_shared<GameRulePreset>();
    auto second = std::make_shared<GameRulePreset>(PresetFrom("<r><rules MaxRounds='3'/></r>"));
    settings.AddRulePreset(first, false);
    settings.AddRulePreset(second, true);
    // Removing an earlier preset moves the later ones down by one index, so the selection must
    // move along to stay on the second.
    settings.RemoveRulePreset(*first);
    EXPECT_EQ(settings.GetCurrentRuleset(), second);
    settings.RemoveRulePreset(*second);
    // Without its preset the selection is gone, but the rules it had set stay in force, hence
    // still 3 rounds.
    EXPECT_TRUE(settings.HasDirtyRuleset());
    EXPECT_EQ(settings.MaxRounds(), 3);

    ExpectedLog refused("Tried to remove premade rule preset.");
    settings.RemoveRulePreset(settings.DefaultRuleset());
    EXPECT_EQ(Count(settings.RulePresetList()), premade);
}

TEST_F(RulesTest, TemporaryRulesetChangesOnlyTheChosenParts) {
    GameRulePreset preset = PresetFrom("<r><rules GameLimitType='TIME' MaxTime='120'/><mods JetpackMode='True'/></r>");
    // The flags choose parts in the order that IsCurrentlyApplied uses, with the rules first and
    // the blocks third. The jetpack is not chosen, so the other parts still equal the default.
    settings.ApplyTemporaryRuleset(preset, true, false, false, false);
    EXPECT_EQ(settings.GetCurrentRuleset(), nullptr);
    EXPECT_TRUE(settings.DefaultRuleset().IsCurrentlyApplied(false, true, true, true));

    // The preset limits the match by time and names no number of rounds, so this change does not
    // count against it. Its time of 120 does, once it becomes 180.
    settings.SetMaxRounds(2);
    EXPECT_TRUE(preset.IsCurrentlyApplied(true, false, false, false));
    EXPECT_FALSE(preset.IsCurrentlyApplied(false, false, true, false)) << "it has no block list";
    settings.SetMaxTime(180);
    EXPECT_FALSE(preset.IsCurrentlyApplied(true, false, false, false));
}

TEST_F(RulesTest, ListsTheRulesThatDifferFromTheDefault) {
    settings.SetMaxScore(149);
    settings.SetGameLimitType(GameLimitType::TIME);
    // The text shows whole minutes cut down, not rounded: 119 / 60 gives 1.
    settings.SetMaxTime(119);
    settings.PlaceTime = 15;
    settings.RunTimerLimit = 45;
    settings.respawnMode = RespawnMode::RespawnsPerMatch;
    settings.partyBoxMode = PartyBoxMode::AutoRandom;
    settings.DoublePartyBox = DoublePartyBox::Off;
    settings.CreativePiecesPerRound = 2;
    settings.competitiveRandomizer = true;
    EXPECT_EQ(settings.GetRulesListString(),
              "Points to win: 2\nMatch length: 1 minute\nTime to place: 15 s\nTime to run: 45 s\n"
              "Respawning: 3 respawns per match\nParty box: Dealt at random\nDouble party box: Off\n"
              "Pieces per round: 2\nSurprise modifiers");

    EXPECT_FALSE(settings.HaveNonDefaultRules()) << "free play has no rules";
    // No rule changes here. The mode alone decides whether the differences listed above count.
    settings.SetGameMode(GameMode::PARTY);
    EXPECT_TRUE(settings.HaveNonDefaultRules());
}

TEST_F(RulesTest, VersionTextsAreCutFromTheFullNumber) {
    Field version = *Fields::Of(settings).Find("versionNumber");
    version.Assign(version.Parse("1.2.3.4"));
    // The fourth part is dropped here, and matchmaking drops the third as well, so 1.2.3 and 1.2.9
    // share the number 1.2.m.
    EXPECT_EQ(settings.VersionNumber(), "1.2.3");
    EXPECT_EQ(settings.MatchmakingNumber(), "1.2.m");
    settings.DebugOutsideEditor = true;
    EXPECT_EQ(settings.VersionNumber(), "1.2.3d");
    version.Assign(version.Parse("2.0"));
    // A short number is filled up with zeros to four parts, and this form carries no debug letter
    // although the flag is still set.
    EXPECT_EQ(settings.VersionNumberToShow(), "2.0.0.0");
}

}  // namespace
}  // namespace brambleton
