/*
 * Checks modifiers as data: how selections are stored, put into effect, listed as text, read from
 * XML and weighed in pairs. Writing a selection into the shared modifiers and having it in effect
 * are separate steps, and the getters return normal values until the second one is taken. The
 * fixture reloads modifiers and settings for its tests, while the matrix test needs no fixture.
 */
#include "game/core/rules/modifiers/modifier_pair_matrix.h"
#include "rules_fixture.h"

namespace brambleton {
namespace {

TEST_F(RulesTest, SelectionsChangePlayOnlyWhileInEffect) {
    ModSource{.GravityMode = 1,
              .JumpSpeedMode = 2,
              .WallSlidesDisabled = true,
              .MultiJumpMode = 3,
              .CharacterSizeMode = 4,
              .CameraFlipMode = 2,
              .DoomsdayLavaMode = 2}
        .WriteToModSettings(true);
    // The selections are stored by now, but the getters still answer with the defaults.
    EXPECT_EQ(mods.Gravity(), 64.8f);
    EXPECT_EQ(mods.MaxAirJumps(), 0);
    EXPECT_EQ(mods.WallJumpHorizontalPush(), 1);
    EXPECT_FALSE(mods.DoomsdayLavaEnabled());
    EXPECT_EQ(mods.DoomsdayLavaDelay(), 15);
    EXPECT_FALSE(mods.AppliedAndNonDefault());

    mods.OnModifiersDynamicChange();  // Without a session there is nobody to tell, nor anywhere to play its sound.
    settings.OnGameStart();
    EXPECT_EQ(mods.Gravity(), 30);
    // This is the largest int, so mode 3 amounts to air jumps without a limit.
    EXPECT_EQ(mods.MaxAirJumps(), 2147483647);
    // The gravity of 30 cancels out: 1.5 * 64.8 / 19 is about 5.12.
    EXPECT_FLOAT_EQ(mods.WallJumpHorizontalPush(), 1.5f * (30 / 19.0f) / (30 / 64.8f));
    EXPECT_TRUE(mods.WallSlidesDisabled() && !mods.WallJumpsDisabled());
    EXPECT_TRUE(mods.CameraFlippedOnSingleAxis() && !mods.CameraFlippedOnX());
    EXPECT_STREQ(mods.CharacterScaleAudioStateString(), "Way_Big");

    // No such mode exists, and the getter must still come back with a usable gravity.
    mods.GravityMode = 77;
    EXPECT_EQ(mods.Gravity(), 100);

    settings.OnTreehouseStart();
    EXPECT_FALSE(mods.ModsApplied() || mods.IsNonDefault()) << "the selected preset has no modifiers";
}

TEST_F(RulesTest, EveryModeOfEveryModifierIsListedByName) {
    EXPECT_EQ(mods.GetCurrentModifierListString(true), "No modifiers");
    ModSource{.WallJumpsDisabled = true, .JetpackMode = true, .DoomsdayMeteorsMode = 3}.WriteToModSettings(true);
    EXPECT_EQ(mods.GetCurrentModifierListString(true), "Wall jumps: Off\nJetpacks!\nMeteor shower: 30 s delay");
    // With true the list shows what is selected, and with false what is in effect, which is
    // nothing yet.
    EXPECT_EQ(mods.GetCurrentModifierListString(false), "No modifiers");

    for (int mode = 1; mode <= 5; ++mode) {
        ModSource all;
        Fields fields = Fields::Of(all);
        for (const Field& field : fields.All()) {
            // Assigning through the field table reaches any modifier added later without a change
            // here. Switches are on in all five rounds, and numbers take the mode.
            field.Assign(field.Parse(field.type == &FieldType::Of<bool>() ? "true" : std::to_string(mode)));
        }
        // Modifiers with fewer than five modes are brought back to their last one, so they still
        // appear in the list.
        all.ClampNumericValues();
        all.WriteToModSettings(true);
        std::string list = mods.GetCurrentModifierListString(true);
        // Line breaks stand between entries, so 20 of them mean 21 modifiers.
        EXPECT_EQ(std::ranges::count(list, '\n'), 20);
        EXPECT_EQ(std::ranges::count(list, ':'), 17) << "all but four have a value";
    }
}

TEST_F(RulesTest, ModsElementIsClampedAndKeepsItsOrder) {
    ModSource read =
        PresetFrom("<r><mods DoomsdayLavaMode='99' CharacterSizeMode='-4' Frictionless=' tRue'/></r>").mods;
    // 99 is cut to the last lava mode, 13, and -4 to 0, which equals the default. Spaces and odd
    // capitals in a truth value are accepted, but the digit 1 is not.
    EXPECT_EQ(read, (ModSource{.DoomsdayLavaMode = 13, .Frictionless = true}));
    EXPECT_THROW(PresetFrom("<r><mods JetpackMode='1'/></r>"), ParseError);

    pugi::xml_document document;
    read.WriteToXmlNode(document.append_child("mods"));
    EXPECT_THAT(GetXmlString(document),
                testing::StartsWith(
                    R"(<mods GravityMode="0" JumpSpeedMode="0" SprintSpeedMode="0" WallJumpsDisabled="False")"));

    mods.modsPreview = true;
    read.WriteToModSettings(false);
    // Written with false, the selection reaches the modifiers but leaves the preview switch as it
    // was.
    EXPECT_TRUE(mods.modsPreview && mods.frictionless);
    EXPECT_FALSE(read.IsCurrentlyApplied());
}

TEST(ModifierPairMatrix, NormalisedRowsWeighTheOtherModifiersToOne) {
    EXPECT_EQ(ModifierPairMatrix::GetValue(1000, 1001, false), 0.7146f);
    EXPECT_EQ(ModifierPairMatrix::GetValue(1026, 1000, false), 0.1872f);
    for (int row = 0; row < 26; ++row) {
        float sum = 0;
        // The diagonal is left out of the sum. Its plain entry holds the total that the others
        // must reach, give or take rounding.
        for (int column = 0; column < 26; ++column)
            sum += column == row ? 0 : ModifierPairMatrix::GetValueAt(row, column, true);
        EXPECT_NEAR(sum, ModifierPairMatrix::GetValueAt(row, row, false), 0.001) << row;
    }
    ExpectedLog outside("Invalid values given for modifier matrix");
    EXPECT_EQ(ModifierPairMatrix::GetValue(999, 1000, false), 0);
    // 1026 has a plain row, as read above, but no normalised one, so it warns just like the
    // unknown 999.
    EXPECT_EQ(ModifierPairMatrix::GetValue(1026, 1000, true), 0);
    EXPECT_EQ(outside.Count(), 2);
}

}  // namespace
}  // namespace brambleton
