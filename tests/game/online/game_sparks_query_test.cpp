/*
 * Drives the back-end queries through whole lives without a network back end. The fixture signs in
 * a ScriptedManager, whose CreateQuery hands out ScriptedQuery objects. Calling a query method
 * only prepares it; the manager's next frame sends the request, which lands in the query's sent
 * list. The test then feeds JSON to Answer, which runs the stored handler at once, and a further
 * frame lets the query finish and tell its listeners. Most tests therefore alternate RunFrames and
 * Answer. Downloads alone use real sockets, served by the FileServer in this document.
 */
#include "game/online/backend/queries/game_sparks_query.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include "engine/scene/objects/object.h"
#include "engine/system/files/preferences.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/session/backend_sign_in_details.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/http/http_client.h"
#include "misbehaving_server.h"
#include "support/engine_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

/// A query whose requests go nowhere: each is recorded with its attributes, and the test answers it, at once or
/// later, with the JSON text that a back end would give.
class ScriptedQuery final : public GameSparksQuery {
public:
    // One recorded request. Requests for an upload link fill linkHandler and the others fill
    // handler; Answer tells them apart by whether linkHandler is set.
    struct Sent {
        std::string operation;
        GSEventData attributes;
        ResponseHandler handler;
        UploadUrlResponseHandler linkHandler;
    };

    using GameSparksQuery::GameSparksQuery;

    // Runs the stored handler inside this call, so its effects on ResultData can be checked before
    // the next frame. An index without a request throws.
    void Answer(std::string_view json, size_t index) {
        const GSData answer = GSData::FromJson(json);
        Sent& request = sent.at(index);
        if (request.linkHandler) {
            request.linkHandler(GSUploadUrlResponse(answer));
        } else {
            request.handler(GSEventResponse(answer));
        }
    }
    // Answers the latest request. With nothing sent yet the index wraps to the largest size_t, and
    // the at() in the other overload throws.
    void Answer(std::string_view json) { Answer(json, sent.size() - 1); }
    // Plays the message that follows a finished transfer. The handler is kept afterwards, so a
    // test can send a failed message first and a good one later.
    void CompleteUpload(std::string_view json) {
        ASSERT_TRUE(uploadComplete);
        uploadComplete(GSEventResponse(GSData::FromJson(json)));
    }

    std::vector<Sent> sent;
    /// Given in the sending call itself.
    std::optional<std::string> answerAtOnce;
    // Frames that the transfer stays suspended, so that it does not end in the step in which it
    // began.
    int transferFrames = 2;
    std::string transferError;
    std::vector<std::string> transfers;
    ResponseHandler uploadComplete;
    bool doneWaiting = false;
    // Raised by the listener that NewQuery connects; a value of 1 shows that the query ended
    // exactly once.
    int heard = 0;

protected:
    // The request is stored before an immediate answer is given, because Answer takes the handler
    // from the list.
    void Record(std::string operation, GSEventData attributes, ResponseHandler handler) {
        sent.push_back({std::move(operation), std::move(attributes), std::move(handler), {}});
        if (answerAtOnce) Answer(*answerAtOnce);
    }

