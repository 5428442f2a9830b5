/*
 * Starts a back-end process on the store that the test parameter names and follows shared levels
 * through it. A level's bytes go up first and yield an upload id; updateLevelDoc turns that id
 * into a level with a code, and later calls name the level by this code. State builds up on the
 * server within a case, so the expected counts and ratings hold for the order of calls written
 * here. Expected refusals go through Event, whose status is compared, while Ok returns the data of
 * calls that should succeed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

// Adds nothing to the fixture; it gives these cases a suite name of their own, which the
// instantiation at the end refers to.
class SharedLevel : public BackendTest {};

// The length is given because the bytes contain zeros: without it the string would end after the
// first byte. 33 is 5 leading bytes, 27 of text and the literal's closing zero, so a change to the
// text needs a new count.
const std::string LevelBytes = std::string("\x5d\x00\x00\x80\x00 a level of planks and saws", 33);
// The eight bytes of the PNG signature, then text that is no image. The cases pass only while the
// back end hands pictures back as plain bytes.
const std::string Thumbnail = "\x89PNG\r\n\x1a\n a picture of the level";

TEST_P(SharedLevel, IsDownloadedByAnotherPlayerWithItsThumbnailAndVotes) {
    BackendProcess backend(GetParam());
    const BackendUser author = backend.SignIn("author", "Hen");
    const BackendUser player = backend.SignIn("player", "Owl");
    const std::string code = backend.ShareLevel(author, "a b", LevelBytes);
    // Fatal, because the code is cut after its fourth character below, and substr throws when a
    // code is shorter than that.
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);

    // Upload just stores the picture and gives its id; the updateLevelDoc call after it ties that
    // id to the level.
    const std::string thumbnailId = backend.Upload(author, "thumbnails", code + "-screenshot.png", Thumbnail);
    EXPECT_EQ(backend.Ok(author, "updateLevelDoc",
                         {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", thumbnailId}, {"fileURL", "x"}}),
              json({{"code", code}}));

    // Typed in lower case, with the dash that the game shows.
    const std::string typed = code.substr(0, 4) + "-" + code.substr(4);
    std::string lower = typed;
    // Digits and the dash pass through unchanged: ABCD1234 is sent as abcd-1234, so the lookup has
    // to ignore both case and dash.
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // The one download here that asks to be counted, which is why getCount is 1 further down.
    const json level = backend.Ok(player, "getleveluploadurl", {{"code", lower}, {"incrementGetCount", 1}});
    EXPECT_EQ(level["name"], "a b");
    EXPECT_EQ(level["levelType"], "Versus");
    EXPECT_EQ(level["archived"], false);
    EXPECT_EQ(level["authorInfo"]["playerID"], author.id);
    EXPECT_EQ(level["authorInfo"]["authorDisplayName"], "Hen");
    const std::string link = level["url"];
    EXPECT_NE(link.find("uploadedLevels/"), std::string::npos) << link;
    // Compares every byte, the zeros included, so a transfer that treats the level as text and
    // cuts it short fails here.
    EXPECT_EQ(backend.Get(link), LevelBytes);

    const json picture = backend.Ok(player, "getlevelthumbnailurl", {{"code", code}});
    EXPECT_NE(picture["url"].get<std::string>().find("thumbnails/"), std::string::npos);
    EXPECT_EQ(backend.Get(picture["url"]), Thumbnail);

    // A rating is 1 plus the sum of the votes in force, so a first vote of 1 gives 2.
    EXPECT_EQ(backend.Ok(player, "CastLevelVote", {{"levelCode", code}, {"vote", 1}}),
              json({{"myVote", 1}, {"newRating", 2}}));
    EXPECT_EQ(backend.Ok(player, "getMyLevelRating", {{"code", code}}), json({{"levelRating", 2}, {"myVote", 1}}));
    // The new vote replaces the player's old one: 1 - 1 = 0. Adding it to the earlier vote would
    // give 1.
    EXPECT_EQ(backend.Ok(player, "CastLevelVote", {{"levelCode", code}, {"vote", -1}})["newRating"], 0);
    // The author's vote counts like any other, and the author had none before: 1 - 1 - 1 = -1.
    EXPECT_EQ(backend.Ok(author, "CastLevelVote", {{"levelCode", code}, {"vote", -1}})["newRating"], -1);
    // A vote of 0 withdraws the player's vote and leaves the author's: 1 - 1 + 0 = 0. The record
    // read below has the same rating.
    EXPECT_EQ(backend.Ok(player, "CastLevelVote", {{"levelCode", code}, {"vote", 0}}),
              json({{"myVote", 0}, {"newRating", 0}}));

    backend.Ok(player, "notifysnapshotplayed", {{"code", code}});
    const json record = backend.Ok(player, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"][0];
    EXPECT_EQ(record["code"], code);
    EXPECT_EQ(record["playCount"], 1);
    EXPECT_EQ(record["getCount"], 1);
    EXPECT_EQ(record["rating"], 0);
    EXPECT_EQ(record["author"], author.id);
    EXPECT_EQ(record["authorDisplayName"], "Hen");
    EXPECT_FALSE(record.contains("reports")) << "only moderators see report counts";

    // Sharing the same bytes again gives the same level.
    EXPECT_EQ(backend.ShareLevel(author, "a b", LevelBytes), code);
}

TEST_P(SharedLevel, OnlyTheUploaderMayUseAnUploadAndOnlyTheAuthorReplacesAThumbnail) {
    BackendProcess backend(GetParam());
    const BackendUser author = backend.SignIn("author");
    const BackendUser other = backend.SignIn("other");
    const std::string uploadId = backend.Upload(author, "uploadedLevels", "level", LevelBytes);
    // Written out by hand, so that the same upload can be sent by the wrong player and with the
    // wrong hash before it is sent correctly.
    const json doc = {{"uploadType", "snapshot"},
                      {"fileHash", FileHash(LevelBytes)},
                      {"name", "x"},
                      {"published", 1},
                      {"levelType", "Versus"},
                      {"levelVersion", 1},
                      {"hasMods", 0},
                      {"uploadId", uploadId}};
    // A refused attempt must not use up the upload: the same id still makes a level for its
    // uploader two calls later.
    EXPECT_EQ(backend.Event(other, "updateLevelDoc", doc).status, 403);
    json wrongHash = doc;
    // The hash must be that of the uploaded bytes. The uploader is the right one here, so the
    // answer is 400 and not 403.
    wrongHash["fileHash"] = FileHash("other bytes");
    EXPECT_EQ(backend.Event(author, "updateLevelDoc", wrongHash).status, 400);
    const std::string code = backend.Ok(author, "updateLevelDoc", doc)["code"];

    // A level without a thumbnail takes one from any host; after that only from its author.
    const std::string first = backend.Upload(other, "thumbnails", code + "-screenshot.png", Thumbnail);
    backend.Ok(other, "updateLevelDoc", {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", first}});
    // Uploading a picture for the level is still allowed; attaching it is what fails. This id is
    // refused twice below, first because its uploader is not the level's author, then because the
    // author did not upload it.
    const std::string second = backend.Upload(other, "thumbnails", code + "-screenshot.png", "another picture");
    EXPECT_EQ(
        backend.Event(other, "updateLevelDoc", {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", second}})
            .status,
        403);
    const std::string mine = backend.Upload(author, "thumbnails", code + "-screenshot.png", "the author's picture");
    backend.Ok(author, "updateLevelDoc", {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", mine}});
    // Read by the other player, to show that the author's picture has replaced the first one for
    // everybody else too.
    EXPECT_EQ(backend.Get(backend.Ok(other, "getlevelthumbnailurl", {{"code", code}})["url"]), "the author's picture");
    // Nobody attaches someone else's upload.
    EXPECT_EQ(
        backend.Event(author, "updateLevelDoc", {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", second}})
            .status,
        403);
}

TEST_P(SharedLevel, TheSameFileSharedAgainIsStoredOnce) {
    BackendProcess backend(GetParam());
    const BackendUser author = backend.SignIn("author");
    const BackendUser other = backend.SignIn("other");
    // Counts the entries directly inside the folder. Each call opens the folder anew, since a
    // directory_iterator can be walked just once and would not show later files reliably.
    auto storedFiles = [&] {
        return std::distance(std::filesystem::directory_iterator(backend.DataFolder() / "files"),
                             std::filesystem::directory_iterator());
    };
    const std::string name = FileHash(LevelBytes) + "-Cliffs";
    const std::string first = backend.Upload(author, "uploadedLevels", name, LevelBytes);
    // The same uploader, name and bytes give back the earlier id, and the count below shows that
    // no second copy was written.
    EXPECT_EQ(backend.Upload(author, "uploadedLevels", name, LevelBytes), first);
    EXPECT_EQ(storedFiles(), 1);

    // Other bytes, another name or another uploader make a file of their own.
    EXPECT_NE(backend.Upload(author, "uploadedLevels", name, LevelBytes + "!"), first);
    EXPECT_NE(backend.Upload(author, "uploadedLevels", name + "2", LevelBytes), first);
    EXPECT_NE(backend.Upload(other, "uploadedLevels", name, LevelBytes), first);
    // The first file and the three variants. Three of the four hold identical bytes, so files are
    // not merged by content alone.
    EXPECT_EQ(storedFiles(), 4);
}

TEST_P(SharedLevel, PublishingReportsAndDeletionFollowTheirOwners) {
    BackendProcess backend(GetParam());
    const BackendUser author = backend.SignIn("author");
    const BackendUser other = backend.SignIn("other");
    // Shared unpublished, so that the author's later change to published can be seen in the
    // answer.
    const std::string code = backend.ShareLevel(author, "Cliffs", LevelBytes, {{"published", 0}});
    EXPECT_EQ(backend.Ok(author, "getLevelPublishStatus", {{"code", code}}),
              json({{"published", 0}, {"isOwner", 1}, {"isAnonymous", 0}, {"category", "Versus"}}));
    EXPECT_EQ(
        backend.Event(other, "setLevelPublishStatus", {{"code", code}, {"published", 1}, {"category", "Any"}}).status,
        403);
    backend.Ok(author, "setLevelPublishStatus", {{"code", code}, {"published", 1}, {"category", "Challenge"}});
    // isOwner depends on who asks: the author got 1 for this level, the other player gets 0.
    EXPECT_EQ(backend.Ok(other, "getLevelPublishStatus", {{"code", code}}),
              json({{"published", 1}, {"isOwner", 0}, {"isAnonymous", 0}, {"category", "Challenge"}}));

    // No report yet is an answer without script data, so that the dialogs offer a first report.
    auto noReport = [&] {
        // Event is used here because the whole body matters: an empty response object has to be
        // told apart from a refusal.
        const BackendAnswer answer = backend.Event(other, "getMyLevelReport", {{"code", code}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        // The status is tested first because a const json must not be indexed with a key it lacks,
        // and the body of a refusal need not have these.
        return answer.status == 200 && answer.body["data"]["response"] == json::object();
    };
    EXPECT_TRUE(noReport());
    backend.Ok(other, "submitLevelReport", {{"code", code}, {"reason", 2}, {"comment", "spam"}, {"deleteReport", 0}});
    EXPECT_EQ(backend.Ok(other, "getMyLevelReport", {{"code", code}}),
              json({{"reportReason", 2}, {"reportComment", "spam"}}));
    // Withdrawing goes through the same script, with deleteReport set. Afterwards the answer must
    // be the same as before the first report.
    backend.Ok(other, "submitLevelReport", {{"code", code}, {"reason", 0}, {"comment", ""}, {"deleteReport", 1}});
    EXPECT_TRUE(noReport());

    // Someone else may not delete it, nor set any other status; its author may delete it.
    EXPECT_EQ(backend.Event(other, "adminSetLevelApprovalStatus", {{"code", code}, {"approvalStatus", 6}}).status, 403);
    EXPECT_EQ(backend.Event(author, "adminSetLevelApprovalStatus", {{"code", code}, {"approvalStatus", 1}}).status,
              403);
    // Status 6 deletes the level. The two checks after it differ on purpose: asking for the single
    // level gives 404, while a list request succeeds and leaves the level out.
    backend.Ok(author, "adminSetLevelApprovalStatus", {{"code", code}, {"approvalStatus", 6}});
    EXPECT_EQ(backend.Event(other, "getleveluploadurl", {{"code", code}}).status, 404);
    EXPECT_EQ(backend.Ok(other, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"], json::array());
}

// Uploads in two steps: the request describes the file and gets an address, then the file is
// posted there as a form and the reply carries the level's code.
TEST_P(SharedLevel, TheEventFormUploadsThroughAnUploadAddress) {
    BackendProcess backend(GetParam());
    const BackendUser author = backend.SignIn("author");
    const json uploadData = {{"uploadType", "snapshot"},
                             {"fileHash", FileHash(LevelBytes)},
                             {"name", "Rooftop run"},
                             {"published", 1},
                             {"levelType", "Challenge"},
                             {"levelVersion", 1},
                             {"hasMods", 1}};
    // Kept in a variable because the identical request is sent again after the upload, when it
    // must have a different answer.
    const json request = {{"@class", ".GetUploadUrlRequest"}, {"uploadData", uploadData}};
    BackendAnswer address = backend.Post("/v1/event", request.dump(), author.session);
    ASSERT_EQ(address.status, 200) << address.body;
    const std::string url = address.body["url"];
    const std::string prefix = fmt::format("http://127.0.0.1:{}", backend.Port());
    // Fatal, because the prefix is cut off by its length below to leave the path that the client
    // posts to.
    ASSERT_TRUE(url.starts_with(prefix)) << url;

    httplib::MultipartFormDataItems form = {{"file", LevelBytes, "level.bin", "application/octet-stream"}};
    httplib::Result posted = backend.Client().Post(url.substr(prefix.size()).c_str(), form);
    // A Result is empty when no reply came, so this has to hold before the status and body are
    // read through it.
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->status, 200) << posted->body;
    const json message = json::parse(posted->body);
    EXPECT_EQ(message["@class"], ".UploadCompleteMessage");
    const std::string code = message["scriptData"]["code"];
    // The level takes its name from the upload data, not from the file name in the form.
    EXPECT_EQ(message["scriptData"]["name"], "Rooftop run");
    EXPECT_EQ(backend.Get(backend.Ok(author, "getleveluploadurl", {{"code", code}})["url"]), LevelBytes);

    // The address is good once; the same bytes later need no transfer at all.
    httplib::Result again = backend.Client().Post(url.substr(prefix.size()).c_str(), form);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404);
    BackendAnswer known = backend.Post("/v1/event", request.dump(), author.session);
    // The request holds the hash and not the bytes, yet the code comes back at once, with no
    // address to post to.
    EXPECT_EQ(known.body["scriptData"]["code"], code);
    EXPECT_FALSE(known.body.contains("url"));
    // The same request as a script run.
    BackendAnswer script = backend.Post(
        "/v1/script", json{{"scriptName", "GetUploadUrlRequest"}, {"scriptData", {{"uploadData", uploadData}}}}.dump(),
        author.session);
    // The script form wraps the same answer in data and response, where the event form has
    // scriptData at the top.
    EXPECT_EQ(script.body["data"]["response"]["scriptData"]["code"], code) << script.body;
}

// Sixteen players vote at the same time, two votes each, to show that no update of the rating
// overwrites another.
TEST_P(SharedLevel, VotesCastAtOnceAreAllCounted) {
    BackendProcess backend(GetParam());
    const std::string code = backend.ShareLevel(backend.SignIn("author"), "Busy", LevelBytes);
    std::vector<BackendUser> voters;
    // All voters sign in before any thread starts, so the threads compete over votes alone.
    for (int i = 0; i < 16; ++i) voters.push_back(backend.SignIn(fmt::format("voter {}", i)));
    std::vector<std::thread> threads;
    std::atomic<int> refused = 0;
    for (const BackendUser& voter : voters) {
        // The voter is copied into the thread. Everything else is taken by reference, which holds
        // because all threads are joined before these locals go out of scope.
        threads.emplace_back([&, voter] {
            // Each votes down, then up: the second vote replaces the first. A vote with no answer fails the test, not
            // the whole run.
            for (int vote : {-1, 1}) {
                // An exception that leaves a thread's function ends the whole process, so it is
                // caught here and counted as a refusal.
                try {
                    // The comparison adds 1 for a status other than 200 and 0 otherwise; the
                    // counter is atomic because all threads add to it.
                    refused +=
                        backend.Event(voter, "CastLevelVote", {{"levelCode", code}, {"vote", vote}}).status != 200;
                } catch (const std::exception& failure) {
                    ADD_FAILURE() << voter.id << ": " << failure.what();
                    ++refused;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(refused, 0);
    // 1 + 16 votes of 1 = 17. If second votes were added to the first ones, each pair would cancel
    // out and leave 1.
    EXPECT_EQ(backend.Ok(voters[0], "getMyLevelRating", {{"code", code}})["levelRating"], 17);
}

TEST_P(SharedLevel, ARestartLosesNothing) {
    BackendProcess backend(GetParam());
    const BackendUser author = backend.SignIn("author", "Hen");
    const BackendUser player = backend.SignIn("player");
    const std::string code = backend.ShareLevel(author, "Kept", LevelBytes);
    backend.Ok(player, "CastLevelVote", {{"levelCode", code}, {"vote", 1}});
    backend.Ok(author, "freezeLobby", {{"lobbyCode", "KEEP"}});

    // Stops and starts the same BackendProcess; the users and the code from before are then used
    // without signing in or sharing again.
    backend.Stop();
    backend.Start();
    EXPECT_EQ(backend.Ok(player, "getMyLevelRating", {{"code", code}}), json({{"levelRating", 2}, {"myVote", 1}}))
        << "the session survives too";
    EXPECT_EQ(backend.SignIn("author", "Hen").id, author.id);
    // Asks for a new link after the restart, so both the level's record and its stored file must
    // have survived.
    EXPECT_EQ(backend.Get(backend.Ok(player, "getleveluploadurl", {{"code", code}})["url"]), LevelBytes);
    EXPECT_EQ(backend.Ok(author, "getFrozenLobby")["frozenCode"], "KEEP");
}

INSTANTIATE_BACKEND_TEST_SUITE(SharedLevel);

}  // namespace
}  // namespace brambleton
