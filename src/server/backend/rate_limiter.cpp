#include "server/backend/rate_limiter.h"

#include <algorithm>

namespace brambleton::server {

bool RateLimiter::Take(const std::string& key) {
    if (perSecond <= 0) return true;
    using namespace std::chrono;
    const steady_clock::time_point now = steady_clock::now();
    std::lock_guard lock(mutex);
    // Full buckets say nothing, so they go now and then, and the map stays as large as the keys that are busy.
    if (now - lastSweep > minutes(1)) {
        std::erase_if(buckets, [&](const auto& entry) {
            return entry.second.tokens + duration<double>(now - entry.second.filled).count() * perSecond >= burst;
        });
        lastSweep = now;
    }
    auto [found, added] = buckets.try_emplace(key, Bucket{burst, now});
    Bucket& bucket = found->second;
    bucket.tokens = std::min(burst, bucket.tokens + duration<double>(now - bucket.filled).count() * perSecond);
    bucket.filled = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace brambleton::server
