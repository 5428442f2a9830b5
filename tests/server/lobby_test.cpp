/*
 * Checks the life of a lobby on a running server: a host creates it, writes its data and keeps it
 * alive, while guests find it in the list or by code and reserve slots. A lobby is addressed by
 * its owner's user id as matchID, or by its four-letter code when useCode is 1. The server keeps
 * lobbies, held slots and frozen codes between requests, so the steps of a test depend on their
 * order. Each test has its own process, and the last one also writes to the database directly to
 * force two lobbies onto one code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

class Lobby : public BackendTest {};

// Builds the filters of a list request, with the given changes laid over the defaults. Without an
// argument, changes is null and not an object, and update() would throw on it, hence the check.
json Filters(json changes = {}) {
    json filters = {{"lobbyPlatform", "ANDROID"}, {"useNewCrossplayRestrictions", "1"}, {"disallowCrossplay", "0"}};
    if (changes.is_object()) filters.update(changes);
    return filters;
}

TEST_P(Lobby, IsCreatedListedJoinedAndWrittenOnlyByItsOwner) {
    BackendProcess backend(GetParam());
    const BackendUser host = backend.SignIn("host", "Host");
    const BackendUser guest = backend.SignIn("guest", "Guest");
    const json created = backend.Ok(host, "createMatch_JS");
    const json& match = created["match"];
    EXPECT_EQ(match["ownerID"], host.id);
    EXPECT_EQ(match["lobbyPlatform"], "ANDROID") << "the one platform of this game";
    const std::string code = match["lobbyCode"];
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_GT(created["time"].get<long long>(), 0);

    // The owner's first write carries the code too, which the server keeps as it is.
    const json written = backend.Ok(host, "setLobbyData",
                                    {{"matchID", host.id},
                                     {"matchData",
                                      {{"version", "77"},
                                       {"lobbyPlatform", "ANDROID"},
                                       {"unityRelayRegion", "eu"},
                                       {"joinable", true},
                                       {"privacy", "PUBLIC"},
                                       {"numPlayers", 1},
                                       {"disallowCrossplay", "0"},
                                       {"lobbyCode", "ZZZZ"},
                                       {"ownerID", "someone"},
                                       {"lastHostHeartbeat", 5}}}});
    EXPECT_EQ(written["match"]["lobbyCode"], code);
    EXPECT_EQ(written["match"]["ownerID"], host.id);
    // The owner and heartbeat that the host sends are ignored like the code: "someone" and 5 do
    // not come back, while an ordinary field such as the region does.
    EXPECT_GT(written["match"]["lastHostHeartbeat"].get<long long>(), 5);
    EXPECT_EQ(written["match"]["unityRelayRegion"], "eu");

    EXPECT_EQ(backend.Event(guest, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"joinable", false}}}}).status,
              403);
    backend.Ok(host, "setLobbyHeartbeat");

    // Counts the lobbies the guest is shown. The version must equal the one the host wrote, so 76
    // does not find a lobby of 77.
    auto listed = [&](json filters, const char* version = "77") {
        return backend.Ok(guest, "getLobbyList", {{"version", version}, {"filters", filters}})["matches"].size();
    };
    EXPECT_EQ(listed(Filters()), 1u);
    EXPECT_EQ(listed(Filters({{"unityRelayRegion", "eu"}})), 1u);
    EXPECT_EQ(listed(Filters({{"unityRelayRegion", "us"}})), 0u);
    EXPECT_EQ(listed(Filters(), "76"), 0u);
    // The lobby is on ANDROID, so a STEAM player sees it only through crossplay. It takes both
    // sides to allow that: the lobby wrote disallowCrossplay "0", and a "1" from the player alone
    // hides it.
    EXPECT_EQ(listed(Filters({{"lobbyPlatform", "STEAM"}})), 1u) << "both sides take crossplay";
    EXPECT_EQ(listed(Filters({{"lobbyPlatform", "STEAM"}, {"disallowCrossplay", "1"}})), 0u);

    json joined = backend.Ok(guest, "getLobbyData", {{"matchID", code}, {"useCode", 1}, {"reserveSlot", 1}});
    EXPECT_EQ(joined["match"]["ownerID"], host.id);
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // A code is found in lower case too. With reserveSlot 0 the lobby is only read, and numPlayers
    // is still 1 although the guest already holds a slot: held slots are kept apart from the
    // count.
    EXPECT_EQ(backend.Ok(guest, "getLobbyData",
                         {{"matchID", lower}, {"useCode", 1}, {"reserveSlot", 0}})["match"]["numPlayers"],
              1);
    BackendAnswer missing =
        backend.Event(guest, "getLobbyData", {{"matchID", "QQQQ"}, {"useCode", 1}, {"reserveSlot", 1}});
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.contains("codeFind")) << missing.body;

    // The guest's slot is held until the host counts the guest in, and the count holds it from then on; the slots of
    // those still on the way stay held.
    const auto reserve = [&](const char* player) {
        return backend.Event(backend.SignIn(player), "getLobbyData",
                             {{"matchID", code}, {"useCode", 1}, {"reserveSlot", 1}});
    };
    EXPECT_EQ(reserve("second").status, 200);
    // Four places are shared by players and held slots. Before this write there is 1 player and 2
    // slots held, for guest and second. Counting 2 players uses up one of the held slots, which
    // leaves 2 + 1 = 3 places taken. The third player then makes it 2 + 2, and the late one is
    // refused.
    backend.Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"numPlayers", 2}}}});
    EXPECT_EQ(reserve("third").status, 200);
    BackendAnswer full = reserve("late");
    EXPECT_EQ(full.status, 409) << "two in the lobby and two slots held";
    EXPECT_TRUE(full.body.contains("codeFull")) << full.body;
    backend.Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"numPlayers", 3}}}});
    EXPECT_EQ(reserve("late").status, 409) << "three in the lobby and one slot held";
    backend.Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"numPlayers", 4}}}});
    EXPECT_EQ(reserve("late").status, 409) << "four in the lobby";

    // A kicked player does not get back in, but may still read it; the owner is never kicked out of their own.
    backend.Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"kickedPlayers", {guest.id, host.id}}}}});
    // The lobby counts four players by now, yet the answer is 403 and not the 409 of a full lobby,
    // so being kicked is what decides. The owner's own request with reserveSlot 1 succeeds below
    // in spite of the full count.
    EXPECT_EQ(backend.Event(guest, "getLobbyData", {{"matchID", host.id}, {"useCode", 0}, {"reserveSlot", 1}}).status,
              403);
    backend.Ok(guest, "getLobbyData", {{"matchID", host.id}, {"useCode", 0}, {"reserveSlot", 0}});
    backend.Ok(host, "getLobbyData", {{"matchID", host.id}, {"useCode", 0}, {"reserveSlot", 1}});
    // A list of ids was accepted as a value just before, but a nested object is refused.
    EXPECT_EQ(backend.Event(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"deep", {{"a", 1}}}}}}).status,
              400);
}

TEST_P(Lobby, EndsWithoutHeartbeatsAndKeepsAFrozenCode) {
    BackendProcess backend(GetParam(), {"--lobby-expiry", "1"});
    const BackendUser host = backend.SignIn("host");
    const BackendUser guest = backend.SignIn("guest");
    const std::string code = backend.Ok(host, "createMatch_JS")["match"]["lobbyCode"];
    // The version is written so that the list request below, which asks for "1", would find this
    // lobby if it were still alive.
    backend.Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"version", "1"}}}});
    EXPECT_EQ(backend.Ok(host, "freezeLobby", {{"lobbyCode", code}})["frozenCode"], code);
    EXPECT_EQ(backend.Ok(host, "getFrozenLobby")["frozenCode"], code);
    EXPECT_EQ(backend.Event(guest, "freezeLobby", {{"lobbyCode", code}}).status, 409) << "one user's code";

    // No heartbeat is sent for 1.6 seconds, longer than the expiry of one second, so the lobby has
    // ended when the next requests arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_EQ(backend.Ok(guest, "getLobbyList", {{"version", "1"}, {"filters", json::object()}})["matches"].size(), 0u);
    EXPECT_EQ(backend.Event(guest, "getLobbyData", {{"matchID", code}, {"useCode", 1}, {"reserveSlot", 1}}).status,
              404);
    // A late heartbeat does not revive an ended lobby; the host has to create a new one.
    EXPECT_EQ(backend.Event(host, "setLobbyHeartbeat").status, 404);
    EXPECT_EQ(backend.Ok(guest, "createMatch_JS")["match"]["lobbyCode"] == code, false);
    // The guest creates a lobby first, while the code is in no living lobby, and must not be given
    // it. Freezing therefore outlasts the lobby and reserves the code for its user.
    EXPECT_EQ(backend.Ok(host, "createMatch_JS")["match"]["lobbyCode"], code) << "the frozen code comes back";
    backend.Ok(host, "unfreezeLobby");
    EXPECT_EQ(backend.Ok(host, "getFrozenLobby")["frozenCode"], "");
}

TEST_P(Lobby, TakesAnotherCodeWhenALobbyMadeAtTheSameMomentTookItsOwn) {
    BackendProcess backend(GetParam());
    const BackendUser host = backend.SignIn("host");
    // Another server's lobby, written with the very code drawn here after it was found free: as two hosts do when
    // their servers draw the same code at the same moment.
    const std::string rival =
        "INSERT INTO lobbies (match_id, lobby_code, version, data, last_heartbeat, created) SELECT 'rival', "
        "NEW.lobby_code, '', '{}', NEW.last_heartbeat, NEW.created WHERE NEW.match_id <> 'rival' AND NOT EXISTS "
        "(SELECT 1 FROM lobbies WHERE match_id = 'rival')";
    // The inserted row would fire the trigger again, which the test on NEW.match_id stops. NOT
    // EXISTS lets the rival appear only once, so the host's next draw is left alone. SQLite takes
    // the statement in the trigger itself, while PostgreSQL needs a function, and that must return
    // NEW, as a null from a BEFORE trigger would skip the host's row.
    if (GetParam() == Store::SQLite) {
        backend.Query({"CREATE TRIGGER rival BEFORE INSERT ON lobbies BEGIN " + rival + "; END"});
    } else {
        backend.Query(
            {"CREATE FUNCTION rival() RETURNS trigger AS $$ BEGIN " + rival + "; RETURN NEW; END $$ LANGUAGE plpgsql",
             "CREATE TRIGGER rival BEFORE INSERT ON lobbies FOR EACH ROW EXECUTE FUNCTION rival()"});
    }
    const std::string code = backend.Ok(host, "createMatch_JS")["match"]["lobbyCode"];
    const std::string taken = backend.Query({"SELECT lobby_code FROM lobbies WHERE match_id = 'rival'"});
    ASSERT_FALSE(taken.empty()) << "the rival's lobby was written";
    // Query ends the value with a line break. Without adding one to the code, the two would differ
    // even if the codes were the same, and the check could not fail.
    EXPECT_NE(code + "\n", taken);
    // Reading the lobby back by its matchID shows that the code given to the host is also the one
    // stored.
    EXPECT_EQ(backend.Ok(host, "getLobbyData",
                         {{"matchID", host.id}, {"useCode", 0}, {"reserveSlot", 0}})["match"]["lobbyCode"],
              code);
}

INSTANTIATE_BACKEND_TEST_SUITE(Lobby);

}  // namespace
}  // namespace brambleton
