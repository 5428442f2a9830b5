/*
 * Drives the game's challenge, lobby and report queries against a real back end and checks both
 * what a query hands back and what the server kept. The signed-in device user acts through the
 * game's queries, while other users act directly on the back end, which gives a test its rivals,
 * hosts and moderators without a second game. Lobby operations report through a callback, so their
 * tests go through Answer. An error in a lobby response is separate from an error of the query:
 * Answer demands a query without error, yet some tests expect a response with errors.
 */
#include <gtest/gtest.h>

#include "backend_query_test.h"
#include "engine/system/text/strings.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using nlohmann::json;

class ChallengeQueries : public BackendQueryTest {};

TEST_P(ChallengeQueries, TimesAndAttemptsMakeTheBoardsAndPersonalRecords) {
    SignIn();
    const BackendUser author = backend->SignIn("author", "Hen");
    const std::string code = backend->ShareLevel(author, "Climb", "packed climb", {{"levelType", "Challenge"}});
    const std::string me = Manager().MainUserGSID();
    // Two blanks in front and a dash after the fourth character, so abcd1234 would become "
    // abcd-1234". The submission must still find the level.
    const std::string typed = "  " + code.substr(0, 4) + "-" + code.substr(4);

    // The first flag says that all coins were taken, the second is "noUpdate".
    auto first = Ok([&](GameSparksQuery& query) { query.SubmitChallengeTime(typed, {me}, 12.5f, false, false); });
    EXPECT_TRUE(Result<bool>(*first, "newBestNoCoins"));
    EXPECT_FALSE(Result<bool>(*first, "newBestAllCoins"));
    EXPECT_EQ(Result<float>(*first, "bestNoCoins"), 12.5f);
    // Zero stands for no time yet, since this run lacked the coins.
    EXPECT_EQ(Result<float>(*first, "bestAllCoins"), 0.0f);
    const auto& board = Result<std::vector<ChallengeTimeData>>(*first, "recordsNoCoins");
    ASSERT_EQ(board.size(), 1u);
    // The times used here, such as 12.5 and 11.25, have exact binary forms, so plain equality
    // works for floats.
    EXPECT_EQ(board[0].time, 12.5f);
    EXPECT_EQ(board[0].playerIds, std::vector<std::string>{me});
    EXPECT_TRUE(Result<std::vector<ChallengeTimeData>>(*first, "recordsAllCoins").empty());

    // A slower run is no new best; with "noUpdate" nothing is kept.
    auto slower = Ok([&](GameSparksQuery& query) { query.SubmitChallengeTime(code, {me}, 14.0f, true, false); });
    EXPECT_FALSE(Result<bool>(*slower, "newBestNoCoins"));
    EXPECT_TRUE(Result<bool>(*slower, "newBestAllCoins"));
    EXPECT_EQ(Result<float>(*slower, "bestAllCoins"), 14.0f);
    // 3.0 would beat every time so far; the personal record of 12.5 read below shows that it was
    // dropped.
    Ok([&](GameSparksQuery& query) { query.SubmitChallengeTime(code, {me}, 3.0f, false, true); });

    // A rival's faster run goes straight to the back end, so the board below reads 11.25 then
    // 12.5, while the device user's own record stays 12.5.
    backend->Ok(author, "submitChallengeTime",
                {{"code", code}, {"playerIds", {author.id}}, {"time", "11.25"}, {"allCoins", 0}});
    auto times = Ok([&](GameSparksQuery& query) { query.GetChallengeTimes(code, 1, 0, 10); });
    const auto& noCoins = Result<std::vector<ChallengeTimeData>>(*times, "recordsNoCoins");
    ASSERT_EQ(noCoins.size(), 2u);
    EXPECT_EQ(noCoins[0].time, 11.25f);
    EXPECT_EQ(noCoins[0].playerNames, std::vector<std::string>{"Hen"});
    EXPECT_EQ(noCoins[1].time, 12.5f);
    EXPECT_EQ(Result<std::vector<ChallengeTimeData>>(*times, "recordsAllCoins").size(), 1u);
    EXPECT_EQ(Result<ChallengeTimeData>(*times, "personalRecordNoCoins").time, 12.5f);
    EXPECT_EQ(Result<ChallengeTimeData>(*times, "personalRecordAllCoins").time, 14.0f);
    // The first clear goes to whoever finished first, not fastest: the author's 11.25 came later
    // and doesn't displace it.
    const auto& clearedBy = Result<std::vector<std::string>>(*times, "firstClearIdList");
    ASSERT_EQ(clearedBy.size(), 1u);
    EXPECT_EQ(clearedBy[0], me);
    EXPECT_EQ(Result<std::vector<std::string>>(*times, "firstClearNameList").size(), 1u);

    Ok([&](GameSparksQuery& query) { query.AddChallengeAttempt(code, {me}, true, 13); });
    Ok([&](GameSparksQuery& query) { query.AddChallengeAttempt(code, {me}, false, 40); });
    // Read from the back end itself: the success and the failure sent above make 2 attempts and 1
    // success.
    const json record = backend->Ok(author, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"][0];
    EXPECT_EQ(record["attempts"], 2);
    EXPECT_EQ(record["successes"], 1);

    auto badCode = Run([&](GameSparksQuery& query) { query.AddChallengeAttempt("abc", {me}, true, 1); });
    EXPECT_EQ(badCode->Error(), "Invalid code was supplied");
}

INSTANTIATE_BACKEND_QUERY_SUITE(ChallengeQueries);

class LobbyQueries : public BackendQueryTest {
protected:
    /// Runs a lobby operation and gives the answer that its callback heard.
    GSEventResponse Answer(const std::function<void(GameSparksQuery&, GameSparksQuery::LobbyCallback)>& start) {
        // Held in shared memory because the callback is handed to the query and could be kept past
        // this call. The optional tells a callback that never ran from one that heard an empty
        // response.
        auto heard = std::make_shared<std::optional<GSEventResponse>>();
        auto query = Ok([&](GameSparksQuery& query) {
            start(query, [heard](const GSEventResponse& response) { *heard = response; });
        });
        EXPECT_TRUE(heard->has_value()) << "The callback heard nothing";
        // A default response lets the caller go on after that failure instead of reading an empty
        // optional.
        return heard->value_or(GSEventResponse());
    }
    // Gives null when the answer has no script data, so callers assert the result before reading
    // from it.
    static std::shared_ptr<GSData> Match(const GSEventResponse& response) {
        std::shared_ptr<GSData> data = response.ScriptData();
        return data ? data->GetGSData("match") : nullptr;
    }
    /// A text of the answer's script data; none when the answer holds no script data.
    static std::optional<std::string> Text(const GSEventResponse& response, const std::string& key) {
        std::shared_ptr<GSData> data = response.ScriptData();
        return data ? data->GetString(key) : std::nullopt;
    }
};

TEST_P(LobbyQueries, ALobbyIsMadeWrittenListedFoundAndKeptAlive) {
    SignIn();
    const std::string me = Manager().MainUserGSID();
    GSEventResponse created = Answer([](GameSparksQuery& query, auto done) { query.CreateMatch(done); });
    ASSERT_FALSE(created.HasErrors()) << created.JSONString();
    std::shared_ptr<GSData> match = Match(created);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->GetString("ownerID"), me);
    const std::string lobbyCode = match->GetString("lobbyCode").value_or("");
    EXPECT_EQ(lobbyCode.size(), 4u);

    GSRequestData data;
    data.AddString("version", "1.0.7").AddString("privacy", "PUBLIC").AddString("hostName", "Hen");
    data.AddStringList("kickedPlayers", {});
    // A lobby is written by its owner's ID, not by its code. The same data serves the two later
    // writes.
    GSEventResponse written = Answer([&](GameSparksQuery& query, auto done) { query.SetLobbyData(me, data, done); });
    ASSERT_FALSE(written.HasErrors()) << written.JSONString();
    ASSERT_TRUE(Match(written)) << written.JSONString();
    EXPECT_EQ(Match(written)->GetString("hostName"), "Hen");

    // Only the newest lobby write is awaited; the older one ends with the purge and its callback hears nothing.
    bool olderHeard = false;
    // Started but not waited for, so that it is still open when the next write of the same kind
    // replaces it.
    auto older = Manager().CreateQuery(false);
    older->SetLobbyData(me, data, [&](const GSEventResponse&) { olderHeard = true; });
    // Has to exist before the write below, whose purge logs this message.
    const ExpectedLog superseded("1 existing query was purged (Tag: SetLobbyData)");
    written = Answer([&](GameSparksQuery& query, auto done) { query.SetLobbyData(me, data, done); });
    EXPECT_FALSE(olderHeard);
    EXPECT_EQ(older->Error(),
              "The query \"Set Lobby Data for lobby " + me + "\" was force-purged by the Query Manager.");

    auto heartbeat = Ok([](GameSparksQuery& query) { query.SetLobbyHeartbeat(); });
    EXPECT_FALSE(heartbeat->ResultData);

    // The list is filtered by version: "1.0.7" matches what was written above and gives the one
    // lobby, while "0.9" gives an empty list that is still present in the answer.
    GSEventResponse listed = Answer(
        [](GameSparksQuery& query, auto done) { query.GetLobbyList("1.0.7", -1, SocialPlatform{}, false, done); });
    ASSERT_TRUE(listed.ScriptData());
    auto matches = listed.ScriptData()->GetGSDataList("matches");
    ASSERT_TRUE(matches);
    ASSERT_EQ(matches->size(), 1u);
    EXPECT_EQ((*matches)[0].GetString("lobbyCode"), lobbyCode);
    listed =
        Answer([](GameSparksQuery& query, auto done) { query.GetLobbyList("0.9", -1, SocialPlatform{}, false, done); });
    ASSERT_TRUE(listed.ScriptData()) << listed.JSONString();
    matches = listed.ScriptData()->GetGSDataList("matches");
    ASSERT_TRUE(matches) << listed.JSONString();
    EXPECT_TRUE(matches->empty());

    // The flag after the first argument says that it is a lobby code rather than an owner's ID.
    // Lower case must find the lobby too.
    GSEventResponse found =
        Answer([&](GameSparksQuery& query, auto done) { query.GetLobbyData(ToLower(lobbyCode), true, done, false); });
    ASSERT_TRUE(Match(found)) << found.JSONString();
    EXPECT_EQ(Match(found)->GetString("ownerID"), me);
    // An unknown code comes back as errors in the response, while the query itself ends well, as
    // Answer requires.
    found = Answer([&](GameSparksQuery& query, auto done) { query.GetLobbyData("ZZZZ", true, done, true); });
    EXPECT_TRUE(found.HasErrors());
}