    void sendGetLevelUploadUrlRequest(const std::string& code, bool increment, ResponseHandler handler) override {
        Record("getleveluploadurl", {{"code", code}, {"incrementGetCount", increment}}, std::move(handler));
    }
    void sendNotifySnapshotPlayedRequest(const std::string& code, ResponseHandler handler) override {
        Record("notifysnapshotplayed", {{"code", code}}, std::move(handler));
    }
    // Notes link, file name and byte count at the start, waits for transferFrames frames and then
    // sets the query's error. An empty transferError leaves the error empty, which counts as
    // success.
    Routine doFileUpload(Bytes bytes, std::string filename, std::string, std::string url) override {
        transfers.push_back(url + " " + filename + " " + std::to_string(bytes.size()));
        for (int frame = 0; frame < transferFrames; ++frame) co_await NextFrame();
        error = transferError;
    }
    std::string getUploadIdFromResponse(const GSEventResponse& response) override {
        return response.BaseData().GetString("uploadId").value_or("");
    }
    // Only keeps the handler. Unless the test calls CompleteUpload, the query waits until its time
    // runs out.
    void startWaitingForUpload(ResponseHandler onComplete) override { uploadComplete = std::move(onComplete); }
    void doneWaitingForUpload(ResponseHandler) override { doneWaiting = true; }
    // Does not go through Record, so answerAtOnce has no effect on requests for a link.
    void sendGetUploadUrlRequest(const EventData& uploadData, UploadUrlResponseHandler handler) override {
        sent.push_back({"uploadUrl", uploadData, {}, std::move(handler)});
    }
    void sendGetLevelThumbnailUrlRequest(const std::string& code, ResponseHandler handler) override {
        Record("getlevelthumbnailurl", {{"code", code}}, std::move(handler));
    }
    // Filter and page are not recorded; only the entries of the code list can be checked in sent.
    void sendGetLevelListRequest(const SortingFilter&, int, int, const GSRequestData& codeList,
                                 ResponseHandler handler) override {
        Record("getLevelList", codeList.Entries(), std::move(handler));
    }
    void sendGetLevelPublishStatusRequest(const std::string& code, ResponseHandler handler) override {
        Record("getLevelPublishStatus", {{"code", code}}, std::move(handler));
    }
    void sendCastLevelVoteRequest(const std::string& code, int vote, ResponseHandler handler) override {
        Record("CastLevelVote", {{"levelCode", code}, {"vote", vote}}, std::move(handler));
    }
    void sendGetMyLevelReportRequest(const std::string& code, ResponseHandler handler) override {
        Record("getMyLevelReport", {{"code", code}}, std::move(handler));
    }
    void sendSubmitChallengeTimeRequest(const std::string& code, const std::vector<std::string>& playerIds,
                                        const std::string& time, bool allCoins, bool noUpdate,
                                        ResponseHandler handler) override {
        Record(
            "submitChallengeTime",
            {{"code", code}, {"playerIds", playerIds}, {"time", time}, {"allCoins", allCoins}, {"noUpdate", noUpdate}},
            std::move(handler));
    }
    void sendGetMyLevelRatingRequest(const std::string& code, ResponseHandler handler) override {
        Record("getMyLevelRating", {{"code", code}}, std::move(handler));
    }
    void sendGetChallengeTimesRequest(const std::string& code, int numPlayers, int startIndex, int maxRecords,
                                      ResponseHandler handler) override {
        Record("getChallengeTimes",
               {{"code", code}, {"numPlayers", numPlayers}, {"startIndex", startIndex}, {"maxRecords", maxRecords}},
               std::move(handler));
    }
    void sendGetLevelInfoRequest(const GSRequestData& codeList, ResponseHandler handler) override {
        Record("getLevelInfo", codeList.Entries(), std::move(handler));
    }
    void sendAdminGetLevelReportsRequest(const std::string& code, ResponseHandler handler) override {
        Record("adminGetLevelReports", {{"code", code}}, std::move(handler));
    }
    void sendSimpleRequest(const std::string& eventKey, const EventData& eventData, ResponseHandler handler) override {
        Record(eventKey, eventData, std::move(handler));
    }
    void sendGetLobbyListRequest(const std::string& version, const GSRequestData& filters,
                                 ResponseHandler handler) override {
        GSEventData attributes = filters.Entries();
        // The version goes in front, so the filters that follow keep their own order behind it.
        attributes.insert(attributes.begin(), {"version", version});
        Record("getLobbyList", std::move(attributes), std::move(handler));
    }
    void sendGetLobbyDataRequest(const std::string& matchID, bool useCode, bool reserveSlot,
                                 ResponseHandler handler) override {
        Record("getLobbyData", {{"matchID", matchID}, {"useCode", useCode}, {"reserveSlot", reserveSlot}},
               std::move(handler));
    }
    void sendCreateMatchEvent(ResponseHandler handler) override { Record("createMatch", {}, std::move(handler)); }
    void sendFreezeLobbyEvent(ResponseHandler handler, const std::string& lobbyCode) override {
        Record("freezeLobby", {{"lobbyCode", lobbyCode}}, std::move(handler));
    }
    void sendUnfreezeLobbyEvent(ResponseHandler handler) override { Record("unfreezeLobby", {}, std::move(handler)); }
    void sendGetLobbyCodeEvent(ResponseHandler handler) override { Record("getFrozenLobby", {}, std::move(handler)); }
    void sendSetLobbyDataRequest(const std::string& matchID, const GSRequestData& matchData,
                                 ResponseHandler handler) override {
        GSEventData attributes = matchData.Entries();
        // With matchID in front, the first entry of the match data is found at index 1, which the
        // tagged query test relies on.
        attributes.insert(attributes.begin(), {"matchID", matchID});
        Record("setLobbyData", std::move(attributes), std::move(handler));
    }
    void sendSetLobbyHeartbeatRequest(ResponseHandler handler) override {
        Record("setLobbyHeartbeat", {}, std::move(handler));
    }
};

/// Signs in at its first frame without asking anyone, and makes scripted queries.
class ScriptedManager final : public GameSparksManager {
public:
    bool Available() const override { return true; }
    // Has to equal the backendForm preference that the fixture writes.
    std::string_view FormName() const override { return "scripted"; }
    void RetryReadingMainUserGSID(std::function<void(bool)> done) override { done(true); }

protected:
    void Reconnect() override {}
    void Disconnect() override {}
    void ResetBackend() override {}
    void onAwake() override {}
    void cleanup() override {}
    // Steps the HTTP client with the manager's own update, so downloads advance as frames run.
    void onUpdate() override { HttpClient::Instance().Step(); }
    // Counts the call and leaves it unanswered; no test here needs the details themselves.
    void sendAccountDetailsRequest(AnswerHandler) override { ++accountDetailsAsked; }
    // Answers within the call, so the sign-in completes without waiting. The permission level is
    // pasted in as raw JSON: 1 becomes a number, while "many" with its quotes becomes text.
    void sendAndroidConnectRequest(const std::string&, const std::string&, AnswerHandler handler) override {
        auto answer = std::make_shared<BCGSData>(
            BCGSData::FromJson(R"({"displayName": "Tester", "userId": "u1", "scriptData": {"permissionLevel": )" +
                               permissionLevel + "}}"));
        handler(answer);
    }

public:
    /// The permission level of the sign-in answer, as JSON.
    static inline std::string permissionLevel = "1";
    int accountDetailsAsked = 0;

protected:
    // CreateQuery of the base class ends here, which is what makes the unchecked cast in NewQuery
    // valid.
    std::shared_ptr<GameSparksQuery> createQuery(bool debugOutput) override {
        return std::make_shared<ScriptedQuery>(debugOutput);
    }
};

