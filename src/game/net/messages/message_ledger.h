#pragma once

#include <tuple>
#include <utility>
#include <vector>

namespace brambleton {

/// What the host has seen happen that allows a client to claim something later: a death that it told of allows one
/// trap point for the killer, an unlock is shown once a round, and a player places only the piece in its cursor's
/// hand. The hands follow the picks, lifts and placements in the order that the host passes them on, which is the
/// order in which every peer acts on them, so a placement right behind the pick that gave the piece is the player's.
/// A player that leaves the match lets go of its hand at the point where the host passes its leaving on.
/// Deaths are forgotten when a run starts, and everything with each scene and each session. It is no object of the
/// scene, so that it leaves the numbering of those as it was.
class MessageLedger {
public:
    /// Says which unlock it is, whatever else the message holds.
    using UnlockKey = std::tuple<int, int, int, int>;

    static MessageLedger& Instance();

    /// A character of that connection died at the hands of the player whose trap it was.
    void NoteDeath(int connection, int killer);

    /// Uses up one such death. False if there is none left.
    bool SpendDeath(int connection, int killer);

    /// False if the connection has shown that unlock since the scene began.
    bool ShowUnlockOnce(int connection, const UnlockKey& unlock);

    /// A player's cursor takes a new piece in hand. False, with nothing noted, if another player's hand has that id.
    /// `live` are the connections still there: the hands of those that went hold nothing any more.
    bool TakeNewPiece(int connection, int player, int piece, const std::vector<int>& live);

    /// A player lifts a placed piece. As on every peer, of two lifts the first that the host passes on wins: a piece
    /// in a hand stays there.
    void LiftPiece(int connection, int player, int piece, const std::vector<int>& live);

    /// False if the player's hand holds another piece. A piece stays in the hand while it is put down, until the
    /// player takes another or someone lifts it.
    bool PlacePiece(int connection, int player, int piece);

    /// The player has left the match: its hand is empty, and stays so until the scene changes.
    void PlayerLeft(int player);

    /// A run has started: the deaths of the one before allow nothing more.
    void ForgetDeaths();

    void Clear();

private:
    MessageLedger();

    struct Death {
        int connection;
        int killer;
    };

    struct Hand {
        int connection;
        int player;
        int piece;
        bool placing;  ///< Put down, and free for anyone to lift.
    };

    Hand& HandOf(int connection, int player);
    bool HasLeft(int player) const;

    std::vector<Death> deaths;
    std::vector<Hand> hands;
    std::vector<int> playersGone;
    std::vector<std::pair<int, UnlockKey>> unlocksShown;
};

}  // namespace brambleton
