#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brambleton::server {

/// A bucket of tokens per key (a user, an address): each request takes one, and they come back at a steady rate up to
/// the burst. Kept per server process, as a limit may be.
class RateLimiter {
public:
    RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}

    /// False when the key has no token left; a rate of 0 or less lets everything through.
    bool Take(const std::string& key);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point filled;
    };

    double perSecond;
    double burst;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    std::chrono::steady_clock::time_point lastSweep = std::chrono::steady_clock::now();
};

}  // namespace brambleton::server
