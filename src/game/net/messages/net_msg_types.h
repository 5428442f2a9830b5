/*
 * Gives names to the message ids by counting up from `FirstGameMessageId`, in the order of the
 * rows in `message_table.cpp`. The rows state their ids as numbers of their own, so both places
 * have to be changed together.
 */
#pragma once

#include <string_view>

#include "engine/net/net_id.h"

/// The ids of the game's messages. Every peer must agree on them, so none is ever moved or used again.
namespace brambleton::NetMsgTypes {

enum : MessageId {
    // The value is 48, the id of the first row in the table.
    NetworkClientConnected = FirstGameMessageId,
    NetworkClientDisconnected,
    GameRuleSet,
    CharacterPicked,
    SetBlockFrequency,
    SetAllBlockFrequencies,
    SendAllBlockFrequencies,
    PartyBoxOpen,
    // Has an id of its own, 56, but travels as the record of `PartyBoxOpen`.
    PartyBoxClosed,
    PiecePicked,
    PiecePlaced,
    PieceDestroyed,
    CharacterSuccess,
    ProjectileHit,
    TrapTriggered,
    PointAwarded,
    PointsCleared,
    ReadyToTallyPoints,
    NetworkSurrogateSpawned,
    SetNetworkSurrogateVal,
    SwitchToMode,
    BookPiecePicked,
    SetPartyPieceID,
    ClientLoadedTreehouse,
    ChatSent,
    PortalHasUnlock,
    UnlockAvailable,
    ClientKicked,
    VoteToKick,
    ConnectionQuality,
    LobbyVoting,
    PlayerSkillUpdated,
    SetGameModeLock,
    PlayerHandicapSet,
    AFKPlayer,
    PiecePickedUp,
    SnapshotLoadingDone,
    ShowCredits,
    CommunicateCharacterOutfits,
    SetCustomPortalInfo,
    LobbyDataUpdated,
    SetCustomBackground,
    SetCustomMusic,
    UpdateVoteKickCounts,
    PlayerWantsToRetry,
    PlayerReadyToStart,
    PrepareToReloadScene,
    SetCustomAmbience,
    ProjectileDestroyed,
    HostEndedGame,
    AFKTimerChanged,
    PunchingBlockTriggered,
    ApplyRuleset,
    RulesetDirty,
    ForcedPieceSpawned,
    PlatformDancing,
    ThwompTriggered,
};

// 104 - 48 + 1 = 57. It counts up to the last name, so an id added after `ThwompTriggered` must
// take its place here.
inline constexpr int msgCount = ThwompTriggered - FirstGameMessageId + 1;

/// For the log.
std::string_view GetMessageName(MessageId id);

}  // namespace brambleton::NetMsgTypes
