/*
 * Follows challenge times from being posted to being sent or lost. The cache holds them per level
 * code, keeping the best time for each ordered player group and coin flag, and takes them up once
 * the game is signed in. The first tests work on the queue without a back end, then the quit
 * screen is checked for its warning, and the last test runs the upload against a real server
 * process. Instance makes a cache when there is none, so tests may destroy it and ask again, but
 * destroying one that still holds times logs an error that must be expected.
 */
#include "game/online/backend/challenge_time_cache.h"

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/tablet.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/playtest.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using Ids = std::vector<std::string>;

class ChallengeTimeCacheTest : public SceneTest {
protected:
    ~ChallengeTimeCacheTest() override {
        // Whatever a test left queued is lost with the cache, which says so.
        const ExpectedLog lost("ChallengeTimeCache: Some scores were not uploaded", ExpectedLog::Need::Maybe);
        // DestroyNow ends the cache within this call, while the expectation above still exists. A
        // plain Destroy would wait for a later frame.
        if (Ref<ChallengeTimeCache> left = &ChallengeTimeCache::Instance()) left->GetObject().DestroyNow();
    }

    // Bound when the fixture is built. A test that destroys the cache must call Instance() again
    // and leave this reference alone.
    ChallengeTimeCache& cache = ChallengeTimeCache::Instance();

    // Throws when nothing is queued under the code, so a missing level fails the test instead of
    // reading as an empty list. Codes are looked up exactly as they were posted.
    const std::vector<ChallengeTimeCache::PostedScore>& Level(const std::string& code) const {
        return cache.Queued().at(code);
    }
};

TEST_F(ChallengeTimeCacheTest, ALevelKeepsTheBestTimeOfEachGroupAndCoinFlag) {
    cache.PostDeferredChallengeTime("abcd1234", {"p1", "p2"}, 30.0f, false);
    cache.PostDeferredChallengeTime("abcd1234", {"p1", "p2"}, 25.0f, false);
    ASSERT_EQ(Level("abcd1234").size(), 1u);
    EXPECT_EQ(Level("abcd1234")[0].time, 25.0f);
    // A slower time is dropped: after 30 and 25, posting 28 leaves 25.
    cache.PostDeferredChallengeTime("abcd1234", {"p1", "p2"}, 28.0f, false);
    EXPECT_EQ(Level("abcd1234")[0].time, 25.0f);

    cache.PostDeferredChallengeTime("abcd1234", {"p1", "p2"}, 40.0f, true);
    // The same players in another order count as another group. With the coin run above, the level
    // now has three entries, in the order they were posted.
    cache.PostDeferredChallengeTime("abcd1234", {"p2", "p1"}, 41.0f, false);
    cache.PostDeferredChallengeTime("WXYZ0000", {"p1", "p2"}, 50.0f, false);
    const auto& level = Level("abcd1234");
    ASSERT_EQ(level.size(), 3u);
    EXPECT_TRUE(level[1].allCoins);
    EXPECT_EQ(level[2].playerIds, (Ids{"p2", "p1"}));
    EXPECT_EQ(level[2].code, "abcd1234");
    EXPECT_EQ(level[2].retryCount, 0);
    EXPECT_EQ(Level("WXYZ0000").size(), 1u);
}

TEST_F(ChallengeTimeCacheTest, PlayerListsMatchOnlyInTheSameOrder) {
    struct Case {
        Ids a, b;
        bool same;
    };
    for (const Case& test : {Case{{}, {}, true}, Case{{"a"}, {"a"}, true}, Case{{"a", "b"}, {"b", "a"}, false},
                             Case{{"a"}, {"a", "a"}, false}, Case{{"a"}, {}, false}}) {
        EXPECT_EQ(ChallengeTimeCache::SamePlayerIds(test.a, test.b), test.same) << test.a.size() << test.b.size();
    }
}

TEST_F(ChallengeTimeCacheTest, TimesWaitWhileTheBackEndIsAway) {
    // Destroy takes effect in the following frame. The fixture's cache held no times, so no
    // message is expected here.
    ChallengeTimeCache::Instance().GetObject().Destroy();
    RunFrames();
    EXPECT_FALSE(ChallengeTimeCache::HasDataLeftToUpload());

    ChallengeTimeCache& fresh = ChallengeTimeCache::Instance();
    EXPECT_EQ(fresh.GetObject().Name(), "Challenge Time Cache");
    EXPECT_EQ(&ChallengeTimeCache::Instance(), &fresh);
    fresh.PostDeferredChallengeTime("abcd1234", {"p1"}, 12.5f, false);
    // A second passes without a sign-in, and the time neither leaves the queue nor starts a purge.
    RunSeconds(1);
    EXPECT_TRUE(ChallengeTimeCache::HasDataLeftToUpload());
    EXPECT_FALSE(fresh.IsPurging());
    EXPECT_EQ(fresh.Queued().size(), 1u);

    // A second cache goes at once, and the first keeps its times.
    const Ref<Object> other = Object::Create("Another");
    other->Add<ChallengeTimeCache>();
    RunFrames();
    EXPECT_FALSE(other);
    EXPECT_TRUE(ChallengeTimeCache::HasDataLeftToUpload());

    const ExpectedLog lost("ChallengeTimeCache: Some scores were not uploaded");
    fresh.GetObject().Destroy();
    RunFrames();
    EXPECT_FALSE(ChallengeTimeCache::HasDataLeftToUpload());
}