TEST_P(LobbyQueries, AFrozenCodeIsKeptForTheUserOnTheScriptFormOnly) {
    SignIn();
    if (Events()) {
        // This form keeps no frozen codes: the query ends with an error, and the others go on.
        const ExpectedLog refused("keeps no frozen lobby codes");
        auto frozen = Run([](GameSparksQuery& query) { query.GetFrozenLobbyCode([](const GSEventResponse&) {}); });
        EXPECT_TRUE(frozen->HasError());
        // Both operations go through Ok, so the test fails if the refusal above hurt later
        // queries.
        Answer([](GameSparksQuery& query, auto done) { query.CreateMatch(done); });
        Ok([](GameSparksQuery& query) { query.SetLobbyHeartbeat(); });
        return;
    }
    GSEventResponse made = Answer([](GameSparksQuery& query, auto done) { query.CreateMatch(done); });
    ASSERT_TRUE(Match(made)) << made.JSONString();
    const std::string code = Match(made)->GetString("lobbyCode").value_or("");
    // The code is frozen, read back, thawed and read again, each through a new query, so the back
    // end has to remember it between them.
    GSEventResponse frozen = Answer([&](GameSparksQuery& query, auto done) { query.FreezeLobbyCode(done, code); });
    EXPECT_EQ(Text(frozen, "frozenCode"), code) << frozen.JSONString();
    GSEventResponse read = Answer([](GameSparksQuery& query, auto done) { query.GetFrozenLobbyCode(done); });
    EXPECT_EQ(Text(read, "frozenCode"), code) << read.JSONString();
    GSEventResponse thawed = Answer([](GameSparksQuery& query, auto done) { query.UnfreezeLobbyCode(done); });
    EXPECT_FALSE(thawed.HasErrors()) << thawed.JSONString();
    read = Answer([](GameSparksQuery& query, auto done) { query.GetFrozenLobbyCode(done); });
    EXPECT_EQ(Text(read, "frozenCode"), "") << read.JSONString();
}

