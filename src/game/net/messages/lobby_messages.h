#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/net/net_message.h"
#include "game/character/animals.h"
#include "game/core/level_name.h"
#include "game/core/portal_id.h"
#include "game/lobby/author_info.h"
#include "game/net/messages/net_msg_types.h"
#include "game/net/players/social_platform.h"

/// The treehouse.
namespace brambleton {

struct MsgCharacterPicked : NetMessageWithId<NetMsgTypes::CharacterPicked> {
    Animals Animal{};
    int PlayerNetworkNumber = 0;
    WIRE_FIELDS(Animal, PlayerNetworkNumber);
};

struct MsgClientLoadedTreehouse : NetMessageWithId<NetMsgTypes::ClientLoadedTreehouse> {
    int NetworkPlayerNumber = 0;
    WIRE_FIELDS(NetworkPlayerNumber);
};

struct MsgPortalHasUnlock : NetMessageWithId<NetMsgTypes::PortalHasUnlock> {
    int PlayerNetworkNumber = 0;
    LevelName LevelWithUnlock{};
    WIRE_FIELDS(PlayerNetworkNumber, LevelWithUnlock);
};

/// The count-down to the level starts, or is hidden again.
struct MsgLobbyVoting : NetMessageWithId<NetMsgTypes::LobbyVoting> {
    bool VoteStarted = false;
    WIRE_FIELDS(VoteStarted);
};

struct MsgShowCredits : NetMessageWithId<NetMsgTypes::ShowCredits> {};

/// Tells a newcomer what an animal wears.
struct MsgCommunicateCharacterOutfits : NetMessageWithId<NetMsgTypes::CommunicateCharacterOutfits> {
    Animals Animal{};
    std::vector<int> OutfitArray;
    WIRE_FIELDS(Animal, OutfitArray);
};

/// Tells a newcomer what a custom portal holds.
struct MsgSetCustomPortalInfo : NetMessageWithId<NetMsgTypes::SetCustomPortalInfo> {
    brambleton::PortalID PortalID{};
    LevelName targetLevel{};
    std::string snapshotName;
    std::string code;
    std::string authorGSID;
    std::string authorDisplayName;
    SocialPlatform authorPlatform{};
    std::string authorPlatformID;
    WIRE_FIELDS(PortalID, targetLevel, snapshotName, code, authorGSID, authorDisplayName, authorPlatform,
                authorPlatformID);

    /// Nothing for a level without an author.
    std::optional<brambleton::AuthorInfo> AuthorInfo() const {
        if (authorGSID.empty()) return std::nullopt;
        return brambleton::AuthorInfo{authorGSID, authorDisplayName, authorPlatformID, authorPlatform};
    }
};

}  // namespace brambleton
