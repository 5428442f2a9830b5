#pragma once

#include <cstdint>
#include <string>

namespace brambleton::drive {

/// Sends mutated requests as one user and checks that another user's data stays as it was. 0 when it did.
int Fuzz(const std::string& host, int port, int count, uint32_t seed);

/// Signed-in users, each keeping a lobby alive and asking for level lists, as long as the run lasts; prints the
/// times of each kind of request.
int Load(const std::string& host, int port, int users, double seconds, double heartbeatSeconds, double listSeconds);

/// The lower-case hexadecimal SHA-1 of the bytes, "+" and their number, as the game names a level's file.
std::string FileHash(const std::string& bytes);

}  // namespace brambleton::drive
