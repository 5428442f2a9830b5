#pragma once

#include <string>

#include "engine/net/net_message.h"
#include "game/character/animals.h"
#include "game/core/game_mode.h"
#include "game/core/level_name.h"
#include "game/lobby/played_snapshot_info.h"
#include "game/lobby/unlock_type.h"
#include "game/match/scoring/point_block_type.h"
#include "game/net/messages/net_msg_types.h"
#include "game/stage/background_type.h"

/// The course of a match, and the look of its level.
namespace brambleton {

/// A character has reached the goal.
struct MsgCharacterSuccess : NetMessageWithId<NetMsgTypes::CharacterSuccess> {
    int NetworkPlayerNumber = 0;
    WIRE_FIELDS(NetworkPlayerNumber);
};

/// For a trap, the victim's peer sends it on behalf of the killer.
struct MsgPointAwarded : NetMessageWithId<NetMsgTypes::PointAwarded> {
    int PlayerNumber = 0;
    PointBlockType PointType{};
    bool AlwaysAward = false;
    WIRE_FIELDS(PlayerNumber, PointType, AlwaysAward);
};

struct MsgPointsCleared : NetMessageWithId<NetMsgTypes::PointsCleared> {
    bool ClearAll = false;
    WIRE_FIELDS(ClearAll);
};

struct MsgReadyToTallyPoints : NetMessageWithId<NetMsgTypes::ReadyToTallyPoints> {};

struct MsgUnlockAvailable : NetMessageWithId<NetMsgTypes::UnlockAvailable> {
    brambleton::UnlockType UnlockType{};
    Animals AssociatedCharacter{};
    LevelName AssociatedLevel{};
    int OutfitNumber = 0;
    std::string DisplayName;
    int connid = 0;
    int playerLocalNumber = 0;
    WIRE_FIELDS(UnlockType, AssociatedCharacter, AssociatedLevel, OutfitNumber, DisplayName, connid, playerLocalNumber);
};

struct MsgSnapshotLoadingDone : NetMessageWithId<NetMsgTypes::SnapshotLoadingDone> {
    int PlayerNetworkNumber = 0;
    WIRE_FIELDS(PlayerNetworkNumber);
};

struct MsgSetCustomBackground : NetMessageWithId<NetMsgTypes::SetCustomBackground> {
    BackgroundType newBackground{};
    WIRE_FIELDS(newBackground);
};

struct MsgSetCustomMusic : NetMessageWithId<NetMsgTypes::SetCustomMusic> {
    LevelName newLevelMusic{};
    WIRE_FIELDS(newLevelMusic);
};

struct MsgPlayerWantsToRetry : NetMessageWithId<NetMsgTypes::PlayerWantsToRetry> {
    int networkNumber = 0;
    WIRE_FIELDS(networkNumber);
};

struct MsgPlayerReadyToStart : NetMessageWithId<NetMsgTypes::PlayerReadyToStart> {};

struct MsgPrepareToReloadScene : NetMessageWithId<NetMsgTypes::PrepareToReloadScene> {
    GameMode reloadToMode{};
    PlayedSnapshotInfo snapshotInfo;
    WIRE_FIELDS(reloadToMode, snapshotInfo);
};

struct MsgSetCustomAmbience : NetMessageWithId<NetMsgTypes::SetCustomAmbience> {
    LevelName newLevelAmbiance{};
    WIRE_FIELDS(newLevelAmbiance);
};

}  // namespace brambleton
