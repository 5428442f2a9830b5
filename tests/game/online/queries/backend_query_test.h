#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "server/backend_process.h"
#include "support/playtest.h"

namespace brambleton {

/// Which store the back end keeps, and which form the game speaks to it.
struct QueryBackend {
    Store store;
    std::string form;  ///< The setting "backendForm": "scripts" or "events".
};

/// The real game, booted against the real back end and signed in with this device's identity, whose queries are made
/// by its manager and stepped by its pump, each test once per store and form.
class BackendQueryTest : public Playtest, public testing::WithParamInterface<QueryBackend> {
protected:
    BackendQueryTest();

    /// Boots and runs until the manager is signed in.
    void SignIn();

    static GameSparksManager& Manager();

    /// Starts the operation on a new query of the manager, and runs frames until the query is done.
    static std::shared_ptr<GameSparksQuery> Run(const std::function<void(GameSparksQuery&)>& start,
                                                double realSeconds = 15);
    /// The same, for an operation that must succeed.
    static std::shared_ptr<GameSparksQuery> Ok(const std::function<void(GameSparksQuery&)>& start);

    /// Makes the signed-in user a moderator through the server's own command.
    void MakeModerator();

    bool Events() const { return GetParam().form == "events"; }

    /// A result entry of that kind; fails the test when it is missing or of another kind.
    template <class T>
    static const T& Result(const GameSparksQuery& query, const std::string& key) {
        const T* value = query.GetResultData<T>(key);
        if (!value) throw std::runtime_error("No result \"" + key + "\" of the kind asked for");
        return *value;
    }

    std::unique_ptr<BackendProcess> backend;
};

std::string QueryBackendName(const testing::TestParamInfo<QueryBackend>& info);

#define INSTANTIATE_BACKEND_QUERY_SUITE(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(                                                                                   \
        , suite,                                                                                                \
        testing::Values(QueryBackend{Store::SQLite, "scripts"}, QueryBackend{Store::SQLite, "events"},          \
                        QueryBackend{Store::PostgreSQL, "scripts"}, QueryBackend{Store::PostgreSQL, "events"}), \
        QueryBackendName)

}  // namespace brambleton