// Sign-in details that are ready from the start, so the manager can sign in at its first frame.
class TestDevice final : public BackendSignInDetails {
public:
    bool Ready() const override { return true; }
    std::string AuthCode() const override { return "code"; }
    std::string PlayerId() const override { return "player"; }
    std::string DisplayName() const override { return "Tester"; }
};

class GameSparksQueryTest : public EngineTest {
protected:
    // The preference is written before the manager is added, and the one frame at the end
    // completes the sign-in. Tests thus start connected, and their queries are not purged for want
    // of a session.
    GameSparksQueryTest() {
        // Levels are compressed for their upload on the file worker, within the frame after the call.
        WorkerThreadManager::lockstep = true;
        WorkerThreadManager::Instance().Initialize();
        // Static, so the installed details outlive each single fixture.
        static TestDevice device;
        BackendSignInDetails::Install(device);
        Preferences::SetText("backendForm", "scripted");
        holder = Object::Create("Backend");
        holder->Add<ScriptedManager>();
        RunFrames();
    }
    ~GameSparksQueryTest() override {
        // A test may have destroyed the holder already, in which case the Ref reads false.
        if (holder) holder->DestroyNow();
        WorkerThreadManager::lockstep = keptLockstep;
    }

    /// A query that the manager steps, with a listener that counts how often it was heard.
    std::shared_ptr<ScriptedQuery> NewQuery(bool debugOutput = false) {
        auto query = std::static_pointer_cast<ScriptedQuery>(GameSparksManager::Instance()->CreateQuery(debugOutput));
        query->FinishListeners.ConnectForever([](GameSparksQuery& done) { ++static_cast<ScriptedQuery&>(done).heard; });
        return query;
    }
    static int Heard(const std::shared_ptr<ScriptedQuery>& query) { return query->heard; }

    /// Frames until the query is done, or -1 after `limit`.
    static int FramesUntilDone(const GameSparksQuery& query, int limit = 1200) {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames();
            if (query.IsDone()) return frame;
        }
        return -1;
    }

    // Member initialisers run before the constructor's body, so this holds the setting from before
    // the fixture changed it.
    const bool keptLockstep = WorkerThreadManager::lockstep;
    Ref<Object> holder;
};