TEST_P(LobbyQueries, TheBackEndRefusesAWriteToAnotherOwnersLobbyAndALobbyForABannedPlayer) {
    SignIn();
    const BackendUser host = backend->SignIn("host", "Hen");
    // This lobby has no hostName yet, which lets the check after the refused write tell that "Fox"
    // was not kept.
    backend->Ok(host, "createMatch_JS");
    GSRequestData data;
    data.AddString("hostName", "Fox");
    GSEventResponse written =
        Answer([&](GameSparksQuery& query, auto done) { query.SetLobbyData(host.id, data, done); });
    EXPECT_TRUE(written.HasErrors());
    GSEventResponse read =
        Answer([&](GameSparksQuery& query, auto done) { query.GetLobbyData(host.id, false, done, false); });
    ASSERT_TRUE(Match(read)) << read.JSONString();
    EXPECT_EQ(Match(read)->GetString("hostName"), std::nullopt);

    const BackendUser moderator = backend->MakeModerator(backend->SignIn("moderator"), "moderator");
    // The ban lands after the game has signed in, so the refusal must reach a session that is
    // already open.
    backend->Ok(moderator, "BanUser",
                {{"playerID", Manager().MainUserGSID()}, {"durationSeconds", 3600}, {"permanent", 0}, {"reason", "x"}});
    GSEventResponse created = Answer([](GameSparksQuery& query, auto done) { query.CreateMatch(done); });
    EXPECT_TRUE(created.HasErrors());
    EXPECT_NE(created.JSONString().find("40302"), std::string::npos) << created.JSONString();
}

