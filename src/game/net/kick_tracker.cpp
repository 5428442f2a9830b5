/*
 * Keeps a target-by-voter table of kick votes, and answers from it by counting a target's row or
 * collecting a voter's column.
 */
#include "game/net/kick_tracker.h"

#include <algorithm>

namespace brambleton {

void KickTracker::SetVote(int votingPlayer, int targetPlayer, bool voteToKick) {
    // Numbers start at 1, so a vote by 3 against 1 lands in `votes[0][2]`; `at` throws for a
    // number outside 1 to 4.
    votes.at(targetPlayer - 1).at(votingPlayer - 1) = voteToKick;
}

bool KickTracker::GetVote(int votingPlayer, int targetPlayer) const {
    return votes.at(targetPlayer - 1).at(votingPlayer - 1);
}

int KickTracker::CountVotes(int targetPlayer) const {
    return static_cast<int>(std::ranges::count(votes.at(targetPlayer - 1), true));
}

void KickTracker::ClearPlayer(int player) {
    for (int other = 1; other <= PlayerCount; ++other) {
        SetVote(player, other, false);
        SetVote(other, player, false);
    }
}

std::vector<int> KickTracker::VotesFromNetworkNumber(int networkNumber) const {
    std::vector<int> targets;
    for (int target = 1; target <= PlayerCount; ++target) {
        if (target != networkNumber && GetVote(networkNumber, target)) targets.push_back(target);
    }
    return targets;
}

}  // namespace brambleton
