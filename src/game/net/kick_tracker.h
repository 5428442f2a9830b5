#pragma once

#include <array>
#include <vector>

namespace brambleton {

/// Who has voted to kick whom, by network number.
class KickTracker {
public:
    static constexpr int PlayerCount = 4;

    static bool IsPlayerNumber(int number) { return number >= 1 && number <= PlayerCount; }

    void SetVote(int votingPlayer, int targetPlayer, bool voteToKick);
    bool GetVote(int votingPlayer, int targetPlayer) const;
    int CountVotes(int targetPlayer) const;

    /// Forgets the votes by the player and those against it.
    void ClearPlayer(int player);

    /// The others against whom this player has voted, ascending.
    std::vector<int> VotesFromNetworkNumber(int networkNumber) const;

private:
    std::array<std::array<bool, PlayerCount>, PlayerCount> votes{};  ///< By target, then by voter.
};

}  // namespace brambleton
