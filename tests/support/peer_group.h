#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/system/log.h"
#include "support/lossy_link.h"

namespace brambleton {

/// Forks the running test into several peers, which all go on through the same test body; a failure in any of them
/// fails the test. They take turns, one `Frame::Run` each, whoever runs the frames, so the machine's load changes
/// nothing. Peer 0 is to host, and each other peer reaches it through a `LossyLink` of its own.
///
/// Make it the first local of the test, before anything opens a window, a data folder or a thread. A peer that gets to
/// the end of the body is gone for the others, so end with `Meet`.
///
/// With PEER_LOGS=folder each peer also writes every line that the game logs, debug lines too, into peer<N>.log there,
/// each stamped with its game clock, for reading side by side after a run.
class PeerGroup {
public:
    static constexpr int MaxPeers = 8;

    explicit PeerGroup(int count, LinkQuality quality = LinkQuality::Perfect);

    /// Ends the process of a client; the host waits here until all have ended.
    ~PeerGroup();

    int Index() const { return index; }
    bool IsHost() const { return index == 0; }

    /// Where this peer is to listen or connect, on 127.0.0.1. The host gets 0, for any free port.
    int Port() const;

    /// How the functions below run a frame, if not by `Frame::Run` at 60 frames a second.
    void SetFrameRunner(std::function<void()> runner) { runFrame = std::move(runner); }

    void RunSeconds(double seconds);

    /// False if the condition has not come true in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 20);

    /// Runs frames until every peer that has not ended has called this as often.
    void Meet();

    /// Meets the others, each bringing a value, and answers with every peer's value by index (0 from one that ended).
    std::vector<uint64_t> Share(uint64_t value);

    /// On the host: from now on the frames of all peers keep pace with the wall clock, so that a server outside the
    /// group, which runs on real time, sees the game's clock run at its own speed.
    void PaceToTheWallClock();

    /// From now on no datagram reaches or leaves this peer, as if its machine had died, until it is plugged in again.
    void Unplug();
    void Plug();

    /// The links carry what the clients send to this port, and back, instead of to the host: a relay's, for one.
    void CarryClientsTo(int port) { carriedTo = port; }

    /// On the host: what it has put on the wire to that client (1 and up) so far.
    int64_t BytesToClient(int client) const { return links.at(client - 1)->BytesFromHost(); }

    /// For the frame to call.
    static void TakeTurns();

private:
    struct Board;

    struct Client {
        int process;
        int line;
        bool awaitsTurn = false;
    };

    void Fork(int clientIndex);
    void AwaitTurn() const;
    void GiveTurns(double now);
    bool GiveTurn(Client& client);
    void CarryDatagrams(double now);
    bool HaveAllMet() const;
    void OutlastClients();
    void KeepLog();

    int index = 0;
    Board* board;  ///< Shared by all the processes.
    std::vector<std::unique_ptr<LossyLink>> links;
    std::vector<Client> clients;
    int lineToHost = -1;
    int hostPort = 0;
    int carriedTo = 0;
    std::function<void()> runFrame;
    std::optional<std::pair<double, std::chrono::steady_clock::time_point>> pace;  ///< Game time and wall clock.
    std::optional<testing::ScopedTrace> trace;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile{nullptr, &std::fclose};
    std::optional<Log::Listener> logKeeper;
};

}  // namespace brambleton