TEST_F(GameSparksQueryTest, LevelCodesAreEightLettersAndDigitsShownInTwoHalves) {
    struct Case {
        std::string_view input;
        std::optional<std::string> sanitized;
        bool valid;
        std::string formatted;
    };
    // Sanitising drops what is neither letter nor digit, raises the case and demands eight
    // characters. Validation is stricter: it overlooks hyphens wherever they stand, but a space or
    // an underscore makes the code invalid even though it can still be sanitised.
    const Case cases[] = {
        {"abcd-1234", "ABCD1234", true, "ABCD-1234"},
        {"AB CD 12 34", "ABCD1234", false, "ABCD-1234"},
        {"ABCD-123", std::nullopt, false, ""},
        {"ABCD-12345", std::nullopt, false, ""},
        {"", std::nullopt, false, ""},
        {"ABCD_1234", "ABCD1234", false, "ABCD-1234"},
        {"xyz", std::nullopt, false, ""},
        {"ab-cd-12-34", "ABCD1234", true, "ABCD-1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(GameSparksQuery::SanitizeSnapshotCode(c.input), c.sanitized);
        EXPECT_EQ(GameSparksQuery::ValidateSnapshotCode(c.input), c.valid);
        EXPECT_EQ(GameSparksQuery::GetFormattedSnapshotCode(c.input), c.formatted);
    }
}

TEST_F(GameSparksQueryTest, IntegersAreReadFromAnyNumberAndAnythingElseGivesTheDefault) {
    const GSData data = GSData::FromJson(
        R"({"whole": 12, "half": 2.5, "upperHalf": 3.5, "text": "42", "flag": true, "none": null,
            "word": "many", "huge": 1e12, "list": [1]})");
    struct Case {
        std::string key;
        int expected;
        bool logs;
    };
    // The default of 7 is for missing or unusable values. A null counts as 0 instead, and 1e12 is
    // refused because it does not fit an int. Only values that are present but unusable are
    // logged.
    const Case cases[] = {{"whole", 12, false}, {"half", 2, false}, {"upperHalf", 4, false}, {"text", 42, false},
                          {"flag", 1, false},   {"none", 0, false}, {"missing", 7, false},   {"word", 7, true},
                          {"huge", 7, true},    {"list", 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // An optional, so the expectation exists just for the cases that log and ends with its own
        // loop pass.
        std::optional<ExpectedLog> failure;
        // Only for "word" is the quoted value checked; for the other two the match stops at the
        // opening bracket.
        if (c.logs) failure.emplace("Could not cast value with key " + c.key + " (" + (c.key == "word" ? "many)" : ""));
        EXPECT_EQ(GameSparksQuery::ParseValueToInt(data, c.key, 7), c.expected);
    }
}

TEST_F(GameSparksQueryTest, APermissionLevelThatIsNoNumberIsLoggedAndCountsAsNone) {
    // The level arrives with the sign-in, so the signed-in manager has to go and a new one must
    // sign in with the changed answer.
    holder->DestroyNow();
    RunFrames();
    ScriptedManager::permissionLevel = R"("many")";
    const ExpectedLog failure("Could not cast value with key permissionLevel (many) to an integer");
    holder = Object::Create("Backend");
    Ref<ScriptedManager> manager = holder->Add<ScriptedManager>();
    RunFrames(2);
    // Put back before the assertions, because the static value would otherwise reach later tests
    // when one of them fails.
    ScriptedManager::permissionLevel = "1";
    ASSERT_TRUE(manager->Connected());
    EXPECT_EQ(manager->MainUserPermissionLevel(), 0);
    EXPECT_EQ(manager->accountDetailsAsked, 1);
}

TEST_F(GameSparksQueryTest, AnAnswerInTheStepWhereTheWaitRunsOutIsTooLate) {
    // How many steps the wait lasts without an answer.
    auto silent = NewQuery();
    silent->CastLevelVote("abcd1234", 1);
    // The length of the wait is measured, not assumed, since the next loop needs the exact last
    // step. The lower bound of 500 guards against a query that ended early for another reason.
    const int limit = FramesUntilDone(*silent);
    ASSERT_GT(limit, 500);
    EXPECT_EQ(silent->Error(), "Timeout while casting level vote (10 s)");
    EXPECT_FALSE(silent->ResultData);

    // An answer heard in the step before the last one counts; one heard in the last step is too late.
    for (const int answeredAfter : {limit - 2, limit - 1}) {
        // With a limit of 600, say, an answer after 598 frames is noticed in step 599 and counts.
        // After 599 frames it is first looked at in step 600, where the time-out wins.
        SCOPED_TRACE(answeredAfter);
        auto query = NewQuery();
        query->CastLevelVote("abcd1234", 1);
        RunFrames(answeredAfter);
        ASSERT_FALSE(query->IsDone());
        query->Answer(R"({"scriptData": {"myVote": 1}})");
        RunFrames(2);
        ASSERT_TRUE(query->IsDone());
        const bool late = answeredAfter == limit - 1;
        EXPECT_EQ(query->HasError(), late);
        // What the handler stored stays, even under the time-out.
        EXPECT_EQ(query->GetResultDataInt("myVote", 0), 1);
        // The answer holds no newRating. The 1 was stored by the handler, since a key that was
        // absent from the results would give the 0 passed here.
        EXPECT_EQ(query->GetResultDataInt("newRating", 0), 1);
        EXPECT_EQ(Heard(query), 1);
    }
}

TEST_F(GameSparksQueryTest, AnswerGivenWhileSendingEndsTheFirstStep) {
    auto query = NewQuery();
    // The handler then runs inside the sending call, before the query has begun to wait, and the
    // query must still notice the answer in that same step.
    query->answerAtOnce = R"({"scriptData": {"levelRating": 5, "myVote": -1}})";
    query->GetMyLevelRating("wxyz-0000");
    EXPECT_TRUE(query->sent.empty()) << "nothing is sent before the manager's next pump";
    EXPECT_EQ(query->Name(), "Get my level rating (WXYZ-0000)");
    RunFrames();
    ASSERT_TRUE(query->IsDone());
    EXPECT_EQ(std::get<std::string>(query->sent[0].attributes[0].second), "WXYZ0000");
    EXPECT_EQ(query->GetResultDataInt("levelRating", 0), 5);
    EXPECT_EQ(query->GetResultDataInt("myVote", 0), -1);
    EXPECT_EQ(GameSparksManager::Instance()->RunningQueries(), 0);
}

TEST_F(GameSparksQueryTest, PurgeEndsOnceAndADoneQueryIgnoresLateAnswers) {
    auto query = NewQuery();
    query->SetLobbyHeartbeat();
    // The request goes out in this frame; without it there would be no stored handler to give a
    // late answer to.
    RunFrames();
    ASSERT_EQ(query->sent.size(), 1u);
    query->ForcePurge();
    EXPECT_EQ(query->Error(), "The query \"Set Lobby Heartbeat\" was force-purged by the Query Manager.");
    EXPECT_TRUE(query->IsDone());
    EXPECT_FALSE(query->IsRunning());
    // A second purge of a finished query must change nothing: the listener count below stays at 1.
    query->ForcePurge();
    {
        // Maybe lets the message be absent without failing, and the count of 0 then demands that
        // it really is.
        const ExpectedLog none("Problem setting lobby heartbeat", ExpectedLog::Need::Maybe);
        query->Answer(R"({"error": {"reason": "late"}})");
        EXPECT_EQ(none.Count(), 0);
    }
    EXPECT_EQ(Heard(query), 1);
    EXPECT_EQ(query->Error(), "The query \"Set Lobby Heartbeat\" was force-purged by the Query Manager.");

    // A time-out ends it as surely: the answer that follows finds nobody.
    auto timedOut = NewQuery();
    timedOut->GetLevelPublishStatus("abcd1234");
    ASSERT_GT(FramesUntilDone(*timedOut), 0);
    timedOut->Answer(R"({"scriptData": {"published": 1}})");
    EXPECT_FALSE(timedOut->ResultData);
    EXPECT_EQ(timedOut->Error(), "Timeout while getting level publish status (10 s)");
    EXPECT_EQ(Heard(timedOut), 1);

    // A purge also drops what an answer had stored.
    auto answered = NewQuery();
    answered->CastLevelVote("abcd1234", -1);
    RunFrames();
    answered->Answer(R"({"scriptData": {"myVote": -1, "newRating": 3}})");
    // The handler stores its results as soon as it is called, while the query itself finishes only
    // in a later step. The purge here falls between the two.
    ASSERT_TRUE(answered->ResultData);
    answered->ForcePurge();
    EXPECT_FALSE(answered->ResultData);
    EXPECT_EQ(answered->GetResultDataInt("newRating", 7), 7);
}

TEST_F(GameSparksQueryTest, ANewerTaggedQueryEndsTheOlderAndOnlyItsAnswerIsHeard) {
    const ExpectedLog purged("existing query was purged (Tag: SetLobbyData)");
    int firstHeard = 0, secondHeard = 0;
    auto first = NewQuery();
    first->SetLobbyData("m1", GSRequestData().AddString("playerCount", "2"),
                        [&](const GSEventResponse&) { ++firstHeard; });
    RunFrames();
    auto second = NewQuery();
    // Adds 1 for a good answer and 10 for a failed one, so the final 10 means one call, with
    // errors.
    second->SetLobbyData("m1", GSRequestData().AddString("playerCount", "3"),
                         [&](const GSEventResponse& answer) { secondHeard += answer.HasErrors() ? 10 : 1; });
    EXPECT_EQ(second->Tag(), GameSparksQuery::UniqueQueryTag::SetLobbyData);
    EXPECT_EQ(first->Error(), "The query \"Set Lobby Data for lobby m1\" was force-purged by the Query Manager.");
    // The first request had really been sent, so its handler is called here, but the purged query
    // does not pass the answer on to its callback.
    first->Answer("{}");
    RunFrames();
    ASSERT_EQ(second->sent.size(), 1u);
    EXPECT_EQ(std::get<std::string>(second->sent[0].attributes[1].second), "3");
    // The callback hears the answer even when it failed; the query's own error stays empty.
    second->Answer(R"({"error": {"reason": "not yours"}})");
    RunFrames();
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->HasError());
    EXPECT_EQ(firstHeard, 0);
    EXPECT_EQ(secondHeard, 10);

    // Queries of another tag are left alone.
    auto heartbeat = NewQuery();
    heartbeat->SetLobbyHeartbeat();
    auto write = NewQuery();
    write->SetLobbyData("m1", {}, {});
    EXPECT_FALSE(heartbeat->IsDone());
}

