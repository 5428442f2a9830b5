/*
 * Numbers the settings that the tablet handles, in two blocks: rules and options from 0, modifiers
 * from 1000. The values are implicit, so inserting or removing a name shifts those after it in its
 * block, and peers that number them differently would misread each other.
 */
#pragma once

#include "engine/system/text/enum_names.h"

namespace brambleton {

/// A rule, modifier or option that the tablet can change. Peers exchange the numbers.
enum class TabletRule {
    None,
    PointsToWin,
    LengthLimit,
    PlacementTimer,
    RunTimeLimit,
    DoublePartyBox,
    PiecesPerRound,
    PointValue,
    PointEnabled,
    SimpleMessage,
    OptionResolution,
    OptionQuality,
    OptionVsync,
    OptionWindowed,
    OptionShowVersion,
    OptionBackgroundAudio,
    OptionMusicVolume,
    OptionSoundVolume,
    PlayerReportReason,
    OnlineSettingsCameraFollows,
    OnlineSettingsAFKKickTime,
    OnlineSettingsNameDisplay,
    OnlineSettingsEmotes,
    LobbyOptionsTag,
    LobbyOptionsPrivacy,
    TwitchVotingEnabled,
    TwitchChatDisplay,
    GameMode,
    RespawnMode,
    PartyBoxMode,
    CrossPlatformToggle,
    CompetitiveRandomizer,
    // The first block ends at 31, so new rules can follow `CompetitiveRandomizer` without moving a
    // modifier.
    ModifierGravity = 1000,
    ModifierJumpSpeed,
    ModifierSprintSpeed,
    ModifierWallJumpsDisabled,
    ModifierWallSlidesDisabled,
    ModifierGameSpeed,
    ModifierDanceInvincibility,
    // These two names hold 1007 and 1008; without them `ModifierMirrorControls` would drop from
    // 1009 to 1007.
    ModifierInvisibleWhenMoving_UNUSED,
    ModifierInvisibleWhenStationary_UNUSED,
    ModifierMirrorControls,
    ModifierPlatformSpeed,
    ModifierRateOfFire,
    ModifierMultiJump,
    ModifierProjectilesExplode,
    ModifierCharacterSize,
    ModifierJetpackMode,
    ModifierPostDeathBehaviorMode,
    ModifierMirrorLevel,
    ModifierDoomsdayMeteors,
    ModifierDoomsdayLava,
    ModifierPlayerPlayerCollisions,
    ModifierProjectileSpeed,
    ModifierPreviewModsInTreehouse,
    ModifierForceLobbyModifiers,
    ModifierInvisibility,
    ModifierFrictionless,
};

// Spans 0 to 1025, gap included. A modifier added after `ModifierFrictionless` must become the new
// upper end.
template <>
inline constexpr std::pair<int, int> EnumRange<TabletRule>{0, ToInt(TabletRule::ModifierFrictionless)};

}  // namespace brambleton
