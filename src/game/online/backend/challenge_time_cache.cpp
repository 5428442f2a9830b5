/*
 * Holds challenge times by level code and submits them once the session is connected. `OnUpdate`
 * starts `PurgeQueue`, which moves the held times into a queue of its own and sends them one after
 * another, while new times gather in the emptied `postedScoreList`. If the connection drops, the
 * rest of the queue is merged back and waits for the next purge. The `purging` flag keeps two
 * purges from running at once.
 */
#include "game/online/backend/challenge_time_cache.h"

#include <memory>

#include "engine/system/log.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

REGISTER_COMPONENT(ChallengeTimeCache);

namespace {

bool SessionConnected() {
    const GameSparksManager* manager = GameSparksManager::Instance();
    return manager && manager->Connected();
}

}  // namespace

ChallengeTimeCache& ChallengeTimeCache::Instance() {
    // Relies on `OnCreate` having set `instance` by the time `Add` returns, as it is dereferenced
    // next.
    if (!instance) Object::Create("Challenge Time Cache")->Add<ChallengeTimeCache>();
    return *instance;
}

bool ChallengeTimeCache::HasDataLeftToUpload() {
    // `purging` has to count too, because a purge empties the list before its times are sent.
    return instance && (instance->purging || !instance->postedScoreList.empty());
}

void ChallengeTimeCache::OnCreate() {
    postedScoreList.clear();
    // A second cache removes itself and leaves the first in charge.
    if (instance && instance != this) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void ChallengeTimeCache::OnUpdate() {
    if (!purging && !postedScoreList.empty() && SessionConnected()) StartRoutine(PurgeQueue());
}

void ChallengeTimeCache::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the real cache or report its
    // scores.
    if (instance != this) return;
    if (!postedScoreList.empty() || sending > 0) Log::Error("ChallengeTimeCache: Some scores were not uploaded");
    if (purging) Log::Error("ChallengeTimeCache: Destroyed while scores were being purged");
    instance = nullptr;
}

bool ChallengeTimeCache::SamePlayerIds(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a == b;
}

void ChallengeTimeCache::PostDeferredChallengeTime(const std::string& levelCode,
                                                   const std::vector<std::string>& playerIds, float time,
                                                   bool allCoins) {
    std::vector<PostedScore>& scores = postedScoreList[levelCode];
    for (PostedScore& score : scores) {
        // The same players in another order count as a different list. For a match, 41.0 replaces
        // a held 42.5, while a slower time is dropped.
        if (score.allCoins != allCoins || !SamePlayerIds(score.playerIds, playerIds)) continue;
        if (time < score.time) score.time = time;
        return;
    }
    // A copy, so that the scoreboard may reuse its list.
    scores.push_back({.playerIds = playerIds, .time = time, .allCoins = allCoins, .code = levelCode});
}

void ChallengeTimeCache::MergeBack(std::deque<PostedScore>& scoresToMerge) {
    // Posting anew does not carry `retryCount` over, so an entry added this way has all its tries
    // again.
    for (const PostedScore& score : scoresToMerge)
        PostDeferredChallengeTime(score.code, score.playerIds, score.time, score.allCoins);
    Log::Warning("ChallengeTimeCache: Merged back {} entries.", scoresToMerge.size());
}

Routine ChallengeTimeCache::PurgeQueue() {
    purging = true;
    std::deque<PostedScore> queue;
    for (auto& [code, scores] : postedScoreList) {
        for (PostedScore& score : scores) queue.push_back(std::move(score));
    }
    postedScoreList.clear();

    while (!queue.empty()) {
        // Counted before the pop, so the score in flight is included.
        sending = queue.size();
        PostedScore score = std::move(queue.front());
        queue.pop_front();

        // Stays false if there is no manager or the query never finishes, which both count as a
        // failed try.
        const auto sent = std::make_shared<bool>(false);
        if (GameSparksManager* manager = GameSparksManager::Instance()) {
            const std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
            // Connected before submitting, so that a query finishing within the call is still
            // noticed.
            query->FinishListeners.Connect(*this, [sent](GameSparksQuery& done) { *sent = !done.HasError(); });
            query->SubmitChallengeTime(score.code, score.playerIds, score.time, score.allCoins, false);
            // The session purges its queries when it goes, which ends the wait too.
            while (!query->IsDone() && GameSparksManager::Instance()) co_await NextFrame();
            query->FinishListeners.Disconnect(*this);
        }

        // The count rises only on failure. With five tries and a first pause of 5 seconds, the
        // pauses are 5, 10, 20 and 40 seconds, and the fifth failure discards the score.
        if (!*sent && ++score.retryCount >= maxScoreUploadRetryCount) {
            Log::Warning("Warning: Score for level code {} was discarded after failing to upload {} times", score.code,
                         maxScoreUploadRetryCount);
        } else if (!*sent) {
            // A back end that is away fails at once, so the tries are spread out, each pause twice the last.
            const float pause = firstRetryPause * static_cast<float>(1 << (score.retryCount - 1));
            // Goes to the back, so the other scores get their turn before it is tried again.
            queue.push_back(std::move(score));
            co_await RealSeconds(pause);
        }

        // Checked after a failed score is queued again, so that score is merged back with the
        // rest. Clearing the queue ends the loop.
        if (!SessionConnected()) {
            MergeBack(queue);
            queue.clear();
        }
    }
    sending = 0;
    purging = false;
}

}  // namespace brambleton
