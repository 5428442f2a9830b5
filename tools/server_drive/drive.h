#pragma once

#include <cstdint>
#include <string>

namespace brambleton::drive {

/// Sends mutated requests as one user and checks that another user's data stays as it was. 0 when it did.
int Fuzz(const std::string& host, int port, int count, uint32_t seed);

struct LoadOptions {
    int users = 2000;
    double seconds = 60;
    double heartbeatSeconds = 10;
    double listSeconds = 30;
    /// Requests that may be waiting for an answer at once: enough that the driver never keeps one back.
    int threads = 200;
    /// Users signed in, and lobbies made, at once before the run.
    int setupThreads = 16;
};

/// Signed-in users, each keeping a lobby alive and asking for level lists, as long as the run lasts; prints the
/// times of each kind of request. 0 when every request was answered with success.
int Load(const std::string& host, int port, const LoadOptions& options);

}  // namespace brambleton::drive
