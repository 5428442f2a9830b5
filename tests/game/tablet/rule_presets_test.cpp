/*
 * Checks the presets in GameSettings and the random modifier draw of TabletRulesScreen. The tests
 * turn a ModSource into a list of names that differ from a default-constructed one, then count and
 * search that list. One test draws into local GameRulePreset objects, while another clicks through
 * the instantiated tablet and reads the result back from the live Modifiers singleton. Because the
 * draws are random, both repeat many times and check what must hold for each result, or for the
 * spread of the results. Booting the empty scene comes first in each test.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/system/math/random.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_toggles.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The presets that come with the game, and the randomizer of the rule book's modifiers page.
class RulePresetsTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
    }

    /// The modifiers that differ from their defaults, by name.
    static std::vector<std::string> ChangedModifiers(const ModSource& mods) {
        std::vector<std::string> changed;
        const ModSource plain;
        // The member pointer is deduced with auto, so one lambda serves fields of different types.
        // A field without a note line below goes unseen: a draw that changed it would leave the
        // list one name short of the number drawn.
        const auto note = [&](const char* name, auto ModSource::*field) {
            if (mods.*field != plain.*field) changed.push_back(name);
        };
        note("GravityMode", &ModSource::GravityMode);
        note("JumpSpeedMode", &ModSource::JumpSpeedMode);
        note("WallJumpsDisabled", &ModSource::WallJumpsDisabled);
        note("WallSlidesDisabled", &ModSource::WallSlidesDisabled);
        note("SprintSpeedMode", &ModSource::SprintSpeedMode);
        note("GameSpeedMode", &ModSource::GameSpeedMode);
        note("DanceInvincibility", &ModSource::DanceInvincibility);
        note("InvisibilityMode", &ModSource::InvisibilityMode);
        note("MirrorControls", &ModSource::MirrorControls);
        note("PlatformSpeedMode", &ModSource::PlatformSpeedMode);
        note("RateOfFireMode", &ModSource::RateOfFireMode);
        note("MultiJumpMode", &ModSource::MultiJumpMode);
        note("ProjectileExplosionMode", &ModSource::ProjectileExplosionMode);
        note("CharacterSizeMode", &ModSource::CharacterSizeMode);
        note("JetpackMode", &ModSource::JetpackMode);
        note("PostDeathBehaviorMode", &ModSource::PostDeathBehaviorMode);
        note("CameraFlipMode", &ModSource::CameraFlipMode);
        note("DoomsdayMeteorsMode", &ModSource::DoomsdayMeteorsMode);
        note("DoomsdayLavaMode", &ModSource::DoomsdayLavaMode);
        note("PlayerPlayerCollisions", &ModSource::PlayerPlayerCollisions);
        note("ProjectileSpeedMode", &ModSource::ProjectileSpeedMode);
        note("PreviewModsInTreehouse", &ModSource::PreviewModsInTreehouse);
        note("ForceLobbyModifiers", &ModSource::ForceLobbyModifiers);
        note("Frictionless", &ModSource::Frictionless);
        return changed;
    }
};

// The front of the preset list must be the very object that DefaultRuleset returns, hence the
// comparison of addresses. A score of 250 for 5 points means 50 to the point.
TEST_F(RulePresetsTest, PremadePresetsAreNamedAndTheDefaultDealsByRarity) {
    GameSettings& settings = GameSettings::GetInstance();
    const GameRulePreset& first = *settings.RulePresetList().front();
    EXPECT_EQ(&first, &settings.DefaultRuleset());
    EXPECT_EQ(first.MaxScore, 250) << "5 points";
    EXPECT_EQ(first.GameLimitType, GameLimitType::ROUNDS);
    EXPECT_EQ(first.MaxRounds, 12);

    // Holds the largest count of changed modifiers in a single preset, so the check after the loop
    // needs just one preset with 8 or more.
    size_t mostModifiers = 0;
    for (const auto& preset : settings.RulePresetList()) {
        ASSERT_TRUE(preset->IsPremade);
        EXPECT_TRUE(Localization::HasTerm(preset->LocalizedName())) << preset->Name;
        EXPECT_TRUE(Localization::HasTerm(preset->LocalizedDescription())) << preset->Name;
        mostModifiers = std::max(mostModifiers, ChangedModifiers(preset->mods).size());
    }
    EXPECT_GE(settings.RulePresetList().size(), 5u);
    EXPECT_GE(mostModifiers, 8u) << "one of them is chaos";

    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        const Placeable* piece = catalogue.GetPlaceableByIndex(index);
        // An index may yield no piece. Pieces with a filter override are passed over, as the
        // rarity rule is checked only for the others.
        if (!piece || !piece->FilterOverride.empty()) continue;
        EXPECT_EQ(first.BlockFrequency(piece), TabletBlockList::GetStepValueFromRarity(piece->BaseRarity))
            << piece->Name;
    }
}

TEST_F(RulePresetsTest, TheRandomizerDrawsEachModifierOnceAwayFromItsDefault) {
    // A bare object is enough here, since RandomizeModifiers writes into the preset it is given.
    const Ref<Object> holder = Object::Create("Rule book");
    const Ref<TabletRulesScreen> rules = holder->Add<TabletRulesScreen>();
    const std::vector<std::string> never{"WallSlidesDisabled", "MirrorControls", "PreviewModsInTreehouse",
                                         "ForceLobbyModifiers"};
    // 200 rounds of four sizes make 800 presets, so that a rare bad draw has a fair chance to
    // show.
    for (int draw = 0; draw < 200; ++draw) {
        for (int num : {1, 3, 5, 10}) {
            GameRulePreset preset;
            {
                // A fresh expectation for each call keeps the count to that call: drawing 5 must
                // log 5 lines.
                ExpectedLog told("Randomizing modifier");
                rules->RandomizeModifiers(preset, num);
                EXPECT_EQ(told.Count(), num);
            }
            const std::vector<std::string> changed = ChangedModifiers(preset.mods);
            // Drawing one modifier twice, or giving it its default value, would make the list
            // shorter than num, such as 9 names for 10 draws.
            EXPECT_EQ(changed.size(), static_cast<size_t>(num)) << "each draw is another modifier";
            for (const std::string& name : never) EXPECT_THAT(changed, testing::Not(testing::Contains(name)));
            // With a table of 5 scales the last index is 4, so a drawn mode has to stay below 4.
            EXPECT_LT(preset.mods.ProjectileExplosionMode,
                      static_cast<int>(Modifiers::GetInstance().ProjectileExplosionScales.size()) - 1)
                << "the largest explosion is left out";
            // Clamping alters a value that lies outside its table, so an unchanged copy proves
            // that the draw was in range.
            GameRulePreset copy = preset;
            copy.mods.ClampNumericValues();
            EXPECT_EQ(copy.mods, preset.mods) << "every value lies in its table";
        }
    }
    GameRulePreset untouched;
    rules->RandomizeModifiers(untouched, 0);
    EXPECT_TRUE(untouched.mods.HasDefaultValues());
}

TEST_F(RulePresetsTest, ARandomizeStartsFromTheDefaultModifiersAndKeepsTheOtherRules) {
    GameSettings& settings = GameSettings::GetInstance();
    Modifiers& mods = Modifiers::GetInstance();
    // The search includes inactive objects because the screen need not be showing yet; it is
    // activated further down.
    const Ref<TabletRulesScreen> rules =
        Instantiate(Templates::Get("tablet/tablet"))->FindInChildren<TabletRulesScreen>(Inactive::Include);
    RunFrames(2);

    // Two rules that are not modifiers, set to values that can be recognised after the 200 rounds.
    settings.SetMaxScore(400);
    settings.SetBlockFrequency(0, 9);
    // The first two must be cleared by the click. A wall slide setting left over would push the
    // counts below to 4, 5, 6 or 11, and 6 and 11 are refused.
    mods.mirrorControls = true;
    mods.wallSlidesDisabled = true;
    mods.modsPreview = true;
    std::map<size_t, int> sizes;
    for (int round = 0; round < 200; ++round) {
        ExpectedLog told("Randomizing modifier");
        rules->OnClickRandomizeModifiers();
        ModSource live;
        live.ReadFromModSettings();
        const std::vector<std::string> changed = ChangedModifiers(live);
        EXPECT_THAT(changed, testing::Not(testing::Contains("MirrorControls"))) << "set by hand, and gone";
        EXPECT_TRUE(mods.modsPreview) << "the treehouse's own switch stays";
        // The preview switch stays on and is itself a changed modifier, so one is taken off: 4
        // changed names mean 3 drawn. An empty list would wrap to a huge key and fail the last
        // check.
        ++sizes[changed.size() - 1];
    }
    EXPECT_EQ(settings.MaxScore(), 400);
    EXPECT_EQ(settings.GetBlockFrequency(0), 9);

    // The list stays shut for a moment after each randomize.
    ASSERT_TRUE(rules->ModifierDisableGroup);
    rules->GetObject().SetActive(true);  // As the tablet shows it.
    RunSeconds(1);
    {
        ExpectedLog told("Randomizing modifier");
        rules->OnClickRandomizeModifiers();
    }
    // Still shut after 0.4 seconds and open after 0.6, so the pause ends somewhere between the
    // two.
    EXPECT_TRUE(rules->ModifierDisableGroup->Disabled());
    RunSeconds(0.4);
    EXPECT_TRUE(rules->ModifierDisableGroup->Disabled());
    RunSeconds(0.2);
    EXPECT_FALSE(rules->ModifierDisableGroup->Disabled());

    // Outside the treehouse its two switches change nothing.
    mods.modsPreview = false;
    // The second argument asks for the change event, so the screen's handlers run as they would
    // for a click.
    rules->previewModifiersToggle->SetValue(true, true);
    rules->forceLobbyModifiersToggle->SetValue(true, true);
    EXPECT_FALSE(mods.modsPreview);
    EXPECT_FALSE(mods.forceLobbyModifiers);
    EXPECT_TRUE(settings.HasDirtyRuleset());
    // Indexing adds a zero entry for a size that never came up; the four sizes read here are all
    // allowed by the loop that follows.
    EXPECT_GT(sizes[3] + sizes[4] + sizes[5], 150);
    EXPECT_LT(sizes[10], 30) << "ten at a time, now and then";
    for (const auto& [count, times] : sizes) EXPECT_THAT(count, testing::AnyOf(3u, 4u, 5u, 10u));
}

}  // namespace
}  // namespace brambleton
