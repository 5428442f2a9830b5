#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Challenge times that could not be submitted while the back end was away. They live in memory only, and go up once
/// the session is back.
class ChallengeTimeCache : public Component {
public:
    static constexpr int maxScoreUploadRetryCount = 5;
    static constexpr float firstRetryPause = 5;  ///< Seconds after a first failed submission; each later one doubles.

    struct PostedScore {
        std::vector<std::string> playerIds;  ///< In the order the scoreboard gave them.
        float time = 0;                      ///< Seconds.
        bool allCoins = false;
        std::string code;
        int retryCount = 0;  ///< Failed submissions so far.
    };

    /// Makes the object "Challenge Time Cache" on first use; it stays across scene loads.
    static ChallengeTimeCache& Instance();

    /// While times are queued or being sent; the quit screens warn then.
    static bool HasDataLeftToUpload();

    /// Keeps only the best time for each list of players and coin flag of a level.
    void PostDeferredChallengeTime(const std::string& levelCode, const std::vector<std::string>& playerIds, float time,
                                   bool allCoins);

    /// Same ids in the same order.
    static bool SamePlayerIds(const std::vector<std::string>& a, const std::vector<std::string>& b);

    /// Queues the times again, merged with what came meanwhile.
    void MergeBack(std::deque<PostedScore>& scoresToMerge);

    bool IsPurging() const { return purging; }
    const std::map<std::string, std::vector<PostedScore>>& Queued() const { return postedScoreList; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Submits the queued times one by one; a time that keeps failing is dropped after its last try.
    Routine PurgeQueue();

    std::map<std::string, std::vector<PostedScore>> postedScoreList;
    bool purging = false;
    /// What the running submission still has to send, counted as unsent should the cache go away.
    size_t sending = 0;

    static inline Ref<ChallengeTimeCache> instance;
};

}  // namespace brambleton
