#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/system/math/math.h"
#include "game/core/levels/level_name.h"
#include "game/core/rules/modifiers/modifier_modes.h"

namespace brambleton {

class Fields;
struct ModSource;
struct PerLevelLavaSettings;

/// The live gameplay modifiers and the tables that turn them into numbers: the data asset "ModifierSettings".
///
/// The tablet writes the selections. Play reads the getters, which give the normal values while modifiers are not in
/// effect, and the nearest entry for a selection outside its table.
class Modifiers {
public:
    using GravityType = brambleton::GravityType;
    using InvisibilityModes = brambleton::InvisibilityModes;
    using PostDeathBehaviors = brambleton::PostDeathBehaviors;
    using CameraFlipModes = brambleton::CameraFlipModes;

    /// Each level's row in the levels table gives its own.
    using PerLevelLavaSettings = brambleton::PerLevelLavaSettings;

    /// Starts afresh from the asset.
    static void LoadModifiersAsset(std::function<void()> onSuccess = {}, std::function<void()> onFail = {});

    /// Ahead of the boot sequence this warns and loads the asset on the spot.
    static Modifiers& GetInstance();

    void Describe(Fields& fields);

    /// Whether modifiers are in effect: in a match, or in the treehouse while previewed.
    bool ModsApplied() const { return modsApplied || ModsAlwaysOnDebug; }
    void SetModsApplied(bool applied) { modsApplied = applied; }

    static const ModSource& DefaultModSource();
    bool IsNonDefault() const;
    bool AppliedAndNonDefault() const { return ModsApplied() && IsNonDefault(); }

    /// Call after changing selections, so that characters, the time scale and the sound follow at once.
    void OnModifiersDynamicChange();

    float Gravity() const;
    float GravityScale() const;
    float JumpSpeed() const;
    float SprintSpeed() const;
    float WallJumpHorizontalPush() const;
    float WallJumpVerticalPush() const;
    int MaxAirJumps() const;
    bool WallJumpsDisabled() const { return ModsApplied() && wallJumpsDisabled; }
    bool WallSlidesDisabled() const { return ModsApplied() && wallSlidesDisabled; }
    bool DanceInvincibility() const { return ModsApplied() && danceInvincibility; }
    bool MirrorControls() const { return ModsApplied() && mirrorControls; }
    bool JetpackMode() const { return ModsApplied() && jetpackMode; }
    bool PlayerPlayerCollisions() const { return ModsApplied() && playerPlayerCollisions; }
    bool Frictionless() const { return ModsApplied() && frictionless; }
    bool InvisibleWhenMoving() const;
    bool InvisibleWhenStationary() const;
    PostDeathBehaviors PostDeathBehavior() const;

    float CharacterScale() const;
    float CharacterRelativeScale() const;
    float CharacterSizeSpeedMultiplier() const;
    float CharacterSizeZoomMultiplier() const;
    float CharacterLightCellTriggerRadiusMultiplier() const;
    const char* CharacterScaleAudioStateString() const;

    /// The time scale. In a match it differs from normal only for the run.
    float GameSpeed() const;
    float PlatformMoveSpeed() const;
    float RotatorSpeed() const;
    float RateOfFire() const;
    float ProjectileSpeed() const;
    bool ProjectilesExplode() const { return ModsApplied() && ProjectileExplosionMode != 0; }
    float ProjectileExplosionScale() const;

    CameraFlipModes CameraFlipping() const;
    bool CameraFlippedOnX() const;
    bool CameraFlippedOnY() const;
    bool CameraFlippedOnSingleAxis() const { return CameraFlippedOnX() != CameraFlippedOnY(); }

    bool DoomsdayMeteorsEnabled() const { return ModsApplied() && DoomsdayMeteorsMode > 0; }
    bool DoomsdayLavaEnabled() const { return ModsApplied() && DoomsdayLavaMode > 0; }
    int DoomsdayMeteorsDelay() const;
    int DoomsdayLavaDelay() const;

    /// Null for a level that takes the lava as it comes.
    const PerLevelLavaSettings* FindLavaSettingsForLevel(LevelName level) const;

    /// One translated line for each modifier in effect; with `forceModsApplied`, for each one selected.
    std::string GetCurrentModifierListString(bool forceModsApplied) const;