TEST_F(GameSparksQueryTest, ARefusedHeartbeatIsLoggedAndIsTheQuerysError) {
    auto query = NewQuery();
    query->SetLobbyHeartbeat();
    RunFrames();
    const ExpectedLog logged(R"(Problem setting lobby heartbeat: {"reason":"no lobby"})");
    query->Answer(R"({"error": {"reason": "no lobby"}})");
    RunFrames();
    EXPECT_EQ(query->Error(), R"(Problem setting lobby heartbeat: {"reason":"no lobby"})");
    EXPECT_FALSE(query->ResultData);
}

TEST_F(GameSparksQueryTest, SimpleRequestSendsACodeSanitisedAndReadsTheScriptOnlyWhenAsked) {
    struct Case {
        std::string name;
        GSEventData data;
        bool returnScriptData;
        std::optional<std::string> answer;  ///< None: nothing may be sent.
        std::string error;
        bool result;
    };
    // An error in the script data matters only when that data was asked for. A code must be text
    // that can be sanitised, so the number 12345678 is refused despite its eight digits, and a
    // refused code ends the query without sending. The raised result flag belongs to the single
    // case that delivers script data.
    const Case cases[] = {
        {"sanitised",
         {{"code", "ab-cd-12-34"}, {"vote", 1}},
         false,
         R"({"scriptData": {"error": "ignored"}})",
         "",
         false},
        {"bad code", {{"code", "abc"}}, false, std::nullopt, "Invalid code was supplied", false},
        {"code of no text", {{"code", 12345678}}, false, std::nullopt, "Invalid code was supplied", false},
        {"script error", {{"playerID", "p"}}, true, R"({"scriptData": {"error": "banned"}})", "banned", false},
        {"no script", {}, true, R"({"other": 1})", "No scriptdata in response.", false},
        {"failed", {}, true, R"({"error": "offline"})", R"(Error in response: {"error":"offline"})", false},
        {"answered", {}, true, R"({"scriptData": {"level": 3}})", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto query = NewQuery();
        query->SendSimpleRequest("someEvent", c.data, c.returnScriptData);
        EXPECT_EQ(query->Name(), "Simple request (someEvent)");
        RunFrames();
        if (c.answer) {
            ASSERT_EQ(query->sent.size(), 1u);
            query->Answer(*c.answer);
            RunFrames();
        } else {
            EXPECT_TRUE(query->sent.empty());
        }
        ASSERT_TRUE(query->IsDone());
        EXPECT_EQ(query->Error(), c.error);
        // The pointer is null unless script data was both requested and free of errors.
        EXPECT_EQ(query->GetResultDataGSData("scriptData") != nullptr, c.result);
        if (c.name == "sanitised") {
            EXPECT_EQ(std::get<std::string>(*FindEntry(query->sent[0].attributes, "code")), "ABCD1234");
        }
    }
}

TEST_F(GameSparksQueryTest, UploadAsksForALinkSendsTheBytesAndWaitsForTheCompleteMessage) {
    auto query = NewQuery();
    query->UploadStringAsFile("<level/>", "a b/c", true, LevelTypes::Challenge, false);
    EXPECT_EQ(query->Name(), "Upload snapshot (a b/c)");
    RunFrames();
    ASSERT_EQ(query->sent.size(), 1u);
    const GSEventData& data = query->sent[0].attributes;
    EXPECT_EQ(std::get<std::string>(*FindEntry(data, "uploadType")), "snapshot");
    EXPECT_EQ(std::get<std::string>(*FindEntry(data, "levelType")), "Challenge");
    EXPECT_EQ(std::get<int32_t>(*FindEntry(data, "published")), 1);
    const std::string hash = std::get<std::string>(*FindEntry(data, "fileHash"));
    // Forty characters stand before the plus sign; the whole text, plus sign included, later
    // begins the file name.
    EXPECT_EQ(hash.find('+'), 40u);

    query->Answer(R"({"url": "http://up/load"})");
    // Leaves time for the worker to compress the level and for the transfer to start and pass its
    // two suspended frames.
    RunFrames(3);
    ASSERT_EQ(query->transfers.size(), 1u);
    const size_t size = GetCompressedBytesFromXmlString("<level/>").size();
    // The file name joins hash and title, with the slash in "a b/c" turned into an underscore so
    // that it adds no path level. The space stays.
    EXPECT_EQ(query->transfers[0], "http://up/load " + hash + "-a b_c " + std::to_string(size));

    // A message that carries errors does not end the wait.
    query->CompleteUpload(R"({"error": "busy"})");
    RunFrames();
    EXPECT_FALSE(query->IsDone());
    query->CompleteUpload(R"({"uploadId": "u7", "scriptData": {"code": "QWER1234"}})");
    RunFrames();
    ASSERT_TRUE(query->IsDone());
    EXPECT_EQ(query->Error(), "");
    EXPECT_EQ(*query->GetResultData<std::string>("uploadID"), "u7");
    EXPECT_EQ(*query->GetResultData<std::string>("code"), "QWER1234");
    EXPECT_EQ(*query->GetResultData<std::string>("name"), "a b/c");
    EXPECT_TRUE(query->doneWaiting);
}

TEST_F(GameSparksQueryTest, UploadEndsEarlyForKnownBytesAndWithItsOwnTextsOnFailure) {
    // Bytes that the back end holds already: their code, and no transfer.
    auto known = NewQuery();
    known->UploadStringAsFile("<level/>", "old", false, LevelTypes::Versus, true);
    RunFrames();
    // A code beside the link means that the level is already stored. The link is then not used,
    // and the query ends with that code.
    known->Answer(R"({"url": "http://up/load", "scriptData": {"code": "ZXCV0987"}})");
    RunFrames();
    ASSERT_TRUE(known->IsDone());
    EXPECT_EQ(known->Error(), "");
    EXPECT_TRUE(known->transfers.empty());
    EXPECT_EQ(known->ResultData->size(), 2u);
    EXPECT_EQ(*known->GetResultData<std::string>("code"), "ZXCV0987");

    auto refused = NewQuery();
    // Set before the first frame, since the transfer reads it only when its frames are over.
    refused->transferError = "413";
    refused->UploadLevelThumbnail("ABCD1234", Bytes(10, 1));
    EXPECT_EQ(refused->Name(), "Upload Level Thumbnail (ABCD1234)");
    RunFrames();
    EXPECT_EQ(std::get<std::string>(*FindEntry(refused->sent[0].attributes, "uploadType")), "thumbnail");
    refused->Answer(R"({"url": "http://up/pic"})");
    ASSERT_GT(FramesUntilDone(*refused), 0);
    EXPECT_EQ(refused->Error(), "Error uploading file: 413");

    // No message after the transfer: the wait for it runs out.
    auto unheard = NewQuery();
    unheard->UploadLevelThumbnail("ABCD1234", Bytes(10, 1));
    RunFrames();
    unheard->Answer(R"({"url": "http://up/pic"})");
    // The wait for the message has its own 10 s, begun after the transfer, and its own error text.
    // More than 600 frames shows that the query did not end with the transfer.
    ASSERT_GT(FramesUntilDone(*unheard), 600);
    EXPECT_EQ(unheard->Error(), "Timeout while waiting for Upload Complete Message (10 s)");
    EXPECT_FALSE(unheard->ResultData);

    // A message without a level code is no upload.
    auto codeless = NewQuery();
    codeless->UploadStringAsFile("<level/>", "new", false, LevelTypes::Versus, false);
    RunFrames();
    codeless->Answer(R"({"url": "http://up/load"})");
    RunFrames(4);
    // The upload id alone is not enough. The whole message is quoted in the error.
    codeless->CompleteUpload(R"({"uploadId": "u8", "scriptData": {}})");
    RunFrames();
    EXPECT_EQ(codeless->Error(),
              R"(Error with upload ID: No upload code found in response: {"uploadId":"u8","scriptData":{}})");
}

/// Serves one body on every request and keeps the request lines.
class FileServer {
public:
    // The handler runs whenever a request comes in, long after this constructor has returned, so
    // it captures status and body by value.
    explicit FileServer(std::string status = "200 OK", std::string body = "LZMA bytes")
        : server([this, status, body](int socket, const std::string& request) {
              {
                  std::lock_guard lock(mutex);
                  lines.push_back(request.substr(0, request.find("\r\n")));
              }
              MisbehavingServer::Send(socket, "HTTP/1.1 " + status + "\r\nContent-Length: " +
                                                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
              // Ends the sending side after the body, so the client sees the end of the stream
              // while the socket can still be read.
              shutdown(socket, SHUT_WR);
          }) {}

    std::string Link(const std::string& path) const { return server.Url(path); }
    // Returns a copy made under the lock, because the server may add a line at the same time.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
    // Declared last: the mutex and the list that its handler uses are built before it and
    // destroyed after it.
    MisbehavingServer server;
};

TEST_F(GameSparksQueryTest, ADownloadedLevelComesFromItsEscapedLinkOnlyOverHttp) {
    FileServer files;
    auto query = NewQuery();
    query->GetXmlStringFromSnapshotCode("abcd-1234", true);
    EXPECT_EQ(query->Name(), "Grab snapshot from code (ABCD-1234)");
    RunFrames();
    // The space and the plus sign are there to be escaped. They reach the server as %20 and %2B,
    // while the slashes stay as they are.
    const std::string link = files.Link("/files/uploadedLevels/a b+c");
    query->Answer(R"({"scriptData": {"archived": true, "url": ")" + link + R"(", "name": "Old",
                     "levelType": "Challenge", "authorInfo": {"name": "x"}}})");
    // The transfer runs over a real socket, so its length in frames is unknown and the test waits
    // for the end.
    ASSERT_TRUE(WaitForBackground([&] { return query->IsDone(); }));
    ASSERT_EQ(query->Error(), "");
    EXPECT_EQ(files.Lines(), std::vector<std::string>{"GET /files/uploadedLevels/a%20b%2Bc HTTP/1.1"});
    const Bytes* bytes = query->GetResultData<Bytes>("bytes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "LZMA bytes");
    EXPECT_TRUE(query->GetResultDataBool("archived", false));
    // The answer names Challenge and an author, but for this archived level the results hold Any
    // and no author.
    EXPECT_EQ(*query->GetResultData<LevelTypes>("levelType"), LevelTypes::Any);
    EXPECT_FALSE(query->GetResultDataGSData("authorInfo"));
    EXPECT_EQ(*query->GetResultData<std::string>("name"), "Old");

    struct Case {
        std::string name;
        std::string url;
        std::string error;
    };
    FileServer missing("404 Not Found", "gone");
    // An empty url here means that the answer leaves the key out. Only the start of each error is
    // compared, because the text that follows the colon for the file link is not fixed by the
    // test.
    const Case cases[] = {
        {"not http", "file:///etc/passwd", "Error downloading snapshot from URL: "},
        {"not found", missing.Link("/files/uploadedLevels/x"), "Error downloading snapshot from URL: HTTP status 404"},
        {"no link", "", "No Snapshot URL was supplied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto refused = NewQuery();
        refused->GetXmlStringFromSnapshotCode("abcd1234", false);
        RunFrames();
        refused->Answer(c.url.empty() ? R"({"scriptData": {"archived": true}})"
                                      : R"({"scriptData": {"url": ")" + c.url + R"(", "levelType": "1"}})");
        ASSERT_TRUE(WaitForBackground([&] { return refused->IsDone(); }));
        EXPECT_EQ(refused->Error().substr(0, c.error.size()), c.error);
        EXPECT_FALSE(refused->ResultData);
    }
}

TEST_F(GameSparksQueryTest, LevelListsFollowTheOrderedCodesAndSkipTheMissing) {
    auto query = NewQuery();
    SortingFilter filter;
    filter.filterType = SortingFilter::FilterTypes::Sorted;
    filter.sortBy = "date";
    filter.descending = true;
    filter.codeList = {"AAAA1111"};
    const ExpectedLog missing("GetFeaturedLevelList: No result returned for code: CCCC3333");
    query->GetFeaturedLevelList(10, 5, filter);
    EXPECT_EQ(query->Name(), "Get Featured Level List (5 starting from #10, filter: Sorted by date Desc.)");
    RunFrames();
    // The ordered list decides both order and content. BBBB2222 comes first, CCCC3333 has no
    // record and is logged, and DDDD4444 has a record but no place in the order, so two records
    // remain.
    query->Answer(R"({"scriptData": {"totalEntries": 40, "date": 1700000000000,
        "orderedCodeList": ["BBBB2222", "CCCC3333", "AAAA1111"],
        "records": [{"code": "AAAA1111", "name": "first"}, {"code": "BBBB2222", "rating": 4, "levelType": "Challenge"},
                    {"code": "DDDD4444"}]}})");
    RunFrames();
    ASSERT_EQ(query->Error(), "");
    const auto& records = *query->GetResultData<std::vector<FeaturedLevelData>>("records");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, "BBBB2222");
    EXPECT_EQ(records[0].rating, 4);
    EXPECT_EQ(records[0].levelType, LevelTypes::Challenge);
    EXPECT_EQ(records[1].name, "first");
    EXPECT_EQ(records[1].rating, 1);
    EXPECT_EQ(query->GetResultDataInt("totalEntries", -1), 40);
    // The answer does not give this count; 0 was stored for it, not the number of records read.
    EXPECT_EQ(query->GetResultDataInt("returnedEntries", -1), 0);
    // Milliseconds of this size do not fit 32 bits, so the value is kept as int64_t.
    EXPECT_EQ(*query->GetResultData<int64_t>("date"), 1700000000000);
}

TEST_F(GameSparksQueryTest, ChallengeTimesAreSentAsTextAndReadIntoRecords) {
    auto query = NewQuery();
    query->SubmitChallengeTime("abcd1234", {"p1", "p2"}, 12.5f, true, false);
    EXPECT_EQ(query->Name(), "Submit level time (ABCD-1234, 2 players, 12.5 s)");
    RunFrames();
    const GSEventData& sent = query->sent.at(0).attributes;
    EXPECT_EQ(std::get<std::string>(*FindEntry(sent, "time")), "12.5");
    EXPECT_EQ(std::get<std::vector<std::string>>(*FindEntry(sent, "playerIds")).size(), 2u);
    query->Answer(R"({"scriptData": {"recordsNoCoins": [{"time": 12.5, "playerIds": ["p1", "p2"],
        "playerNames": ["A", "B"], "platformIds": [{"ST": "1"}, {}]}], "recordsAllCoins": [], "newBestNoCoins": true,
        "bestNoCoins": 12.5}})");
    RunFrames();
    ASSERT_EQ(query->Error(), "");
    const auto& noCoins = *query->GetResultData<std::vector<ChallengeTimeData>>("recordsNoCoins");
    ASSERT_EQ(noCoins.size(), 1u);
    EXPECT_EQ(noCoins[0].playerNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(noCoins[0].platformIds.size(), 2u);
    EXPECT_TRUE(query->GetResultDataBool("newBestNoCoins", false));
    // Flags and times missing from the answer are stored as false and 0, so the defaults passed
    // here, true and 1, do not come back.
    EXPECT_FALSE(query->GetResultDataBool("newBestAllCoins", true));
    EXPECT_EQ(query->GetResultDataFloat("bestNoCoins", 0), 12.5f);
    EXPECT_EQ(query->GetResultDataFloat("bestAllCoins", 1), 0.0f);

    struct Case {
        std::string answer;
        std::string error;
    };
    // An error key counts even when its text is empty. The last answer is too short to fill the
    // results, and the exception this raises becomes the query's error instead of leaving the
    // step.
    const Case failures[] = {
        {R"({"scriptData": {"error": ""}})", "Error submitting times: "},
        {R"({"other": 1})", "SubmitChallengeTime had no scriptData"},
        {R"({"scriptData": {"recordsNoCoins": []}})", "Exception while populating ResultData: "},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.answer);
        auto failed = NewQuery();
        failed->SubmitChallengeTime("abcd1234", {"p1"}, 3, false, true);
        RunFrames();
        failed->Answer(c.answer);
        RunFrames();
        EXPECT_EQ(failed->Error().substr(0, c.error.size()), c.error);
    }

    auto bad = NewQuery();
    bad->GetChallengeTimes("abc", 2, 0, 10);
    RunFrames();
    // The error quotes the code as it was given, and nothing was sent.
    EXPECT_EQ(bad->Error(), "Supplied snapshot code seems invalid (abc)");
    EXPECT_TRUE(bad->sent.empty());

    auto page = NewQuery();
    page->GetChallengeTimes("abcd1234", 2, 0, 10);
    RunFrames();
    page->Answer(R"({"scriptData": {"recordsNoCoins": [], "personalRecordNoCoins": {"time": 9}}})");
    RunFrames();
    EXPECT_EQ(page->GetResultData<ChallengeTimeData>("personalRecordNoCoins")->time, 9.0f);
    // A personal record that the answer lacks gives null, not a record with zero time.
    EXPECT_FALSE(page->GetResultData<ChallengeTimeData>("personalRecordAllCoins"));
    EXPECT_TRUE(page->GetResultData<std::vector<ChallengeTimeData>>("recordsNoCoins"));
}

