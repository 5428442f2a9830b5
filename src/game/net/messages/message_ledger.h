#pragma once

#include <tuple>
#include <utility>
#include <vector>

namespace brambleton {

/// What the host has seen happen that allows a client to claim something later: a death that it told of allows one
/// trap point for the killer, and an unlock is shown once a round. Deaths are forgotten when a run starts, both with
/// each scene, and everything with each session. It is no object of the scene, so that it leaves the numbering of
/// those as it was.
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

    /// A run has started: the deaths of the one before allow nothing more.
    void ForgetDeaths();

    void Clear();

private:
    MessageLedger();

    struct Death {
        int connection;
        int killer;
    };

    std::vector<Death> deaths;
    std::vector<std::pair<int, UnlockKey>> unlocksShown;
};

}  // namespace brambleton
