/*
 * Boots the game against a back-end process made for the test and turns its asynchronous queries
 * into blocking calls. The constructor points the preferences at that process, SignIn then boots,
 * and only after that can Manager, Run and Ok be used; Ok is Run plus the demand that no error
 * came.
 */
#include "backend_query_test.h"

#include "engine/system/files/preferences.h"

namespace brambleton {

std::string QueryBackendName(const testing::TestParamInfo<QueryBackend>& info) {
    return std::string(info.param.store == Store::SQLite ? "SQLite" : "PostgreSQL") +
           (info.param.form == "events" ? "Events" : "Scripts");
}

BackendQueryTest::BackendQueryTest() : backend(std::make_unique<BackendProcess>(GetParam().store)) {
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend->Port()));
    Preferences::SetText("backendForm", GetParam().form);
}

void BackendQueryTest::SignIn() {
    Boot();
    // Instance is tested first because Manager throws while there is none.
    ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance() && Manager().Connected(); }));
    ASSERT_FALSE(Manager().MainUserGSID().empty());
}

GameSparksManager& BackendQueryTest::Manager() {
    GameSparksManager* manager = GameSparksManager::Instance();
    if (!manager) throw std::logic_error("The boot made no back-end manager");
    return *manager;
}

std::shared_ptr<GameSparksQuery> BackendQueryTest::Run(const std::function<void(GameSparksQuery&)>& start,
                                                       double realSeconds) {
    std::shared_ptr<GameSparksQuery> query = Manager().CreateQuery(false);
    // Shared with the listener, which can live on in the query handed back to the caller. It is
    // connected before start, so a query that ends at once is counted too.
    auto heard = std::make_shared<int>(0);
    query->FinishListeners.ConnectForever([heard](GameSparksQuery&) { ++*heard; });
    start(*query);
    EXPECT_TRUE(WaitForBackground([&] { return query->IsDone(); }, realSeconds)) << "The query did not end";
    EXPECT_EQ(*heard, 1) << "The listeners heard the end " << *heard << " times";
    return query;
}

std::shared_ptr<GameSparksQuery> BackendQueryTest::Ok(const std::function<void(GameSparksQuery&)>& start) {
    std::shared_ptr<GameSparksQuery> query = Run(start);
    EXPECT_FALSE(query->HasError()) << query->Error();
    return query;
}

void BackendQueryTest::MakeModerator() {
    std::string output;
    ASSERT_EQ(backend->RunCommand({"--grant-moderator", Manager().MainUserGSID()}, &output), 0) << output;
}

}  // namespace brambleton
