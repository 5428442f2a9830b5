/*
 * Checks how a player gets a session and what it opens, in both request forms: separate paths such
 * as /v1/authenticate and /v1/script, and /v1/event, where @class names the request. Refusals are
 * told apart by reason code, since several share status 403. The later cases concern whole
 * servers: one must fail to start on a port in use, and two over one PostgreSQL database must
 * serve the same players.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/system/os/build_info.h"
#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

class SignIn : public BackendTest {};

TEST_P(SignIn, AnAccountKeepsItsIdAndNeedsItsSecret) {
    BackendProcess backend(GetParam());
    const BackendUser first = backend.SignIn("device-1", "Hen");
    EXPECT_EQ(first.id.size(), 32u);
    EXPECT_EQ(first.permissionLevel, 0);
    // The same device name leads back to the same account, while another name below makes a new
    // one.
    EXPECT_EQ(backend.SignIn("device-1", "Hen").id, first.id);
    EXPECT_NE(backend.SignIn("device-2").id, first.id);

    // Posted directly in order to send a token of the test's choosing; SignIn is not given one.
    BackendAnswer wrong = backend.Post(
        "/v1/authenticate",
        json{{"authenticationType", "Google"}, {"externalId", "device-1"}, {"authenticationToken", "a guess"}}.dump());
    EXPECT_EQ(wrong.status, 403);
    EXPECT_EQ(wrong.Reason(), 40303);

    // A universal account that does not exist is made only when asked.
    BackendAnswer unknown = backend.Post("/v1/authenticate", json{{"authenticationType", "Universal"},
                                                                  {"externalId", "nobody"},
                                                                  {"authenticationToken", "pass"},
                                                                  {"forceCreate", false}}
                                                                 .dump());
    EXPECT_EQ(unknown.status, 403);

    const json details =
        backend.Post("/v1/script", json{{"scriptName", "ootb/OOTB_AccountDetailsRequest"}}.dump(), first.session)
            .body["data"]["response"];
    EXPECT_EQ(details["userId"], first.id);
    EXPECT_EQ(details["displayName"], "Hen");
    EXPECT_EQ(details["scriptData"]["permissionLevel"], 0);
}

TEST_P(SignIn, ScriptsNeedALiveSession) {
    BackendProcess backend(GetParam());
    // A user without a session and one with an invented session get the same reason, 40300.
    BackendAnswer none = backend.Event(BackendUser{}, "getFrozenLobby");
    EXPECT_EQ(none.status, 403);
    EXPECT_EQ(none.Reason(), 40300);
    EXPECT_EQ(backend.Event(BackendUser{"x", "0123456789abcdef"}, "getFrozenLobby").Reason(), 40300);
    BackendUser user = backend.SignIn("device-1");
    // With a live session the request gets as far as looking up the script, so the reason changes
    // to 40004.
    EXPECT_EQ(backend.Event(user, "noSuchScript").Reason(), 40004);
}

TEST_P(SignIn, TheEventFormSignsInAndRunsTheSameScripts) {
    BackendProcess backend(GetParam());
    BackendAnswer registered = backend.Post(
        "/v1/event",
        json{{"@class", ".RegistrationRequest"}, {"userName", "hen"}, {"password", "feathers"}, {"displayName", "Hen"}}
            .dump());
    ASSERT_EQ(registered.status, 200) << registered.body;
    EXPECT_EQ(registered.body["@class"], ".RegistrationResponse");
    BackendAnswer again = backend.Post(
        "/v1/event", json{{"@class", ".AuthenticationRequest"}, {"userName", "hen"}, {"password", "feathers"}}.dump());
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.body["userId"], registered.body["userId"]);
    // The token from this form is passed where the other form passes the session, and admits the
    // player to scripts in the same way.
    const std::string token = again.body["authToken"];
    BackendAnswer device = backend.Post(
        "/v1/event",
        json{{"@class", ".DeviceAuthenticationRequest"}, {"deviceId", "a device"}, {"displayName", "Owl"}}.dump());
    EXPECT_EQ(device.body["@class"], ".DeviceAuthenticationResponse");
    EXPECT_EQ(device.body["newPlayer"], true);
    EXPECT_NE(device.body["userId"], registered.body["userId"]);

    BackendAnswer frozen = backend.Post(
        "/v1/event", json{{"@class", ".LogEventRequest"}, {"eventKey", "getFrozenLobby"}, {"requestId", "r1"}}.dump(),
        token);
    EXPECT_EQ(frozen.status, 200) << frozen.body;
    EXPECT_EQ(frozen.body["@class"], ".LogEventResponse");
    // The answer repeats the id of the request it belongs to.
    EXPECT_EQ(frozen.body["requestId"], "r1");
    // Having no frozen lobby is a success with an empty code, not an error.
    EXPECT_EQ(frozen.body["scriptData"]["frozenCode"], "");

    BackendAnswer refused = backend.Post(
        "/v1/event", json{{"@class", ".LogEventRequest"}, {"eventKey", "adminGetBatchList"}}.dump(), token);
    EXPECT_EQ(refused.status, 403);
    // The session is valid but the player may not run this script: 40301, as against 40300 for a
    // missing session.
    EXPECT_EQ(refused.body["error"]["reason_code"], 40301);
}

// Two servers sharing a port would each take some of the players' requests, and neither knows the other's sessions.
TEST(ServerStart, APortThatAServerListensOnIsNotShared) {
    BackendProcess first(Store::SQLite);
    TemporaryFolder data;
    const std::string log = (data.Path() / "server.log").string();
    // Started by hand instead of through BackendProcess, because the test needs the exit status
    // and the log of a server that fails to start.
    const std::vector<std::string> arguments = {(BuildInfo::BuildFolder() / "brambleton-server").string(), "--data-dir",
                                                data.Path().string(), "--port", std::to_string(first.Port())};
    const pid_t second = Spawn(arguments, log);
    int status = 0;
    bool ended = false;
    // Polls for up to 200 * 50 ms = 10 seconds. With WNOHANG waitpid returns 0 while the server
    // runs, and its process id once it has ended.
    for (int tries = 0; tries < 200 && !ended; ++tries) {
        ended = waitpid(second, &status, WNOHANG) == second;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The server must be killed and waited for before FAIL, which returns from the test at once
    // and would leave it running.
    if (!ended) {
        kill(second, SIGKILL);
        waitpid(second, &status, 0);
        FAIL() << "a second server runs on a port that the first listens on";
    }
    // WEXITSTATUS means something only after a normal exit, so that is tested first. Death by a
    // signal does not count as refusing the port.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A server can fail to start for other reasons; the log must show that the port was the cause.
    EXPECT_TRUE(PortWasTaken(output)) << output;
    // The first server still signs players in, so the attempt did not disturb it.
    EXPECT_EQ(first.SignIn("still here").permissionLevel, 0);
}

// Another test's server may take the free port first. Whatever answers there, the test must not take it for its own:
// it would sign in there, then lose its answers once that server stops or limits it.
TEST(ServerStart, ATestsServerThatCouldNotHaveItsPortIsNotMistakenForTheOneThere) {
    BackendProcess first(Store::SQLite);
    for (Store store : {Store::SQLite, Store::PostgreSQL}) {
        try {
            // The constructor has to throw here, although a healthy server answers on that port.
            BackendProcess second(store, {"--port", std::to_string(first.Port())});
            // Does not return from the test, so the other store is tried as well.
            ADD_FAILURE() << StoreName({store, 0}) << ": the server on the port of another was taken as started";
        } catch (const std::runtime_error& failure) {
            EXPECT_TRUE(PortWasTaken(failure.what())) << failure.what();
        }
    }
}

TEST(SharedDatabase, TwoServersOverOnePostgresServeTheSamePlayers) {
    BackendProcess first(Store::PostgreSQL);
    // Built from the first, so that both work on one database.
    BackendProcess second(first);
    const BackendUser host = first.SignIn("host", "Host");
    const BackendUser guest = second.SignIn("guest", "Guest");
    const std::string code = first.ShareLevel(host, "Shared", "level bytes");
    const std::string lobby = first.Ok(host, "createMatch_JS")["match"]["lobbyCode"];

    // A session made by one server serves on the other, and what one wrote the other reads.
    EXPECT_EQ(second.Ok(host, "setLobbyHeartbeat").contains("time"), true);
    // The level was shared through the first server and is looked up through the second.
    const json level = second.Ok(guest, "getleveluploadurl", {{"code", code}});
    EXPECT_EQ(first.Get(level["url"]), "level bytes");
    // The other direction: the guest signed in on the second server and now uses that session on
    // the first.
    EXPECT_EQ(
        first.Ok(guest, "getLobbyData", {{"matchID", lobby}, {"useCode", 1}, {"reserveSlot", 1}})["match"]["ownerID"],
        host.id);
    const json signedIn =
        second.Post("/v1/script", json{{"scriptName", "ootb/post_auth"}}.dump(), host.session).body["data"]["response"];
    EXPECT_EQ(signedIn, json({{"userId", host.id}, {"displayName", "Host"}}));
}

INSTANTIATE_BACKEND_TEST_SUITE(SignIn);

}  // namespace
}  // namespace brambleton