INSTANTIATE_BACKEND_QUERY_SUITE(LobbyQueries);

class ReportQueries : public BackendQueryTest {};

TEST_P(ReportQueries, AUserReportNamesTheSignedInReporterAndSimpleRequestsReturnTheirScriptData) {
    SignIn();
    const BackendUser rude = backend->SignIn("rude player", "Crow");
    ReportInformation report;
    // A false reporter on purpose: the report listed below must carry the signed-in user's ID
    // instead.
    report.reporterGSID = "someone else entirely";
    report.reportedGSID = rude.id;
    report.reportReason = ReportInformation::ReportReason::OffensiveMessage;
    report.reportComments = "shouted";
    report.reportedUsername = "Crow";
    auto sent = Ok([&](GameSparksQuery& query) { query.SubmitUserReport(report); });
    EXPECT_EQ(sent->Name(), "Submit report for user Crow");

    const BackendUser moderator = backend->MakeModerator(backend->SignIn("moderator"), "moderator");
    const json listing = backend->Ok(moderator, "adminGetUserReports",
                                     {{"startIndex", 0},
                                      {"resultsPerPage", 10},
                                      {"listingType", "latestReports"},
                                      {"hideAcknowledged", 0},
                                      {"playerID", "NULL"}});
    ASSERT_EQ(listing["returnedEntries"].size(), 1u) << listing;
    EXPECT_EQ(listing["returnedEntries"][0]["reporterID"], Manager().MainUserGSID());
    EXPECT_EQ(listing["returnedEntries"][0]["reportedID"], rude.id);

    // Not banned: the script data's "error" is the query's error.
    auto ban = Run([](GameSparksQuery& query) { query.SendSimpleRequest("GetBanInfo", {}, true); });
    EXPECT_TRUE(ban->HasError());
    // An account that nobody has is no error here, unlike the request above: the answer comes with
    // isBanned 0.
    auto external = Ok([&](GameSparksQuery& query) {
        query.SendSimpleRequest("GetBanInfoFromExternalId",
                                {{"playerPlatform", std::string("ST")}, {"playerPlatformId", std::string("nobody")}},
                                true);
    });
    const auto& data = Result<std::shared_ptr<GSData>>(*external, "scriptData");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetInt("isBanned"), 0);
}

TEST_P(ReportQueries, APlatformAccountIsFoundBannedOnlyWhileItsUserIsBanned) {
    SignIn();
    // The name given to this sign-in is also the platform user ID that check asks about.
    const BackendUser banned = backend->SignIn("platform account", "Stoat");
    const BackendUser moderator = backend->MakeModerator(backend->SignIn("moderator"), "moderator");
    backend->Ok(moderator, "BanUser",
                {{"playerID", banned.id}, {"durationSeconds", 3600}, {"permanent", 0}, {"reason", "x"}});
    auto check = [&](const std::string& platformUserId) {
        std::optional<bool> heard;
        Manager().CheckPlatformUserBan(SocialPlatform::Steam, platformUserId, [&](bool isBanned) { heard = isBanned; });
        EXPECT_TRUE(WaitForBackground([&] { return heard.has_value(); }, 15)) << "No answer for " << platformUserId;
        // Falling back to false can't hide a missing answer, as the wait above has failed the test
        // by then.
        return heard.value_or(false);
    };
    EXPECT_TRUE(check("platform account"));
    EXPECT_FALSE(check("nobody at all"));
    backend->Ok(moderator, "UnbanUser", {{"playerID", banned.id}});
    // The same account is asked about again, so an answer remembered from the first check would
    // fail here.
    EXPECT_FALSE(check("platform account"));
}

INSTANTIATE_BACKEND_QUERY_SUITE(ReportQueries);

}  // namespace
}  // namespace brambleton
