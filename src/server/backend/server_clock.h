#pragma once

#include <chrono>
#include <cstdint>

namespace brambleton::server {

/// Milliseconds since 1970, the back end's time in level records and lobby heartbeats.
inline int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// Counts of 100 ns since 0001-01-01, as the moderators' pages give report and batch times.
constexpr int64_t TicksAtUnixEpoch = 621355968000000000;
inline int64_t NowTicks() {
    using namespace std::chrono;
    return TicksAtUnixEpoch + duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

}  // namespace brambleton::server