    /// The translated name of a mode; empty for an unknown one.
    static std::string GetGravityValueString(int mode);
    static std::string GetJumpSpeedValueString(int mode);
    static std::string GetSprintSpeedValueString(int mode);  ///< Names every other speed too.
    static std::string GetMultiJumpValueString(int mode);
    static std::string GetProjectileExplosionValueString(int mode);
    static std::string GetCharacterSizeValueString(int mode);
    static std::string GetInvisibilityModeValueString(int mode);
    static std::string GetPostDeathBehaviorValueString(int mode);
    static std::string GetCameraFlipValueString(int mode);
    static std::string GetDoomsdayMeteorsValueString(int mode, int delay);
    static std::string GetDoomsdayLavaValueString(int mode, int delay);
    static std::string GetOnOffValueString(bool onOff);

    // The selections. A number is a position in its table, where 0 is normal.
    int GravityMode = 0;
    int JumpSpeedMode = 0;
    int SprintSpeedMode = 0;
    int GameSpeedMode = 0;
    int PlatformSpeedMode = 0;
    int RateOfFireMode = 0;
    int ProjectileSpeedMode = 0;
    int MultiJumpMode = 0;
    int ProjectileExplosionMode = 0;
    int CharacterSizeMode = 0;
    int invisibilityMode = 0;
    int PostDeathBehaviorMode = 0;
    int CameraFlipMode = 0;
    int DoomsdayMeteorsMode = 0;
    int DoomsdayLavaMode = 0;
    bool wallJumpsDisabled = false;
    bool wallSlidesDisabled = false;
    bool danceInvincibility = false;
    bool mirrorControls = false;
    bool jetpackMode = false;
    bool playerPlayerCollisions = false;
    bool frictionless = false;
    bool modsPreview = false;          ///< Modifiers are in effect in the treehouse too.
    bool forceLobbyModifiers = false;  ///< The treehouse's modifiers win over those of a saved level.

    // Authored.
    bool ModsAlwaysOnDebug = false;
    std::vector<float> GravityValues;
    std::vector<float> JumpSpeedValues;
    std::vector<float> SprintModifiers;
    std::vector<float> GameSpeedValues;
    std::vector<float> PlatformMoveSpeedValues;
    std::vector<float> RotatorSpeedValues;
    std::vector<float> RateOfFireValues;
    std::vector<std::string> RateOfFireAudioEventStrings;
    std::vector<float> ProjectileSpeedValues;
    std::vector<int> MultiJumpValues;
    std::vector<float> ProjectileExplosionScales;
    std::vector<float> CharacterScales;
    std::vector<float> CharacterSizeSpeedScales;
    std::vector<float> CharacterSizeZoomMultipliers;
    std::vector<float> CharacterLightCellTriggerRadiusMultipliers;
    std::vector<int> DoomsdayModifierTimes;  ///< Seconds of delay.

    float DefaultSprintExtraSpeed = 0;
    float FrictionlessFrictionValue = 0;
    float PlayerCollisionsStartInvincibilityTime = 0;

    float jetpackThrust = 0;
    Curve jetpackVelocityModifier;  ///< Share of the thrust, by vertical speed.
    float JetpackJumpSpeedModifier = 0;
    float JetpackWallJumpSpeedModifier = 0;
    float JetpackHorizontalForcedSpeed = 0;
    float JetpackDeathSpiralUpAccel = 0;
    float JetpackDeathSpiralCenterAccel = 0;
    float JetpackDeathSpiralRPS = 0;
    float JetpackDeathSpiralTime = 0;
    float JetpackDeathSpiralNoise = 0;
    Curve JetPackDeathSpiralDecay;
    float JetpackWinSpiralUpAccel = 0;
    float JetpackWinSpiralCenterAccel = 0;
    float JetpackWinSpiralRPS = 0;
    float JetpackWinSpiralTime = 0;
    float JetpackWinSpiralNoise = 0;
    Curve JetPackWinSpiralDecay;

    int agonyTimeLimit = 0;
    int agonyTimeLimitInvisible = 0;
    float zombificationTime = 0;
    float zombificationSpeedMultiplier = 0;
    float zombificationJumpSpeedMultiplier = 0;
    float zombieAnimatorSpeed = 0;

    int DoomsdayMeteorsFullRampUpSeconds = 0;
    float DoomsdayLavaRiseSpeed = 0;

private:
    int InEffect(int selection) const { return ModsApplied() ? selection : 0; }

    bool modsApplied = false;
};

}  // namespace brambleton
