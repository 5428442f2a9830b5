/*
 * Checks how uploads end: two at once, refused ones, one over the size limit, and one made after
 * the session has ended. The tests drive the game's queries against a real back end process and
 * then look at the query's error or at what a later download returns. Tests that need other server
 * options replace the process, and must then set the new address before they sign in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend_query_test.h"
#include "engine/system/files/preferences.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

class UploadQueries : public BackendQueryTest {};

TEST_P(UploadQueries, UploadsStartedTogetherEachHearOnlyTheirOwnEnd) {
    SignIn();
    std::vector<std::string> codes;
    // The name is written into the XML too, so the two files differ and become two levels with a
    // code each.
    for (const char* name : {"First Farm", "Second Farm"}) {
        auto upload = Ok([&](GameSparksQuery& query) {
            query.UploadStringAsFile(std::string("<scene levelSceneName=\"Level_Farm\" name=\"") + name + "\"/>", name,
                                     true, LevelTypes::Versus, false);
        });
        codes.push_back(Result<std::string>(*upload, "code"));
    }
    // Both thumbnails go out in the same frame, and each query ends with its own stored file.
    std::vector<std::shared_ptr<GameSparksQuery>> uploads;
    // Both queries are started before either is waited for; Ok would finish the first before the
    // second began.
    for (size_t i = 0; i < codes.size(); ++i) {
        uploads.push_back(Manager().CreateQuery(false));
        // The pictures differ in length and content, 100 times 'a' and 101 times 'b', so a mix-up
        // between the two would show in the downloads below.
        uploads.back()->UploadLevelThumbnail(codes[i], Bytes(100 + i, static_cast<uint8_t>('a' + i)));
    }
    ASSERT_TRUE(WaitForBackground([&] { return uploads[0]->IsDone() && uploads[1]->IsDone(); }, 15));
    for (const auto& upload : uploads) EXPECT_FALSE(upload->HasError()) << upload->Error();
    EXPECT_NE(Result<std::string>(*uploads[0], "uploadID"), Result<std::string>(*uploads[1], "uploadID"));
    for (size_t i = 0; i < codes.size(); ++i) {
        auto picture = Ok([&](GameSparksQuery& query) { query.GetThumbnailForSnapshotCode(codes[i]); });
        EXPECT_EQ(Result<Bytes>(*picture, "bytes"), Bytes(100 + i, static_cast<uint8_t>('a' + i)));
    }
}

TEST_P(UploadQueries, AThumbnailThatTheBackEndRefusesEndsWithAnError) {
    SignIn();
    // No level has this code, so the back end will not take a picture for it.
    const ExpectedLog refused("no such level", ExpectedLog::Need::Maybe);
    // The query must report the refusal as its own error and not end as if the picture were
    // stored.
    auto orphan = Run([](GameSparksQuery& query) { query.UploadLevelThumbnail("ZZZZ9999", Bytes(50, 'p')); });
    EXPECT_TRUE(orphan->HasError());

    // Another author's level keeps the picture it has.
    const BackendUser author = backend->SignIn("author", "Hen");
    const std::string code = backend->ShareLevel(author, "Hill", "packed hill");
    const std::string id = backend->Upload(author, "thumbnails", code + "-screenshot.png", "the author's picture");
    // Storing the file does not yet tie it to the level; this call by the author does, and gives
    // the level the picture that must survive.
    backend->Ok(author, "updateLevelDoc", {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", id}});
    auto replaced = Run([&](GameSparksQuery& query) { query.UploadLevelThumbnail(code, Bytes(50, 'q')); });
    EXPECT_TRUE(replaced->HasError());
    // The error alone would not show that the old picture is still in place, so it is downloaded
    // and compared.
    auto picture = Ok([&](GameSparksQuery& query) { query.GetThumbnailForSnapshotCode(code); });
    const std::string kept = "the author's picture";
    EXPECT_EQ(Result<Bytes>(*picture, "bytes"), Bytes(kept.begin(), kept.end()));
}

TEST_P(UploadQueries, AFileLargerThanTheBackEndTakesIsRefusedWithItsReason) {
    // The old process is stopped first, because the new one is constructed before the assignment
    // destroys the old object.
    backend->Stop();
    backend =
        std::make_unique<BackendProcess>(GetParam().store, std::vector<std::string>{"--max-upload-bytes", "1000"});
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend->Port()));
    SignIn();
    const ExpectedLog failed("Level has failed to start uploading", ExpectedLog::Need::Maybe);
    auto upload = Run([](GameSparksQuery& query) {
        std::string big = "<scene levelSceneName=\"Level_Farm\">";
        // Levels are packed before they are sent, and 3000 equal blocks would shrink to very
        // little. The ids jump about instead (0, 7919, 5831 and so on) and do not repeat, as 10007
        // is prime, which keeps the packed file above the limit of 1000 bytes.
        for (int i = 0; i < 3000; ++i) big += "<block id=\"" + std::to_string(i * 7919 % 10007) + "\"/>";
        query.UploadStringAsFile(big + "</scene>", "Huge", true, LevelTypes::Versus, false);
    });
    if (Events()) {
        // The form post's answer is the refusal itself.
        EXPECT_TRUE(upload->Error().starts_with("Error uploading file: HTTP 413")) << upload->Error();
        EXPECT_NE(upload->Error().find("40429"), std::string::npos) << upload->Error();
    } else {
        // The script form gives the server's reason as the whole error, with no prefix and no HTTP
        // status.
        EXPECT_EQ(upload->Error(), "40429 UPLOAD_FILE_TOO_LARGE");
    }
}

INSTANTIATE_BACKEND_QUERY_SUITE(UploadQueries);

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// When the back end has ended the session, either form signs in again, for its files too.
class UploadAfterSessionEnds : public BackendQueryTest {};

TEST_P(UploadAfterSessionEnds, SignsInAgainAndStoresTheLevel) {
    backend->Stop();
    backend = std::make_unique<BackendProcess>(GetParam().store, std::vector<std::string>{"--session-idle", "1"});
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend->Port()));
    SignIn();
    // The wait is longer than the idle limit given to the server, so the session from SignIn has
    // ended when the upload starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // The two forms log the new sign-in in different words. The message shows that the upload went
    // through a second sign-in and not through a session that was still alive.
    const ExpectedLog again(Events() ? "Signing in to the back end again" : "signing in again");
    auto upload = Ok([](GameSparksQuery& query) {
        query.UploadStringAsFile("<scene levelSceneName=\"Level_Farm\"/>", "Late", true, LevelTypes::Versus, false);
    });
    // The plain code has eight characters; the hyphen is added only by GetFormattedSnapshotCode.
    EXPECT_EQ(Result<std::string>(*upload, "code").size(), 8u);
}

// Both forms run here, each on the SQLite store.
INSTANTIATE_TEST_SUITE_P(, UploadAfterSessionEnds,
                         testing::Values(QueryBackend{Store::SQLite, "scripts"}, QueryBackend{Store::SQLite, "events"}),
                         QueryBackendName);

}  // namespace
}  // namespace brambleton
