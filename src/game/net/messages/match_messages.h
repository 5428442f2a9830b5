/*
 * Declares the records that peers exchange about a match and about the look and sound of its
 * level. Each `MessageRow` ties a record to its id, its name and the route that decides who may
 * send it, and `message_table.cpp` lists those rows. `MESSAGE_FIELDS` names the fields that
 * travel, some of them wrapped in a limit such as `OwnPlayer`. Where limits on single fields are
 * not enough, the record overrides `CheckClaims`, which `MessageTable::Refusal` runs before the
 * host relays it.
 */
#pragma once

#include <string>

#include "engine/net/net_lobby.h"
#include "game/core/levels/level_name.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"
#include "game/core/types/background_type.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/core/types/point_block_type.h"
#include "game/core/types/unlock_type.h"
#include "game/net/messages/game_message.h"

/// The course of a match, and the look of its level.
namespace brambleton {

/// A character has reached the goal.
struct MsgCharacterSuccess : MessageRow<60, "CharacterSuccess", Route::Anyone> {
    int NetworkPlayerNumber = 0;
    MESSAGE_FIELDS(OwnCharacter(NetworkPlayerNumber));
};

/// For a trap, the victim's peer sends it on behalf of the killer.
struct MsgPointAwarded : MessageRow<63, "PointAwarded", Route::Anyone> {
    // The killer who gets the point, not the victim whose peer sends the message.
    int PlayerNumber = 0;
    PointBlockType PointType{};
    bool AlwaysAward = false;
    MESSAGE_FIELDS(PlayerNumber, PointType, AlwaysAward);
    void CheckClaims(MessageCheck& check) const override;
};

// `HostIds` leaves this route out and `Refusal` turns it down from any sender, so the host never
// relays one.
struct MsgPointsCleared : MessageRow<64, "PointsCleared", Route::HostToClients> {
    bool ClearAll = false;
    MESSAGE_FIELDS(ClearAll);
};

struct MsgReadyToTallyPoints : MessageRow<65, "ReadyToTallyPoints", Route::HostToClients> {};

struct MsgUnlockAvailable : MessageRow<74, "UnlockAvailable", Route::Anyone> {
    // The type is written with its namespace because the member of the same name hides it in this
    // struct.
    brambleton::UnlockType UnlockType{};
    Animals AssociatedCharacter{};
    LevelName AssociatedLevel{};
    int OutfitNumber = 0;
    std::string DisplayName;
    int connid = 0;
    // The default 0 lies below the lowest allowed value of 1, so it must be set before the record
    // is sent.
    int playerLocalNumber = 0;
    MESSAGE_FIELDS(UnlockType, AssociatedCharacter, AssociatedLevel, OutfitNumber, DisplayName, OwnConnection(connid),
                   Within(playerLocalNumber, 1, NetLobby::SlotCount));
    void CheckClaims(MessageCheck& check) const override;
};

struct MsgSnapshotLoadingDone : MessageRow<84, "SnapshotLoadingDone", Route::Anyone> {
    int PlayerNetworkNumber = 0;
    MESSAGE_FIELDS(OwnPlayer(PlayerNetworkNumber));
};

struct MsgSetCustomBackground : MessageRow<89, "SetCustomBackground", Route::Anyone> {
    BackgroundType newBackground{};
    MESSAGE_FIELDS(newBackground);
};

struct MsgSetCustomMusic : MessageRow<90, "SetCustomMusic", Route::Anyone> {
    LevelName newLevelMusic{};
    MESSAGE_FIELDS(newLevelMusic);
};

struct MsgPlayerWantsToRetry : MessageRow<92, "PlayerWantsToRetry", Route::Anyone> {
    int networkNumber = 0;
    MESSAGE_FIELDS(OwnPlayer(networkNumber));
};

// Holds no player number, so the record alone does not tell who is ready.
struct MsgPlayerReadyToStart : MessageRow<93, "PlayerReadyToStart", Route::Anyone> {};

struct MsgPrepareToReloadScene : MessageRow<94, "PrepareToReloadScene", Route::HostToClients> {
    GameMode reloadToMode{};
    PlayedSnapshotInfo snapshotInfo;
    MESSAGE_FIELDS(reloadToMode, snapshotInfo);
};

struct MsgSetCustomAmbience : MessageRow<95, "SetCustomAmbience", Route::Anyone> {
    LevelName newLevelAmbiance{};
    MESSAGE_FIELDS(newLevelAmbiance);
};

}  // namespace brambleton