TEST_F(ChallengeTimeCacheTest, MergingBackKeepsTheQueuedEntryAndTheSmallerTime) {
    cache.PostDeferredChallengeTime("abcd1234", {"p1"}, 20.0f, false);
    // The first entry matches the queued one, so only its smaller time, 18 against 20, is taken
    // over. The second is new and is appended. Both end with a retry count of 0, whatever count
    // they came back with.
    std::deque<ChallengeTimeCache::PostedScore> back = {
        {.playerIds = {"p1"}, .time = 18.0f, .allCoins = false, .code = "abcd1234", .retryCount = 3},
        {.playerIds = {"p3"}, .time = 9.0f, .allCoins = true, .code = "abcd1234", .retryCount = 2},
    };
    const ExpectedLog merged("ChallengeTimeCache: Merged back 2 entries.");
    cache.MergeBack(back);
    const auto& level = Level("abcd1234");
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0].time, 18.0f);
    EXPECT_EQ(level[0].retryCount, 0);
    EXPECT_EQ(level[1].playerIds, Ids{"p3"});
    EXPECT_EQ(level[1].retryCount, 0);
}

/// The game at the title, where the tablet's quit screen warns of times still to send.
class ChallengeTimeWarningTest : public Playtest {
protected:
    // Turns the target's world position into a screen point, since clicks are given in screen
    // coordinates. The pointer rests there for four frames before the click, and four more let the
    // screen react.
    void ClickWithMouse(const Object& target) {
        const Camera& view = *Scene::FindPath("Camera")->Find<Camera>();
        const Vec2 point(view.WorldToScreen(target.Position()));
        MoveMouse(point);
        RunFrames(4);
        Click(point);
        RunFrames(4);
    }
};

TEST_F(ChallengeTimeWarningTest, QuitScreenWarnsWhileTimesWait) {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    RunSeconds(1.5);
    const Ref<InventoryBook> book = Scene::FindPath("Camera/Book")->Find<InventoryBook>();
    Tablet& tablet = *book->TabletPage->Find<Tablet>();
    // Looks up a path below the tablet's content. The result is dereferenced unchecked, so the
    // path must exist.
    const auto glass = [&](const std::string& path) -> Object& {
        return *tablet.GetObject().FindChild("Glass/Content/" + path);
    };
    Tap(KeyCode::Space);
    RunSeconds(2.5);
    ClickWithMouse(glass("Sidebar/Panel/Pages/MainMenuHome/Quit"));
    RunSeconds(1);
    ASSERT_EQ(tablet.CurrentScreen()->GetObject().Name(), "QuitScreen");
    // Found although it is inactive. The reference is kept, and the later checks watch this same
    // object switch on and off.
    Object& warning = *glass("Main/Bottom/QuitScreen").FindChild("Warning");
    EXPECT_FALSE(warning.IsActive());

    // Posted while the quit screen is already open, so the warning has to follow the cache and not
    // just its state at opening.
    ChallengeTimeCache::Instance().PostDeferredChallengeTime("abcd1234", {"p1"}, 31.0f, false);
    RunSeconds(0.5);
    EXPECT_TRUE(warning.IsActive());
    Screenshot("quit_challenge_times_waiting");

    // The object goes in one of the frames run below, so the expectation made on the next line is
    // still in time for the message.
    ChallengeTimeCache::Instance().GetObject().Destroy();
    const ExpectedLog lost("ChallengeTimeCache: Some scores were not uploaded");
    RunSeconds(0.5);
    EXPECT_FALSE(warning.IsActive());
}

/// The game signed in to our back end takes the times up, and counts them as left to upload until the submissions end.
class ChallengeTimeSendingTest : public Playtest {};

TEST_F(ChallengeTimeSendingTest, TimesAreTakenUpOnceSignedInAndCountUntilTheirSubmissionEnds) {
    BackendProcess backend(Store::SQLite);
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend.Port()));
    Preferences::SetText("backendForm", "scripts");
    // Queued before the boot: the cache stays across the scene loads.
    ChallengeTimeCache::Instance().PostDeferredChallengeTime("abcd1234", {"p1"}, 31.0f, false);
    Boot();
    // Records the stage in which the queue is already empty but the submission still runs. Without
    // it, times that were simply dropped would also satisfy the wait, because nothing would be
    // left to upload.
    bool sawSending = false;
    ASSERT_TRUE(WaitForBackground([&] {
        const ChallengeTimeCache& cache = ChallengeTimeCache::Instance();
        if (cache.IsPurging() && cache.Queued().empty() && ChallengeTimeCache::HasDataLeftToUpload()) sawSending = true;
        return !ChallengeTimeCache::HasDataLeftToUpload();
    }));
    EXPECT_TRUE(sawSending);
    EXPECT_TRUE(GameSparksManager::Instance()->Connected());
}

}  // namespace
}  // namespace brambleton
