/*
 * Boots the game against a real back-end process, or against a port where nobody answers, and
 * follows the sign-in from the first frame to a connected, lost or failed session. Address and
 * form are read from the preferences, so PointAt has to run before Boot. The backend object comes
 * first in a test because its port goes into that address. Sign-in and answers arrive over real
 * time, which is why the tests poll with WaitForBackground instead of counting frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/system/files/preferences.h"
#include "game/online/backend/session/braincloud_manager.h"
#include "game/online/backend/session/real_game_sparks_manager.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class BackendSignInTest : public Playtest {
protected:
    // Chooses the scripts form as well as the address; a test of the other form must overwrite
    // backendForm after this call.
    void PointAt(int port) {
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(port));
        Preferences::SetText("backendForm", "scripts");
    }

    // Throws while no manager exists yet. Waits that begin right after Boot therefore test
    // Instance() first and call this only once it is set.
    static GameSparksManager& Manager() {
        GameSparksManager* manager = GameSparksManager::Instance();
        if (!manager) throw std::logic_error("The boot made no back-end manager");
        return *manager;
    }

    /// Asks the back end for the main user's id, and gives whether it came; false if no answer came at all.
    static bool ReadId(double realSeconds = 12) {
        bool found = false, answered = false;
        // The cast gives null for the manager of the event form, so this helper serves only tests
        // that run with the scripts form.
        BraincloudManager* manager = dynamic_cast<BraincloudManager*>(GameSparksManager::Instance());
        manager->RetryReadingMainUserGSID([&](bool ok) { found = ok, answered = true; });
        return WaitForBackground([&] { return answered; }, realSeconds) && found;
    }
};

TEST_F(BackendSignInTest, TheGameSignsInToOurBackEndAtItsFirstFrameAndAgainWhenItsSessionIsLost) {
    // The sleep further down, 2.1 s, is chosen to outlast this idle limit of 1.
    BackendProcess backend(Store::SQLite, {"--session-idle", "1"});
    PointAt(backend.Port());
    Boot();
    // Connecting is awaited before Connected, so a sign-in that was never seen in progress fails
    // here.
    ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance() && Manager().Connecting(); }));
    ASSERT_TRUE(WaitForBackground([] { return Manager().Connected(); }));
    const std::string id = Manager().MainUserGSID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_FALSE(Manager().MainUserIsAdmin());
    EXPECT_TRUE(ReadId());

    // The server ends the idle session; the next request signs in again and is sent once more.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ExpectedLog lost("Lost connection. Trying to reconnect");
    EXPECT_TRUE(ReadId());
    EXPECT_EQ(Manager().MainUserGSID(), id);
}

TEST_F(BackendSignInTest, AServerThatStopsAnswersTheRequestWithAnErrorWithinTenSeconds) {
    BackendProcess backend(Store::SQLite);
    PointAt(backend.Port());
    Boot();
    ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance() && Manager().Connected(); }));
    backend.Stop();
    ExpectedLog failed("Could not read Account Details Response");
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadId());
    // ReadId gives false both for a failed answer and for none within its 12 s. Ending below 10.5
    // s shows that an answer came.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.5);
    EXPECT_EQ(failed.Count(), 1);
}

TEST_F(BackendSignInTest, TheSettingPicksTheManagerOfTheEventFormWhichSignsInToo) {
    BackendProcess backend(Store::SQLite);
    PointAt(backend.Port());
    Preferences::SetText("backendForm", "events");
    Boot();
    ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance() && Manager().Connected(); }));
    EXPECT_TRUE(dynamic_cast<RealGameSparksManager*>(&Manager()));
    const std::string id = Manager().MainUserGSID();
    EXPECT_EQ(id.size(), 32u);
    bool found = false, answered = false;
    Manager().RetryReadingMainUserGSID([&](bool ok) { found = ok, answered = true; });
    ASSERT_TRUE(WaitForBackground([&] { return answered; }));
    EXPECT_TRUE(found);
    EXPECT_EQ(Manager().MainUserGSID(), id);
}

TEST_F(BackendSignInTest, WithoutASessionQueriesEndAtOnceAndTheSignInReportsItsFailure) {
    const DeadPort nobody;
    PointAt(nobody.Port());
    Boot();
    ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance() && !Manager().Connecting(); }));
    EXPECT_FALSE(Manager().Connected());

    // Left empty until the callback runs, which keeps "not heard yet" apart from a reported
    // failure.
    std::optional<bool> signedIn;
    Manager().ConnectNow([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(WaitForBackground([&] { return signedIn.has_value(); }));
    EXPECT_FALSE(*signedIn);

    // A query made while nobody is signed in is purged by the next frame, and its listeners hear it once.
    auto query = Manager().CreateQuery(false);
    int heard = 0;
    query->FinishListeners.ConnectForever([&](GameSparksQuery&) { ++heard; });
    // One frame is enough for the purge; the further two would show a listener that is called
    // again.
    RunFrames(3);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(query->HasError());
    EXPECT_EQ(Manager().RunningQueries(), 0);

    // At most eight hold the web-request lock; a holder asking again keeps it, and a release frees a place.
    std::vector<std::shared_ptr<GameSparksQuery>> holders;
    // Nine queries compete for eight places: the ninth is refused, then gets the place that holder
    // 3 gives up. No frame runs in between, so the purge of queries without a session does not
    // interfere.
    for (int i = 0; i < 9; ++i) holders.push_back(Manager().CreateQuery(false));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Manager().SecureWebRequestLock(*holders[i]));
    EXPECT_FALSE(Manager().SecureWebRequestLock(*holders[8]));
    EXPECT_TRUE(Manager().SecureWebRequestLock(*holders[0]));
    Manager().ReleaseWebRequestLock(*holders[3]);
    EXPECT_TRUE(Manager().SecureWebRequestLock(*holders[8]));
    for (auto& holder : holders) Manager().ReleaseWebRequestLock(*holder);
}

}  // namespace
}  // namespace brambleton