TEST_F(GameSparksQueryTest, LobbySearchFiltersByPlatformAndCrossplayAndNotifyNeverTimesOut) {
    auto search = NewQuery();
    std::optional<std::string> heardAnswer;
    search->GetLobbyList("1.2", -1, SocialPlatform::Android, true,
                         [&](const GSEventResponse& answer) { heardAnswer = answer.JSONString(); });
    EXPECT_EQ(search->Name(), "Get Lobby List (-1)");
    RunFrames();
    const GSEventData& filters = search->sent.at(0).attributes;
    // With -1 as the region, no region filter goes along. The two crossplay flags travel as the
    // text "1", not as booleans.
    EXPECT_FALSE(FindEntry(filters, "unityRelayRegion"));
    EXPECT_EQ(std::get<std::string>(*FindEntry(filters, "useNewCrossplayRestrictions")), "1");
    EXPECT_EQ(std::get<std::string>(*FindEntry(filters, "disallowCrossplay")), "1");
    search->Answer(R"({"scriptData": {"lobbies": []}})");
    RunFrames();
    EXPECT_EQ(heardAnswer, R"({"scriptData":{"lobbies":[]}})");

    auto played = NewQuery();
    played->NotifySnapshotPlayed("abcd1234");
    // Runs past the 1200 frames within which the other queries here time out, to show that this
    // one keeps waiting for its answer.
    EXPECT_EQ(FramesUntilDone(*played, 1500), -1);
    played->Answer("{}");
    RunFrames();
    EXPECT_TRUE(played->IsDone());
    EXPECT_FALSE(played->HasError());
}

}  // namespace
}  // namespace brambleton
