/*
 * Drives a running backend process to check moderation: who may send a moderator's requests, how
 * that right is granted and revoked, what a ban blocks, and how reports on users and levels are
 * listed and marked. Each test starts its own BackendProcess from GetParam(), signs users in and
 * sends requests as one of them. Refusals go through Event(), whose status and reason are
 * compared, while Ok() serves where a request has to succeed and its JSON answer counts. Steps
 * build on the server state that earlier steps left, so their order within a test matters.
 */
#include <gtest/gtest.h>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

// Adds nothing to BackendTest; a type of its own gives these tests the suite name that TEST_P and
// the instantiation at the end refer to.
class Moderation : public BackendTest {};

TEST_P(Moderation, EveryModeratorsRequestIsRefusedToOthers) {
    BackendProcess backend(GetParam());
    const BackendUser player = backend.SignIn("player");
    const BackendUser other = backend.SignIn("other");
    const std::string code = backend.ShareLevel(other, "Level", "bytes");
    // The level code and the other user's id are real, while this test makes no batch or record
    // called x. Expecting 403 for both kinds means that the refusal must not hinge on whether the
    // target exists: a not-found answer for x would fail here.
    const std::vector<std::pair<const char*, json>> requests = {
        {"adminGetLevelReports", {{"code", code}}},
        {"adminRenameLevel", {{"code", code}, {"newName", "Mine"}}},
        {"adminDeleteLevel", {{"code", code}}},
        {"adminSetLevelApprovalStatus", {{"code", code}, {"approvalStatus", 2}}},
        {"adminMarkLevelReportsAcknowledged", {{"code", code}, {"hasNewReports", 0}}},
        {"adminIgnoreLevelReports", {{"code", code}, {"ignoreReports", 1}}},
        {"adminAddLevelsToBatch", {{"batchID", "x"}, {"codeList", {code}}}},
        {"adminGetBatchList", {}},
        {"adminGetBatchContents", {{"batchID", "x"}}},
        {"adminSubmitLevelBatch", {{"name", "n"}, {"codeList", {code}}, {"publishAfter", 0}, {"batchID", "NULL"}}},
        {"adminDeleteFeaturedLevelBatch", {{"batchID", "x"}}},
        {"updateFeaturedLevelFeed", {}},
        {"adminGetUserReports",
         {{"startIndex", 0},
          {"resultsPerPage", 20},
          {"listingType", "latestReports"},
          {"hideAcknowledged", 0},
          {"playerID", "NULL"}}},
        {"adminGetUserReportDetails", {{"recordID", "x"}}},
        {"adminSetUserReportAcknowledged", {{"recordID", "x"}, {"acknowledged", 1}}},
        {"BanUser", {{"playerID", other.id}, {"durationSeconds", 3600}, {"permanent", 0}, {"reason", "r"}}},
        {"UnbanUser", {{"playerID", other.id}}},
        {"GetBanInfo", {{"playerID", other.id}}},
        {"SetNextLoginPermission", {{"overridePermissionLevel", 0}}},
    };
    for (const auto& [key, attributes] : requests) {
        BackendAnswer answer = backend.Event(player, key, attributes);
        // These are EXPECTs, so the loop goes on after a failure and the printed key tells which
        // request got through. Reason 40301 is the one for lacking permission; a banned player is
        // refused with 40302 in a later test.
        EXPECT_EQ(answer.status, 403) << key;
        EXPECT_EQ(answer.Reason(), 40301) << key;
    }
    // The requests above tried to rename this level to Mine and to delete it, so its old name
    // shows that they were refused before they had any effect.
    EXPECT_EQ(backend.Ok(other, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"][0]["name"], "Level")
        << "nothing changed";
    // What one asks of oneself stays open.
    EXPECT_EQ(backend.Ok(player, "GetBanInfo")["isBanned"], 0);
    // Naming one's own id must work like naming none, although the same request with another
    // user's id was refused in the loop above.
    EXPECT_EQ(backend.Ok(player, "GetBanInfo", {{"playerID", player.id}})["isBanned"], 0);
    // This one asks about somebody else and is still open to a player. The whole object is
    // compared, so an answer that also gave a reason or a duration would fail.
    EXPECT_EQ(backend.Ok(player, "GetBanInfoFromExternalId", {{"playerPlatform", "ST"}, {"playerPlatformId", "other"}}),
              json({{"isBanned", 0}}));
}

TEST_P(Moderation, TheFirstModeratorIsMadeByTheServersCommand) {
    BackendProcess backend(GetParam());
    const BackendUser user = backend.SignIn("user");
    std::string output;
    // A grant to an unknown user has to show in the exit code, since a script that runs the
    // command sees nothing else unless it reads the output.
    EXPECT_NE(backend.RunCommand({"--grant-moderator", "no-such-user"}, &output), 0);
    const BackendUser moderator = backend.MakeModerator(user, "user");
    EXPECT_EQ(moderator.permissionLevel, 10);
    // The request is sent with the session from before the grant, so permission has to be looked
    // up per request and not fixed at sign-in. The revocation below is checked the same way from
    // the other side.
    EXPECT_EQ(backend.Ok(user, "adminGetBatchList"), json({{"batches", json::array()}})) << "open sessions follow";

    // A moderator may sign in once as an ordinary player, never as more.
    EXPECT_EQ(backend.Event(moderator, "SetNextLoginPermission", {{"overridePermissionLevel", 11}}).status, 403);
    backend.Ok(moderator, "SetNextLoginPermission", {{"overridePermissionLevel", 0}});
    // The override is used up by one sign-in: the first gives level 0, the second gives 10 again.
    // Swapping these lines or signing in between them would break the test.
    EXPECT_EQ(backend.SignIn("user").permissionLevel, 0);
    EXPECT_EQ(backend.SignIn("user").permissionLevel, 10);
    EXPECT_EQ(backend.RunCommand({"--revoke-moderator", user.id}), 0);
    EXPECT_EQ(backend.Event(moderator, "adminGetBatchList").status, 403);
}

TEST_P(Moderation, BansKeepPlayersFromLobbiesForTheirTime) {
    BackendProcess backend(GetParam());
    const BackendUser moderator = backend.MakeModerator(backend.SignIn("mod", "Mod"), "mod", "Mod");
    const BackendUser player = backend.SignIn("player", "Rat");
    const BackendUser host = backend.SignIn("host");
    // The lobby is made before any ban, so that the banned player has a real one to look up later.
    const std::string code = backend.Ok(host, "createMatch_JS")["match"]["lobbyCode"];

    // 596524 hours are 2147486400 seconds, just over the int32 maximum of 2147483647, while 596523
    // hours are 2147482800 and fit. The LL suffix makes the multiplication 64 bits wide; in int it
    // would overflow before the request is built.
    for (long long seconds : {-1LL, 596524LL * 3600}) {
        EXPECT_EQ(backend
                      .Event(moderator, "BanUser",
                             {{"playerID", player.id}, {"durationSeconds", seconds}, {"permanent", 0}, {"reason", "x"}})
                      .status,
                  400)
            << seconds;
    }
    // The longest ban whose seconds an int32 holds is the longest there is.
    backend.Ok(moderator, "BanUser",
               {{"playerID", player.id}, {"durationSeconds", 596523LL * 3600}, {"permanent", 0}, {"reason", "Long"}});
    EXPECT_EQ(backend.Ok(player, "GetBanInfo")["hoursToGo"], 596523);
    // A new ban replaces the one in force even when it is shorter: the time left falls from 596523
    // hours to 48, and the reason changes with it.
    backend.Ok(moderator, "BanUser",
               {{"playerID", player.id}, {"durationSeconds", 48 * 3600}, {"permanent", 0}, {"reason", "Rude"}});
    // Some time has passed since the ban was set, yet the answer must still say 48, so the hours
    // may not simply be cut down to 47.
    EXPECT_EQ(backend.Ok(player, "GetBanInfo"),
              json({{"isBanned", 1}, {"permanent", 0}, {"hoursToGo", 48}, {"reason", "Rude"}}));
    EXPECT_EQ(backend.Ok(moderator, "GetBanInfo", {{"playerID", player.id}})["hoursToGo"], 48);
    EXPECT_EQ(backend.Event(player, "createMatch_JS").Reason(), 40302);
    // A ban stops the reserving of a slot, not the looking up of a lobby: the same request passes
    // with reserveSlot 0.
    EXPECT_EQ(backend.Event(player, "getLobbyData", {{"matchID", code}, {"useCode", 1}, {"reserveSlot", 1}}).Reason(),
              40302);
    backend.Ok(player, "getLobbyData", {{"matchID", code}, {"useCode", 1}, {"reserveSlot", 0}});
    // Signing in still succeeds for a banned player; the ban shows as permission level -1, which
    // goes back to 0 once it is lifted.
    EXPECT_EQ(backend.SignIn("player", "Rat").permissionLevel, -1);

    // For a permanent ban hoursToGo is 0, so a reader has to go by isBanned and permanent and may
    // not take zero hours for a ban that is over.
    backend.Ok(moderator, "BanUser",
               {{"playerID", player.id}, {"durationSeconds", 0}, {"permanent", 1}, {"reason", "Again"}});
    EXPECT_EQ(backend.Ok(player, "GetBanInfo"),
              json({{"isBanned", 1}, {"permanent", 1}, {"hoursToGo", 0}, {"reason", "Again"}}));
    backend.Ok(moderator, "UnbanUser", {{"playerID", player.id}});
    EXPECT_EQ(backend.Ok(player, "GetBanInfo")["isBanned"], 0);
    backend.Ok(player, "createMatch_JS");
    EXPECT_EQ(backend.SignIn("player", "Rat").permissionLevel, 0);
}

TEST_P(Moderation, ReportsAreListedRankedAndAcknowledged) {
    BackendProcess backend(GetParam());
    const BackendUser moderator = backend.MakeModerator(backend.SignIn("mod", "Mod"), "mod", "Mod");
    const BackendUser hen = backend.SignIn("hen", "Hen");
    const BackendUser owl = backend.SignIn("owl", "Owl");
    const BackendUser rat = backend.SignIn("rat", "Rat");
    // Sends a false reporterID on purpose; the listing below must name the signed-in sender
    // instead.
    auto report = [&](const BackendUser& from, const BackendUser& about, int reason) {
        backend.Ok(from, "SubmitUserReport",
                   {{"reporterID", "someone else"},
                    {"reportedID", about.id},
                    {"reportReason", reason},
                    {"reportComments", "said things"},
                    {"reportChatLog", "Rat: things"},
                    {"reportLevelCode", ""}});
    };
    report(hen, rat, 0);
    report(owl, rat, 2);
    report(rat, hen, 4);
    // The reason is out of range, and the refused report must leave no trace: the listing that
    // follows counts exactly the three sent before it.
    EXPECT_EQ(backend.Event(hen, "SubmitUserReport", {{"reportedID", rat.id}, {"reportReason", 9}}).status, 400);

    // By default no player is picked out and acknowledged reports are included; the string NULL,
    // not a JSON null, stands for no player.
    auto listing = [&](const char* type, const std::string& player = "NULL", int hide = 0) {
        return backend.Ok(moderator, "adminGetUserReports",
                          {{"startIndex", 0},
                           {"resultsPerPage", 20},
                           {"listingType", type},
                           {"hideAcknowledged", hide},
                           {"playerID", player}});
    };
    json latest = listing("latestReports");
    ASSERT_EQ(latest["totalEntries"], 3);
    // The entry is searched for by the reported user, so the test does not rely on the order of
    // reports made almost at once. If none matches, aboutHen stays null and the ASSERT stops the
    // test before its fields are read.
    json aboutHen;
    for (const json& entry : latest["returnedEntries"]) {
        if (entry["reportedID"] == hen.id) aboutHen = entry;
    }
    ASSERT_TRUE(aboutHen.is_object());
    EXPECT_EQ(aboutHen["reporterID"], rat.id) << "the reporter is whoever is signed in";
    EXPECT_EQ(aboutHen["reporterUsername"], "Rat");
    EXPECT_EQ(aboutHen["reportedUsername"], "Hen");
    EXPECT_EQ(aboutHen["reportReason"], 4);
    EXPECT_EQ(aboutHen["acknowledged"], 0);
    EXPECT_GT(aboutHen["date"].get<long long>(), 621355968000000000LL);

    json ranked = listing("reroReportedUsers");
    EXPECT_EQ(ranked["totalEntries"], 2);
    // Rat was reported twice and Hen once, so there are two entries with Rat first. The time of
    // the latest report cannot be known beforehand, so it is copied from the answer itself and
    // thereby left unchecked.
    EXPECT_EQ(ranked["returnedEntries"][0], json({{"playerID", rat.id},
                                                  {"playerDisplayName", "Rat"},
                                                  {"totalReports", 2},
                                                  {"totalAcknowledged", 0},
                                                  {"latestReport", ranked["returnedEntries"][0]["latestReport"]}}));
    // Hen, Owl and Rat sent one report each, which makes three submitters.
    EXPECT_EQ(listing("biggestSubmitters")["totalEntries"], 3);
    EXPECT_EQ(listing("latestReports", rat.id)["totalEntries"], 3) << "reports about the user and by them";

    const std::string record = aboutHen["recordID"];
    EXPECT_EQ(backend.Ok(moderator, "adminGetUserReportDetails", {{"recordID", record}}),
              json({{"foundRecord", {{"reportComments", "said things"}, {"reportChatLog", "Rat: things"}}}}));
    backend.Ok(moderator, "adminSetUserReportAcknowledged", {{"recordID", record}, {"acknowledged", 1}});
    // The report about Hen is now acknowledged, so hiding such reports leaves two of three. Both
    // are about Rat, who is then the one user with new reports.
    EXPECT_EQ(listing("latestReports", "NULL", 1)["totalEntries"], 2);
    EXPECT_EQ(listing("reroReportedWithNew")["returnedEntries"].size(), 1u);

    // Level reports: the moderators' list and marks.
    const std::string code = backend.ShareLevel(hen, "Level", "bytes");
    backend.Ok(owl, "submitLevelReport", {{"code", code}, {"reason", 1}, {"comment", "rude"}, {"deleteReport", 0}});
    json reports = backend.Ok(moderator, "adminGetLevelReports", {{"code", code}});
    ASSERT_EQ(reports["records"].size(), 1u);
    EXPECT_EQ(reports["records"][0]["reason"], 1);
    EXPECT_EQ(reports["records"][0]["comment"], "rude");
    json flagged = backend.Ok(moderator, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"][0];
    EXPECT_EQ(flagged["reports"], 1);
    EXPECT_EQ(flagged["hasNewReports"], true);
    // The marks are sent as 0 and 1 but come back as JSON booleans, and nlohmann::json does not
    // treat 1 and true as equal, so the checks below pin the type too.
    backend.Ok(moderator, "adminMarkLevelReportsAcknowledged", {{"code", code}, {"hasNewReports", 0}});
    backend.Ok(moderator, "adminIgnoreLevelReports", {{"code", code}, {"ignoreReports", 1}});
    backend.Ok(moderator, "adminSetLevelApprovalStatus", {{"code", code}, {"approvalStatus", 3}});
    backend.Ok(moderator, "adminRenameLevel", {{"code", code}, {"newName", "Renamed"}});
    flagged = backend.Ok(moderator, "getLevelInfo", {{"codeList", {{"list", {code}}}}})["records"][0];
    EXPECT_EQ(flagged["hasNewReports"], false);
    EXPECT_EQ(flagged["ignoreReports"], true);
    EXPECT_EQ(flagged["approvalStatus"], 3);
    EXPECT_EQ(flagged["name"], "Renamed");
    backend.Ok(moderator, "adminDeleteLevel", {{"code", code}});
    // Even its owner gets 404 for the deleted level. This has to come last, as the steps above
    // need the level.
    EXPECT_EQ(backend.Event(hen, "getleveluploadurl", {{"code", code}}).status, 404);
}

// TEST_P only declares tests by pattern; this supplies the values that GetParam() returns, and
// without it none of the suite would run.
INSTANTIATE_BACKEND_TEST_SUITE(Moderation);

}  // namespace
}  // namespace brambleton
