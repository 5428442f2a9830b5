#pragma once

#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"
#include "engine/net/wire/wire_format.h"
#include "engine/system/math/math.h"

namespace brambleton {

/// What the viewers' vote shows on every peer: the eight leading pieces, the channel and how many viewers vote. The
/// host makes and spawns it and alone writes it.
class TwitchChatClientState : public NetComponent {
public:
    /// One slot of the vote list.
    struct VoteState {
        int pickableIndex = -1;  ///< The first catalogue index of the piece; -1 for an empty slot.
        int votes = 0;
        bool newVotes = false;  ///< Flips each time the piece gains votes, which plays the slot's animation.
        WIRE_FIELDS(pickableIndex, votes, newVotes);

        bool IsEmpty() const { return pickableIndex == -1 && votes == 0; }
        bool operator==(const VoteState&) const = default;
    };

    std::vector<VoteState> SyncListVoteStates;
    bool showTwitchVoteWidget = false;
    std::string channelName;  ///< Lower case.
    int NumberOfVotes = 0;
    std::vector<int> playersWithTwitchItem;  ///< Network numbers of those who took a voted piece this round.

    /// It was spawned, and its session has ended since: nobody writes it any more.
    bool Lapsed() const { return everSpawned && !IsSpawned(); }

    void RpcUserVotedMessage(std::string username);
    void RpcClearUserVotedMessages();
    void RpcDistributeVoteIntoPartyBox(int numberToPutIntoPartyBox);
    void RpcUserPlacedTwitchPiece(std::vector<std::string> fireworksUsernames, Vec3 position);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void DescribeSynced(SyncedState& state) override;
    void OnSpawned() override { everSpawned = true; }

    bool everSpawned = false;
};

}  // namespace brambleton
