/*
 * Sends the back end requests that it has to turn down and checks the status and the reason code
 * of what comes back. The first test reads a level's record, posts a table of bad scripts and some
 * bad file requests, and then expects the same record. The other two go over a rate limit and
 * count the answers with status 429. The server of a test starts with that test's own options, so
 * a limit set low here touches no other test.
 */
#include <gtest/gtest.h>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

class BadRequest : public BackendTest {};

TEST_P(BadRequest, IsAnsweredWithAnErrorAndChangesNothing) {
    // Low limits let small bodies go over them: the script padded with 5000 characters passes 4096
    // bytes, and the upload of 10001 bytes passes 10000 by one.
    BackendProcess backend(GetParam(), {"--max-request-bytes", "4096", "--max-upload-bytes", "10000"});
    const BackendUser user = backend.SignIn("user");
    const std::string code = backend.ShareLevel(user, "Level", "bytes");
    const json before = backend.Ok(user, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"];

    struct Case {
        const char* what;
        std::string body;
        int status;
        int reason;
    };
    // The code is that of a real level, so what is left to refuse is the text "yes" where a flag
    // belongs.
    const std::string rename =
        json{{"scriptName", "events/setLevelPublishStatus"}, {"scriptData", {{"code", code}, {"published", "yes"}}}}
            .dump();
    // The forty braces inside an object are not valid JSON either, as an object needs a key before
    // a value. The reason expected is still 40002, as for the deep array, and not 40001, so depth
    // has to be judged before syntax.
    const std::vector<Case> cases = {
        {"not JSON", "{\"scriptName\": ", 400, 40001},
        {"not an object", "[1, 2]", 400, 40001},
        {"deep", std::string(100, '[') + std::string(100, ']'), 400, 40002},
        {"deep inside an object", "{\"a\":" + std::string(40, '{') + std::string(40, '}') + "}", 400, 40002},
        {"large", json{{"scriptName", "events/getLevelInfo"}, {"pad", std::string(5000, 'x')}}.dump(), 413, 41300},
        {"a flag that is text", rename, 400, 40001},
        {"a vote out of range",
         json{{"scriptName", "events/CastLevelVote"}, {"scriptData", {{"levelCode", code}, {"vote", 5}}}}.dump(), 400,
         40001},
        // Once, a refusal while the statement was being put together still ran it, and the server stopped.
        {"a number for a text",
         json{{"scriptName", "events/SubmitUserReport"},
              {"scriptData", {{"reportedID", user.id}, {"reportReason", 1}, {"reportLevelCode", -0.5}}}}
             .dump(),
         400, 40001},
        {"no such level",
         json{{"scriptName", "events/CastLevelVote"}, {"scriptData", {{"levelCode", "AAAA0000"}, {"vote", 1}}}}.dump(),
         404, 40400},
    };
    // Posts the raw text, since Event takes attributes that are already JSON and could not send a
    // broken body. The session is a valid one, so no case is refused for want of a sign-in.
    for (const Case& c : cases) {
        BackendAnswer answer = backend.Post("/v1/script", c.body, user.session);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.Reason(), c.reason) << c.what << ": " << answer.body;
        EXPECT_TRUE(answer.body.contains("status_message")) << c.what;
    }
    // A file over its limit has a reason of its own, 40429, where a script body over its limit has
    // 41300; the status is 413 for both.
    BackendAnswer big = backend.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=big", std::string(10001, 'x'),
                                     user.session, "application/octet-stream");
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.Reason(), 40429);
    BackendAnswer huge = backend.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=big", std::string(200000, 'x'),
                                      user.session, "application/octet-stream");
    EXPECT_EQ(huge.Reason(), 40429) << "even past what the server reads at all";
    EXPECT_EQ(backend.Post("/v1/files?cloudPath=../../etc&cloudFilename=x", "x", user.session).status, 400);
    // No link can be had for "big", which shows that neither refused upload left a file under that
    // name.
    EXPECT_EQ(backend
                  .Post("/v1/files/link", json{{"cloudPath", "uploadedLevels"}, {"cloudFilename", "big"}}.dump(),
                        user.session)
                  .Reason(),
              40432);
    int status = 0;
    backend.Get(fmt::format("http://127.0.0.1:{}/files/uploadedLevels/{}", backend.Port(), std::string(32, '0')),
                &status);
    EXPECT_EQ(status, 404);

    EXPECT_EQ(backend.Ok(user, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"], before);
}

TEST_P(BadRequest, TooManyFromOneUserAreRefusedForAWhile) {
    BackendProcess backend(GetParam(), {"--requests-per-second", "1", "--request-burst", "3"});
    const BackendUser user = backend.SignIn("user");
    int refused = 0;
    // Adds one for each 429. With a burst of 3, about three of the six requests are refused;
    // asking for two leaves room for a request that the passing time gives back during the loop.
    for (int i = 0; i < 6; ++i) refused += backend.Event(user, "getFrozenLobby").status == 429;
    EXPECT_GE(refused, 2);
    EXPECT_EQ(backend.Event(backend.SignIn("other"), "getFrozenLobby").status, 200) << "others go on";
}

TEST_P(BadRequest, TooManySignInsFromOneAddressAreRefusedForAWhile) {
    BackendProcess backend(GetParam(), {"--sign-ins-per-second", "1"});
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        // The tokens differ from one try to the next, so the limit cannot rest on a repeated
        // token. What the tries below the limit are answered is left open.
        refused += backend
                       .Post("/v1/authenticate", json{{"authenticationType", "Google"},
                                                      {"externalId", "guess"},
                                                      {"authenticationToken", std::to_string(i)}}
                                                     .dump())
                       .status == 429;
    }
    EXPECT_GE(refused, 2);
}

INSTANTIATE_BACKEND_TEST_SUITE(BadRequest);

}  // namespace
}  // namespace brambleton
