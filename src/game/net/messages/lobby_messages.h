/*
 * Declares the messages that concern the treehouse, from loading it to the contents of its
 * portals. `MESSAGE_FIELDS` both writes and reads the fields in the order listed, so changing that
 * order changes the wire form for every peer. Where any peer may send a message that names a
 * player, the number must be one of the sender's own.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/levels/level_name.h"
#include "game/core/levels/portal_id.h"
#include "game/core/types/animals.h"
#include "game/core/types/author_info.h"
#include "game/core/types/social_platform.h"
#include "game/net/messages/game_message.h"

/// The treehouse.
namespace brambleton {

// The row keeps id 51 taken. As no peer reads the message, its player number carries no ownership
// rule.
struct MsgCharacterPicked : MessageRow<51, "CharacterPicked", Route::Nobody> {
    Animals Animal{};
    int PlayerNetworkNumber = 0;
    MESSAGE_FIELDS(Animal, PlayerNetworkNumber);
};

struct MsgClientLoadedTreehouse : MessageRow<71, "ClientLoadedTreehouse", Route::Anyone> {
    int NetworkPlayerNumber = 0;
    MESSAGE_FIELDS(OwnPlayer(NetworkPlayerNumber));
};

struct MsgPortalHasUnlock : MessageRow<73, "PortalHasUnlock", Route::Anyone> {
    int PlayerNetworkNumber = 0;
    LevelName LevelWithUnlock{};
    // The level has no rule of its own, yet the check on its type still refuses a number that is
    // no row of the levels table.
    MESSAGE_FIELDS(OwnPlayer(PlayerNetworkNumber), LevelWithUnlock);
};

/// The count-down to the level starts, or is hidden again.
struct MsgLobbyVoting : MessageRow<78, "LobbyVoting", Route::HostOnly> {
    bool VoteStarted = false;
    MESSAGE_FIELDS(VoteStarted);
};

// Without fields there is no claim to judge, so the default checks let it through from any peer.
struct MsgShowCredits : MessageRow<85, "ShowCredits", Route::Anyone> {};

/// Tells a newcomer what an animal wears.
struct MsgCommunicateCharacterOutfits : MessageRow<86, "CommunicateCharacterOutfits", Route::HostOnly> {
    Animals Animal{};
    std::vector<int> OutfitArray;
    MESSAGE_FIELDS(Animal, OutfitArray);
};

/// Tells a newcomer what a custom portal holds.
struct MsgSetCustomPortalInfo : MessageRow<87, "SetCustomPortalInfo", Route::HostOnly> {
    // The type is written in full because the member has the same name and hides it inside the
    // struct.
    brambleton::PortalID PortalID{};
    LevelName targetLevel{};
    std::string snapshotName;
    std::string code;
    std::string authorGSID;
    std::string authorDisplayName;
    SocialPlatform authorPlatform{};
    std::string authorPlatformID;
    MESSAGE_FIELDS(PortalID, targetLevel, snapshotName, code, authorGSID, authorDisplayName, authorPlatform,
                   authorPlatformID);

    /// Nothing for a level without an author.
    std::optional<brambleton::AuthorInfo> AuthorInfo() const {
        // The GSID alone decides; the other author fields are ignored when it is empty.
        if (authorGSID.empty()) return std::nullopt;
        // The platform id comes before the platform here, the reverse of their order on the wire.
        return brambleton::AuthorInfo{authorGSID, authorDisplayName, authorPlatformID, authorPlatform};
    }
};

}  // namespace brambleton
