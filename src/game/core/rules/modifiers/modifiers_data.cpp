/*
 * Holds the one shared Modifiers object and ties its authored fields to the keys of the asset.
 * GetInstance hands that object out and loads it first if that has not happened yet. The live
 * selections, such as GravityMode, have no key here: the asset supplies tables and tuning values,
 * not which modifiers are chosen.
 */
#include "engine/assets/data_asset.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/settings_asset.h"

namespace brambleton {

namespace {

// The object behind every GetInstance call, so a selection written through one reference is seen
// by all other users.
SettingsAsset<Modifiers> asset("ModifierSettings");

}  // namespace

void Modifiers::LoadModifiersAsset(std::function<void()> onSuccess, std::function<void()> onFail) {
    Log::Info("[Modifiers] Loading Modifiers HERE.");
    asset.Reload(onSuccess, onFail);
}

Modifiers& Modifiers::GetInstance() {
    // Only a fallback for callers that come too early. The load gets no callbacks here, so a
    // failure is not reported to the caller.
    if (!asset.IsLoaded()) {
        Log::Warning("[Modifiers] Tried accessing Modifiers before loading its corresponding asset.");
        LoadModifiersAsset();
    }
    return asset.Get();
}

// The strings are the asset's own keys, with its mixed capitals, such as "jetpackThrust" beside
// "JetPackWinSpiralDecay". A member can be renamed freely, but its string has to keep matching the
// data.
void Modifiers::Describe(Fields& fields) {
    // The tables are required because the getters index them without a check for an empty one, and
    // several also divide by the first entry. Entry 0 must be the normal value in each.
    fields.Required("GravityValues", GravityValues);
    fields.Required("JumpSpeedValues", JumpSpeedValues);
    fields.Required("SprintModifiers", SprintModifiers);
    fields.Required("GameSpeedValues", GameSpeedValues);
    fields.Required("PlatformMoveSpeedValues", PlatformMoveSpeedValues);
    // Shares PlatformSpeedMode with the table above, so both need the same order and length.
    fields.Required("RotatorSpeedValues", RotatorSpeedValues);
    fields.Required("RateOfFireValues", RateOfFireValues);
    fields.Required("RateOfFireAudioEventStrings", RateOfFireAudioEventStrings);
    fields.Required("ProjectileSpeedValues", ProjectileSpeedValues);
    fields.Required("MultiJumpValues", MultiJumpValues);
    fields.Required("ProjectileExplosionScales", ProjectileExplosionScales);
    // This table and the next three are all indexed by CharacterSizeMode. Each lookup clamps to
    // its own table's length: with six scales but four zoom multipliers, mode 5 would pair the
    // sixth scale with the fourth zoom.
    fields.Required("CharacterScales", CharacterScales);
    fields.Required("CharacterSizeSpeedScales", CharacterSizeSpeedScales);
    fields.Required("CharacterSizeZoomMultipliers", CharacterSizeZoomMultipliers);
    fields.Required("CharacterLightCellTriggerRadiusMultipliers", CharacterLightCellTriggerRadiusMultipliers);
    // Serves both meteors and lava, each with its own selection.
    fields.Required("DoomsdayModifierTimes", DoomsdayModifierTimes);

    // From here on a key may be absent; the numbers and flags start at 0 or false in the class.
    fields.Optional("ModsAlwaysOnDebug", ModsAlwaysOnDebug);
    fields.Optional("DefaultSprintExtraSpeed", DefaultSprintExtraSpeed);
    fields.Optional("FrictionlessFrictionValue", FrictionlessFrictionValue);
    fields.Optional("PlayerCollisionsStartInvincibilityTime", PlayerCollisionsStartInvincibilityTime);

    fields.Optional("jetpackThrust", jetpackThrust);
    fields.Optional("jetpackVelocityModifier", jetpackVelocityModifier);
    fields.Optional("JetpackJumpSpeedModifier", JetpackJumpSpeedModifier);
    fields.Optional("JetpackWallJumpSpeedModifier", JetpackWallJumpSpeedModifier);
    fields.Optional("JetpackHorizontalForcedSpeed", JetpackHorizontalForcedSpeed);
    fields.Optional("JetpackDeathSpiralUpAccel", JetpackDeathSpiralUpAccel);
    fields.Optional("JetpackDeathSpiralCenterAccel", JetpackDeathSpiralCenterAccel);
    fields.Optional("JetpackDeathSpiralRPS", JetpackDeathSpiralRPS);
    fields.Optional("JetpackDeathSpiralTime", JetpackDeathSpiralTime);
    fields.Optional("JetpackDeathSpiralNoise", JetpackDeathSpiralNoise);
    fields.Optional("JetPackDeathSpiralDecay", JetPackDeathSpiralDecay);
    fields.Optional("JetpackWinSpiralUpAccel", JetpackWinSpiralUpAccel);
    fields.Optional("JetpackWinSpiralCenterAccel", JetpackWinSpiralCenterAccel);
    fields.Optional("JetpackWinSpiralRPS", JetpackWinSpiralRPS);
    fields.Optional("JetpackWinSpiralTime", JetpackWinSpiralTime);
    fields.Optional("JetpackWinSpiralNoise", JetpackWinSpiralNoise);
    fields.Optional("JetPackWinSpiralDecay", JetPackWinSpiralDecay);

    fields.Optional("agonyTimeLimit", agonyTimeLimit);
    fields.Optional("agonyTimeLimitInvisible", agonyTimeLimitInvisible);
    fields.Optional("zombificationTime", zombificationTime);
    fields.Optional("zombificationSpeedMultiplier", zombificationSpeedMultiplier);
    fields.Optional("zombificationJumpSpeedMultiplier", zombificationJumpSpeedMultiplier);
    fields.Optional("zombieAnimatorSpeed", zombieAnimatorSpeed);

    fields.Optional("DoomsdayMeteorsFullRampUpSeconds", DoomsdayMeteorsFullRampUpSeconds);
    fields.Optional("DoomsdayLavaRiseSpeed", DoomsdayLavaRiseSpeed);
}

}  // namespace brambleton
