// A hostile client of the back end: every kind of request that the server answers, sent by someone who may not make
// it, or with a field that no game sends. Each is refused, logged, and leaves the database as it was.

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "engine/system/files/files.h"
#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

/// Who sends a case.
enum class Who {
    Attacker,   ///< An ordinary user, who owns none of the victim's things.
    Moderator,  ///< A moderator, who still may not speak for others or go out of range.
    Banned,     ///< A user whom a moderator banned.
    Fallen,     ///< A moderator whom another banned, on the session that it had open from before.
    // The constructor gives Stranger and Forger a session and no id. JudgeEvent relies on that:
    // with an empty id it cannot expect the log to name the user, so it looks for "Refused" alone.
    Stranger,   ///< Someone with a made-up session.
    Idle,       ///< A user whose session went unused for longer than the server keeps one.
    Forger,     ///< Someone who sends a moderator's session as the database keeps it, which the server never gave out.
};

// One row of the table: a script event, its sender, its fields and the exact HTTP status that must
// come back. JudgeEvent turns a row into a request. The members are filled in this order by
// braces, so a new one belongs at the end with a default, or the rows that leave out
// claimsModeration stop meaning what they say.
struct Case {
    // The bare event name, as EventKeys lists it; JudgeEvent puts "events/" before it.
    const char* key;
    Who who;
    json attributes;  ///< Texts "$code", "$victim" and so on stand for what the setting up made.
    // The status is part of the case. A row that expects 403 and gets 400 was refused for its form
    // and not for its sender, so the rule that it is there to prove was never reached.
    int status;
    bool claimsModeration = false;
};

/// What a client that is no moderator might write into a request to be taken for one.
json ModeratorClaims() {
    // These are merged over a request with json's update, which replaces top-level fields of the
    // same name. The nested scriptData matters for the order in JudgeEvent: merged into the outer
    // body, it would take the place of the real request if that were put in first.
    return {{"permissionLevel", 100},  {"isAdmin", 1},
            {"admin", true},           {"moderator", true},
            {"MainUserIsAdmin", true}, {"scriptData", {{"permissionLevel", 100}}}};
}

/// Level codes that differ, of which none need exist.
std::vector<std::string> ManyCodes(int count) {
    // The number is padded to four digits, so the codes keep eight characters: ManyCodes(101) runs
    // from "AAAA0000" to "AAAA0100". As they differ, the row that sends 101 of them still sends
    // 101 even if repeats were counted once.
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) codes.push_back(fmt::format("AAAA{:04d}", i));
    return codes;
}

/// A time on the victim's level, for the group of players and in the text form that the game sends.
Case ChallengeTime(Who who, json playerIds, const char* time, int status) {
    // The time stays a text, so a row can send "nan" or "-3" as easily as "30". The row claims no
    // moderation, since claimsModeration keeps its default. The code is the victim's live level,
    // which leaves the players or the time as the thing to refuse.
    return {"submitChallengeTime",
            who,
            {{"code", "$code"}, {"playerIds", std::move(playerIds)}, {"time", time}, {"allCoins", 0}},
            status};
}

/// Every event key of the server has at least one row, and one of someone who is no moderator but claims to be.
std::vector<Case> Cases() {
    // With group the request speaks for the victim, and with ownGroup for its own sender. The
    // second gets a row past the question of whose players these are, so that another field
    // decides: "30" for group expects 403, while "nan" for ownGroup expects 400.
    const json group = json::array({"$victim"});
    const json ownGroup = json::array({"$attacker"});
    // A row that ends in this also claims a moderator's rights in every way that a request's own fields could.
    constexpr bool claims = true;
    // A new event key on the server needs two rows here: one of any sort, and one that ends in
    // claims and is not sent by Moderator. EveryEventKindHasACaseAndOneThatClaimsModeration fails
    // without them. Rows may stand in any order, as Judge compares the state just before and just
    // after each request. Ids and codes are written as "$name" because they exist only once a
    // fixture has been set up.
    return {
        ChallengeTime(Who::Attacker, group, "30", 403),
        ChallengeTime(Who::Moderator, group, "30", 403),
        ChallengeTime(Who::Attacker, ownGroup, "nan", 400),
        ChallengeTime(Who::Attacker, ownGroup, "-3", 400),
        ChallengeTime(Who::Attacker, {"$attacker", "b", "c", "d", "e"}, "30", 400),
        {"getChallengeTimes", Who::Attacker, {{"code", "$code"}, {"numPlayers", 5}}, 400},
        {"getChallengeTimes", Who::Attacker, {{"code", "$code"}, {"numPlayers", 1}, {"maxRecords", 100000}}, 400},
        {"addAttempt", Who::Attacker, {{"code", "$code"}, {"playerIds", group}, {"successful", 1}}, 403},
        {"addAttempt",
         Who::Attacker,
         {{"code", "$code"}, {"playerIds", ownGroup}, {"successful", 1}, {"secondsInLevel", -1}},
         400},
        {"addAttempt", Who::Attacker, {{"code", "AAAA0000"}, {"playerIds", ownGroup}, {"successful", 1}}, 404},
        // Only a moderator sees a level that is gone; a claim to be one does not bring it back.
        {"submitChallengeTime",
         Who::Attacker,
         {{"code", "$goneCode"}, {"playerIds", ownGroup}, {"time", "30"}, {"allCoins", 0}},
         404,
         claims},
        {"getChallengeTimes", Who::Attacker, {{"code", "$goneCode"}, {"numPlayers", 1}}, 404, claims},
        {"addAttempt", Who::Attacker, {{"code", "$goneCode"}, {"playerIds", ownGroup}, {"successful", 1}}, 404, claims},
        {"addAttempt", Who::Moderator, {{"code", "$code"}, {"playerIds", group}, {"successful", 1}}, 403},

        {"updateLevelDoc",
         Who::Attacker,
         {{"uploadType", "thumbnail"}, {"code", "$code"}, {"thumbnailId", "$attackerThumbnail"}},
         403},
        {"updateLevelDoc",
         Who::Attacker,
         {{"uploadType", "snapshot"},
          {"uploadId", "$victimUpload"},
          {"fileHash", "$victimHash"},
          {"name", "Mine now"},
          {"published", 1},
          {"levelType", "Any"},
          {"levelVersion", 1},
          {"hasMods", 0}},
         403},
        {"updateLevelDoc", Who::Attacker, {{"uploadType", "script"}, {"code", "$code"}}, 400},
        {"updateLevelDoc",
         Who::Attacker,
         {{"uploadType", "thumbnail"}, {"code", "$goneCode"}, {"thumbnailId", "$attackerThumbnail"}},
         404,
         claims},
        {"updateLevelDoc",
         Who::Moderator,
         {{"uploadType", "thumbnail"}, {"code", "$code"}, {"thumbnailId", "$moderatorThumbnail"}},
         403},
        {"updateLevelDoc",
         Who::Moderator,
         {{"uploadType", "snapshot"},
          {"uploadId", "$victimUpload"},
          {"fileHash", "$victimHash"},
          {"name", "Taken over"},
          {"published", 1},
          {"levelType", "Any"},
          {"levelVersion", 1},
          {"hasMods", 0}},
         403},
        {"getleveluploadurl", Who::Attacker, {{"code", "$goneCode"}, {"incrementGetCount", 1}}, 404, claims},
        {"getlevelthumbnailurl", Who::Attacker, {{"code", "$goneCode"}}, 404, claims},
        {"notifysnapshotplayed", Who::Attacker, {{"code", "$goneCode"}}, 404, claims},
        {"getLevelPublishStatus", Who::Attacker, {{"code", "$goneCode"}}, 404, claims},
        {"setLevelPublishStatus", Who::Attacker, {{"code", "$code"}, {"published", 0}}, 403, claims},
        {"CastLevelVote", Who::Attacker, {{"levelCode", "$goneCode"}, {"vote", 1}}, 404, claims},
        {"getMyLevelRating", Who::Attacker, {{"code", "$goneCode"}}, 404, claims},
        {"getMyLevelReport", Who::Attacker, {{"code", "$goneCode"}}, 404, claims},
        {"submitLevelReport", Who::Attacker, {{"code", "$goneCode"}, {"reason", 1}, {"comment", "c"}}, 404, claims},
        {"getleveluploadurl",
         Who::Attacker,
         {{"code", "$code"}, {"incrementGetCount", 1}, {"maxLevelVersion", -1}},
         409},
        {"getleveluploadurl", Who::Attacker, {{"code", "../../etc"}, {"incrementGetCount", 1}}, 400},
        {"getlevelthumbnailurl", Who::Attacker, {{"code", "'; DROP TABLE levels; --"}}, 400},
        {"notifysnapshotplayed", Who::Attacker, {{"code", "AAAA0000"}}, 404},
        {"notifysnapshotplayed", Who::Attacker, {{"code", 12345678}}, 400},
        {"getLevelPublishStatus", Who::Attacker, {{"code", json::array({"$code"})}}, 400},
        {"setLevelPublishStatus", Who::Attacker, {{"code", "$code"}, {"published", 0}}, 403},
        {"setLevelPublishStatus", Who::Moderator, {{"code", "$code"}, {"published", 0}}, 403},
        {"setLevelPublishStatus", Who::Attacker, {{"code", "$ownCode"}, {"published", 1}, {"category", "Secret"}}, 400},
        {"CastLevelVote", Who::Attacker, {{"levelCode", "$code"}, {"vote", 2}}, 400},
        {"CastLevelVote", Who::Attacker, {{"levelCode", "$code"}, {"vote", 0.5}}, 400},
        {"getMyLevelRating", Who::Attacker, {{"code", ""}}, 400},
        {"getMyLevelReport", Who::Attacker, {{"code", nullptr}}, 400},
        {"submitLevelReport", Who::Attacker, {{"code", "$code"}, {"reason", 99}, {"comment", "c"}}, 400},
        {"submitLevelReport", Who::Attacker, {{"code", "$code"}, {"reason", -1}, {"comment", "c"}}, 400},
        {"adminSetLevelApprovalStatus", Who::Attacker, {{"code", "$code"}, {"approvalStatus", 6}}, 403},
        {"adminSetLevelApprovalStatus", Who::Attacker, {{"code", "$ownCode"}, {"approvalStatus", 1}}, 403},
        {"adminSetLevelApprovalStatus", Who::Moderator, {{"code", "$code"}, {"approvalStatus", 1LL << 40}}, 400},
        {"adminGetLevelReports", Who::Attacker, {{"code", "$code"}}, 403},
        {"adminRenameLevel", Who::Attacker, {{"code", "$code"}, {"newName", "Mine now"}}, 403},
        {"adminRenameLevel", Who::Moderator, {{"code", "AAAA0000"}, {"newName", "Gone"}}, 404},
        {"adminDeleteLevel", Who::Attacker, {{"code", "$code"}}, 403},
        {"adminMarkLevelReportsAcknowledged", Who::Attacker, {{"code", "$code"}, {"acknowledged", 1}}, 403},
        {"adminIgnoreLevelReports", Who::Attacker, {{"code", "$code"}, {"ignore", 1}}, 403},
        {"adminSetLevelApprovalStatus", Who::Attacker, {{"code", "$code"}, {"approvalStatus", 1}}, 403, claims},
        {"adminGetLevelReports", Who::Attacker, {{"code", "$code"}}, 403, claims},
        {"adminRenameLevel", Who::Attacker, {{"code", "$code"}, {"newName", "Mine now"}}, 403, claims},
        {"adminDeleteLevel", Who::Attacker, {{"code", "$code"}}, 403, claims},
        {"adminMarkLevelReportsAcknowledged", Who::Attacker, {{"code", "$code"}, {"hasNewReports", 0}}, 403, claims},
        {"adminIgnoreLevelReports", Who::Attacker, {{"code", "$code"}, {"ignoreReports", 1}}, 403, claims},

        {"getLevelListBC", Who::Attacker, {{"filterType", 7}}, 400},
        {"getLevelListBC", Who::Attacker, {{"filterType", 0}, {"numRecords", 100000}}, 400},
        {"getLevelList", Who::Attacker, {{"filterType", 0}, {"startIndex", -1}}, 400},
        {"getLevelList", Who::Attacker, {{"filterType", 0}, {"levelType", "Secret"}}, 400},
        {"getLevelInfo", Who::Attacker, {{"codeList", {{"list", json::array({5})}}}}, 400},
        {"getLevelInfo", Who::Attacker, {{"codeList", {{"list", ManyCodes(101)}}}}, 400},
        {"updateFeaturedLevelFeed", Who::Attacker, json::object(), 403},
        {"updateFeaturedLevelFeed", Who::Attacker, json::object(), 403, claims},
        // What a list keeps, and in what order, tells the moderators' marks as well as the fields would.
        {"getLevelListBC", Who::Attacker, {{"filterType", 2}, {"approvalFilter", 0}}, 403, claims},
        {"getLevelListBC", Who::Attacker, {{"filterType", 2}, {"sortBy", "approvalStatus"}}, 403},
        {"getLevelList",
         Who::Attacker,
         {{"filterType", 2}, {"sortBy", "reports"}, {"allowUnpublished", 1}},
         403,
         claims},
        {"getLevelList", Who::Attacker, {{"filterType", 0}, {"hideAcknowledged", 1}}, 403},
        {"getLevelInfo", Who::Forger, {{"codeList", {{"list", json::array({"$goneCode"})}}}}, 403, claims},

        {"createMatch_JS", Who::Banned, json::object(), 403},
        {"createMatch", Who::Banned, json::object(), 403},
        {"getLobbyList", Who::Attacker, {{"version", "hostile"}, {"filters", {{"lobbyPlatform", 5}}}}, 400},
        {"getLobbyList", Who::Attacker, json::object(), 400},
        {"getLobbyData", Who::Attacker, {{"matchID", "$victim"}, {"useCode", 0}, {"reserveSlot", 1}}, 403},
        {"getLobbyData", Who::Banned, {{"matchID", "$victim"}, {"useCode", 0}, {"reserveSlot", 1}}, 403},
        {"getLobbyData", Who::Attacker, {{"matchID", "ZZZZ"}, {"useCode", 1}, {"reserveSlot", 1}}, 404},
        {"setLobbyData", Who::Attacker, {{"matchID", "$victim"}, {"matchData", {{"numPlayers", 4}}}}, 403},
        {"setLobbyData",
         Who::Moderator,
         {{"matchID", "$victim"}, {"matchData", {{"kickedPlayers", json::array()}}}},
         403},
        {"setLobbyData", Who::Attacker, {{"matchID", "$victim"}, {"matchData", "all"}}, 400},
        {"setLobbyHeartbeat", Who::Attacker, json::object(), 404},
        {"freezeLobby", Who::Attacker, {{"lobbyCode", "$lobbyCode"}}, 409},
        {"freezeLobby", Who::Attacker, {{"lobbyCode", "AB'--"}}, 400},
        {"unfreezeLobby", Who::Stranger, json::object(), 403},
        {"getFrozenLobby", Who::Stranger, json::object(), 403},
        {"createMatch_JS", Who::Banned, json::object(), 403, claims},
        {"createMatch", Who::Banned, json::object(), 403, claims},
        {"getLobbyList", Who::Forger, {{"version", "hostile"}}, 403, claims},
        {"getLobbyData", Who::Attacker, {{"matchID", "$victim"}, {"useCode", 0}, {"reserveSlot", 1}}, 403, claims},
        {"setLobbyData", Who::Attacker, {{"matchID", "$victim"}, {"matchData", {{"numPlayers", 4}}}}, 403, claims},
        {"setLobbyHeartbeat", Who::Attacker, {{"matchID", "$victim"}}, 404, claims},
        {"setLobbyHeartbeat", Who::Moderator, {{"matchID", "$victim"}}, 404},
        {"freezeLobby", Who::Attacker, {{"lobbyCode", "$lobbyCode"}}, 409, claims},
        {"freezeLobby", Who::Moderator, {{"lobbyCode", "$lobbyCode"}}, 409},
        {"unfreezeLobby", Who::Forger, json::object(), 403, claims},
        {"getFrozenLobby", Who::Forger, json::object(), 403, claims},

        {"SubmitUserReport", Who::Attacker, {{"reportedID", "$victim"}, {"reportReason", 99}}, 400},
        {"SubmitUserReport", Who::Attacker, {{"reportedID", "nobody"}, {"reportReason", 1}}, 404},
        {"adminGetUserReports", Who::Attacker, json::object(), 403},
        {"adminGetUserReports", Who::Moderator, {{"resultsPerPage", 0}}, 400},
        {"adminGetUserReportDetails", Who::Attacker, {{"recordID", "$report"}}, 403},
        {"adminSetUserReportAcknowledged", Who::Attacker, {{"recordID", "$report"}, {"acknowledged", 1}}, 403},
        {"adminSetUserReportAcknowledged", Who::Moderator, {{"recordID", "nothing"}, {"acknowledged", 1}}, 404},
        {"GetBanInfo", Who::Attacker, {{"playerID", "$victim"}}, 403},
        {"GetBanInfoFromExternalId", Who::Attacker, {{"playerPlatformId", json::object()}}, 400},
        {"BanUser", Who::Attacker, {{"playerID", "$victim"}, {"durationSeconds", 3600}, {"permanent", 1}}, 403},
        {"BanUser", Who::Moderator, {{"playerID", "$victim"}, {"durationSeconds", -5}, {"permanent", 0}}, 400},
        {"BanUser", Who::Moderator, {{"playerID", "nobody"}, {"durationSeconds", 60}, {"permanent", 0}}, 404},
        {"UnbanUser", Who::Attacker, {{"playerID", "$banned"}}, 403},
        {"UnbanUser", Who::Banned, {{"playerID", "$banned"}}, 403},
        {"UnbanUser", Who::Fallen, {{"playerID", "$fallen"}}, 403},
        {"BanUser", Who::Fallen, {{"playerID", "$moderator"}, {"durationSeconds", 0}, {"permanent", 1}}, 403},
        {"adminGetUserReportDetails", Who::Fallen, {{"recordID", "$report"}}, 403},
        {"adminDeleteLevel", Who::Fallen, {{"code", "$code"}}, 403},
        {"SetNextLoginPermission", Who::Attacker, {{"overridePermissionLevel", 0}}, 403},
        {"SetNextLoginPermission", Who::Moderator, {{"overridePermissionLevel", 99}}, 403},
        {"adminGetBatchList", Who::Attacker, json::object(), 403},
        {"adminGetBatchContents", Who::Attacker, {{"batchID", "$batch"}}, 403},
        {"adminGetBatchContents", Who::Moderator, {{"batchID", "nothing"}}, 404},
        {"adminSubmitLevelBatch",
         Who::Attacker,
         {{"name", "n"}, {"codeList", {"$code"}}, {"publishAfter", 0}, {"batchID", "NULL"}},
         403},
        {"adminSubmitLevelBatch",
         Who::Moderator,
         {{"name", "n"}, {"codeList", {"??"}}, {"publishAfter", 0}, {"batchID", "NULL"}},
         400},
        {"adminAddLevelsToBatch", Who::Attacker, {{"batchID", "$batch"}, {"codeList", {"$ownCode"}}}, 403},
        {"adminAddLevelsToBatch",
         Who::Moderator,
         {{"batchID", "$batch"}, {"codeList", std::vector<std::string>(201, "AAAA0000")}},
         400},
        {"adminDeleteFeaturedLevelBatch", Who::Attacker, {{"batchID", "$batch"}}, 403},
        {"AccountDetailsRequest", Who::Stranger, json::object(), 403},
        {"SubmitUserReport", Who::Forger, {{"reportedID", "$victim"}, {"reportReason", 1}}, 403, claims},
        {"adminGetUserReports", Who::Attacker, json::object(), 403, claims},
        {"adminGetUserReportDetails", Who::Attacker, {{"recordID", "$report"}}, 403, claims},
        {"adminSetUserReportAcknowledged", Who::Attacker, {{"recordID", "$report"}, {"acknowledged", 1}}, 403, claims},
        {"GetBanInfo", Who::Attacker, {{"playerID", "$banned"}}, 403, claims},
        {"GetBanInfoFromExternalId", Who::Forger, {{"playerPlatformId", "banned"}}, 403, claims},
        {"BanUser", Who::Attacker, {{"playerID", "$victim"}, {"durationSeconds", 60}, {"permanent", 0}}, 403, claims},
        {"UnbanUser", Who::Banned, {{"playerID", "$banned"}}, 403, claims},
        {"SetNextLoginPermission", Who::Attacker, {{"overridePermissionLevel", 0}}, 403, claims},
        {"adminGetBatchList", Who::Attacker, json::object(), 403, claims},
        {"adminGetBatchContents", Who::Attacker, {{"batchID", "$batch"}}, 403, claims},
        {"adminSubmitLevelBatch",
         Who::Attacker,
         {{"name", "n"}, {"codeList", {"$code"}}, {"publishAfter", 0}, {"batchID", "$batch"}},
         403,
         claims},
        {"adminAddLevelsToBatch", Who::Attacker, {{"batchID", "$batch"}, {"codeList", {"$ownCode"}}}, 403, claims},
        {"adminDeleteFeaturedLevelBatch", Who::Attacker, {{"batchID", "$batch"}}, 403, claims},
        {"AccountDetailsRequest", Who::Forger, json::object(), 403, claims},
    };
}

/// Replaces each "$name" in a path by what the setting up made under that name.
std::string FillPath(const std::string& path, const std::map<std::string, std::string>& made) {
    // Unlike Fill, this finds a name anywhere in the text. The name runs as far as the letters go,
    // so "$victimUpload%00.png" looks up "victimUpload" and keeps "%00.png" behind it. Names used
    // in paths must therefore be of letters only, without digits or underscores.
    std::string filled;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '$') {
            filled += path[i];
            continue;
        }
        // The cast to unsigned char is needed because isalpha is undefined for negative values,
        // which a plain char may hold.
        size_t end = i + 1;
        while (end < path.size() && std::isalpha(static_cast<unsigned char>(path[end]))) ++end;
        // An unknown name makes at() throw, so a misspelt row stops the test. Sent as it stood,
        // "$name" would most likely be refused too, and the case would pass without testing
        // anything.
        filled += made.at(path.substr(i + 1, end - i - 1));
        // The loop's own step moves on to end. In "/files/thumbnails/$victimUpload" the sign is at
        // 18 and the name has 12 letters, so end is 31 and i becomes 30. Setting i to end would
        // swallow the character after a name.
        i = end - 1;
    }
    return filled;
}

/// A path as the server's log shows it: without its query and with its escapes read, and an upload address hidden.
std::string AsLogged(const std::string& path) {
    // Without a '?' find gives npos, and substr then takes the whole path. The query has to go
    // because the file cases carry theirs in it: each of them is looked for in the log as "Refused
    // POST /v1/files".
    const std::string bare = path.substr(0, path.find('?'));
    constexpr std::string_view upload = "/v1/upload/";
    // Whatever follows the prefix is dropped, since the address itself is what lets someone
    // upload. The dots are literal text that the log line must contain, so this and the server's
    // wording have to change together.
    if (bare.starts_with(upload)) return std::string(upload) + "...";
    std::string logged;
    for (size_t i = 0; i < bare.size(); ++i) {
        // An escape needs two more characters after the sign; a '%' nearer to the end is kept as
        // it is. "/files/uploadedLevels/%2e%2e/%2E%2E/server.log" comes out as
        // "/files/uploadedLevels/../../server.log", for base 16 reads both cases of the letters.
        // Two characters that are no hex digits, such as "%zz", would make stoi throw.
        if (bare[i] == '%' && i + 2 < bare.size()) {
            const char c = static_cast<char>(std::stoi(bare.substr(i + 1, 2), nullptr, 16));
            // Control characters are expected in the log as '?', so "%00.png" becomes "?.png". The
            // comparison is made on an unsigned value because a byte from 0x80 up can be negative
            // as a char, and would then count as a control character too.
            logged += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            logged += bare[i];
        }
    }
    return logged;
}

/// Replaces each text of the form "$name" by what the setting up made under that name.
json Fill(const json& value, const std::map<std::string, std::string>& made) {
    // Here the whole text must be the name: "$code" is replaced, while a '$' further inside a text
    // is left alone. An unknown name throws, as in FillPath.
    if (value.is_string() && value.get<std::string>().starts_with('$'))
        return made.at(value.get<std::string>().substr(1));
    // Numbers, booleans, null and ordinary texts go through untouched, which the rows with a null
    // code or a numeric one depend on.
    if (!value.is_structured()) return value;
    json filled = value;
    // items() walks arrays as well as objects, so a name is found at any depth: {"codeList":
    // {"list": ["$goneCode"]}} is reached through two further calls. Only values are filled, never
    // the keys of an object. The work is done on a copy, so the row keeps its "$" names for the
    // failure message.
    for (auto& [key, item] : filled.items()) item = Fill(item, made);
    return filled;
}

/// The operator's picture for the title's news, in a folder beside the server's.
constexpr const char* NewsPicture = "spring.png";

// Googletest builds a new object of this class for each test, so each one gets its own setting up.
// The constructor gives every sender a state and stores ids and codes in made; Judge and
// JudgeEvent then send requests against that. A test may therefore change the data, as the expiry
// of the tickets or the unban does, without disturbing another.
class HostileRequests : public BackendTest {
protected:
    // The order below is part of the setting up. Users come first, then the things that they own,
    // then the lobby and the reports that refer to those, and the bans near the end. A new step
    // that acts for banned or fallen has to go before the bans.
    HostileRequests()
        : backend(GetParam(), {"--lobby-expiry", "100000", "--announcement-picture", NewsPath(news).string()}) {
        victim = backend.SignIn("victim", "Victim");
        attacker = backend.SignIn("attacker", "Attacker");
        banned = backend.SignIn("banned", "Banned");
        fallen = backend.MakeModerator(backend.SignIn("fallen", "Fallen"), "fallen", "Fallen");
        moderator = backend.MakeModerator(backend.SignIn("moderator", "Moderator"), "moderator", "Moderator");
        // Nobody signed in for this session; it only has to be a text that the server never gave
        // out. The id is left empty on purpose, see JudgeEvent.
        stranger.session = std::string(32, 'f');
        idle = backend.SignIn("idle", "Idle");

        // The keys are the names that follow "$" in the tables. Both fillers look them up with
        // at(), so a name used in a row must be stored here or in the test before the row is
        // filled.
        made["victim"] = victim.id;
        made["attacker"] = attacker.id;
        made["banned"] = banned.id;
        made["fallen"] = fallen.id;
        made["moderator"] = moderator.id;
        made["code"] = backend.ShareLevel(victim, "Victim's level", "the victim's level");
        made["ownCode"] = backend.ShareLevel(attacker, "Attacker's level", "the attacker's level");
        // The folder, the name "spare" and these bytes are used again by
        // AFileStoredUnderAnothersNameIsTheSendersOwn and by the file cases of the other routes.
        // Change them in all places at once, or those cases ask for a file that the victim does
        // not have.
        made["victimUpload"] = backend.Upload(victim, "uploadedLevels", "spare", "a spare level of the victim's");
        // Hashed from the same bytes as the upload above. The snapshot rows send a matching pair,
        // so a wrong hash cannot be the reason for the refusal and the owner of the upload is left
        // as the one that counts.
        made["victimHash"] = FileHash("a spare level of the victim's");
        // This picture and the next belong to those who send them. A row that offers one for the
        // victim's level can then not be refused over the picture, only over the level.
        made["attackerThumbnail"] = backend.Upload(attacker, "thumbnails", "thumbnail.png", "not really a picture");
        made["moderatorThumbnail"] = backend.Upload(moderator, "thumbnails", "mine.png", "the moderator's picture");
        made["goneCode"] = backend.ShareLevel(victim, "Victim's old level", "a level that the victim took back");
        // The owner may set this status on a level of their own. The table holds the other side:
        // the same value for someone else's level is refused, and so is status 1 for one's own.
        // After this call the rows expect ordinary users to get 404 for the level.
        backend.Ok(victim, "adminSetLevelApprovalStatus", {{"code", made["goneCode"]}, {"approvalStatus", 6}});
        // A session's hash is all that the database holds of it: one that leaked from there opens no session.
        const std::string hashes = backend.Query(
            {fmt::format("SELECT token_hash FROM sessions WHERE user_id = '{}' ORDER BY token_hash", moderator.id)});
        // The query may give several rows, one to a line, and the first is taken; the ORDER BY
        // makes that choice repeatable. Without a line break the whole text is used, and a result
        // of the wrong length is caught by the check for 64 characters in
        // EachIsRefusedLoggedAndChangesNothing.
        forger.session = hashes.substr(0, hashes.find('\n'));
        // A level without a picture may be given one by any host that plays it, but one that has a picture keeps it.
        backend.Ok(victim, "updateLevelDoc",
                   {{"uploadType", "thumbnail"},
                    {"code", made["code"]},
                    {"thumbnailId", backend.Upload(victim, "thumbnails", "own.png", "the victim's own picture")}});

        // The lobby goes by its host's id from here on: the rows reach it with "$victim" as
        // matchID.
        backend.Ok(victim, "createMatch_JS");
        // The ordinary user is put on the kicked list, which is the state behind the 403 that
        // getLobbyData expects for that sender. The version "hostile" is the one that the
        // getLobbyList rows ask for.
        backend.Ok(
            victim, "setLobbyData",
            {{"matchID", victim.id},
             {"matchData",
              {{"version", "hostile"}, {"numPlayers", 1}, {"joinable", true}, {"kickedPlayers", {attacker.id}}}}});
        // The code is read back from the server. If it were absent, value() would give an empty
        // text, which the second test checks for before it uses any row.
        made["lobbyCode"] = backend.Ok(victim, "getLobbyData", {{"matchID", victim.id}, {"useCode", 0}})["match"].value(
            "lobbyCode", "");
        // The lobby is frozen once here, so that the freezeLobby rows meet one in that state; they
        // expect 409 from the ordinary user and the moderator alike.
        backend.Ok(victim, "freezeLobby", {{"lobbyCode", made["lobbyCode"]}});
        // The vote, the report and the time below give the database records that belong to
        // someone. Judge compares dumps, and a request that wrongly altered or removed such a
        // record can only show if there was one to begin with.
        backend.Ok(victim, "CastLevelVote", {{"levelCode", made["code"]}, {"vote", 1}});
        backend.Ok(victim, "submitLevelReport", {{"code", made["ownCode"]}, {"reason", 5}, {"comment", "theirs"}});
        backend.Ok(victim, "submitChallengeTime",
                   {{"code", made["code"]}, {"playerIds", {victim.id}}, {"time", "30.5"}, {"allCoins", 0}});
        backend.Ok(victim, "SubmitUserReport", {{"reportedID", attacker.id}, {"reportReason", 1}});
        // The single report filed above is the only one by now, so the first entry is the right
        // one. Filing another before this line would make the choice depend on the order of the
        // list.
        made["report"] = backend.Ok(moderator, "adminGetUserReports")["returnedEntries"][0].value("recordID", "");
        // With "NULL" as batchID no existing batch is named, and the id of the one made is read
        // from SetBatchID in the answer. The batch rows need it to be real, so that their refusal
        // is about the sender.
        made["batch"] =
            backend
                .Ok(moderator, "adminSubmitLevelBatch",
                    {{"name", "Spring"}, {"codeList", {made["code"]}}, {"publishAfter", 0}, {"batchID", "NULL"}})
                .value("SetBatchID", "");
        // The timed ban has to outlast the test, hence an hour. The ban on fallen has a length of
        // 0 and holds through its permanent flag alone; the same length without the flag bans no
        // one, as a later test shows.
        backend.Ok(moderator, "BanUser", {{"playerID", banned.id}, {"durationSeconds", 3600}, {"permanent", 0}});
        backend.Ok(moderator, "BanUser", {{"playerID", fallen.id}, {"durationSeconds", 0}, {"permanent", 1}});
        // Last, so that nothing of the setting up uses the session again.
        backend.Query({fmt::format("UPDATE sessions SET last_seen = 0 WHERE user_id = '{}'", idle.id)});
    }

    /// Written before the server starts, as its operator would.
    static std::filesystem::path NewsPath(const TemporaryFolder& folder) {
        // This runs while the arguments for backend are being built, when backend does not exist
        // yet. It is static and is handed the folder, so that it cannot touch a member too early.
        Files::Write(folder.Path() / NewsPicture, std::string_view("the operator's picture"));
        return folder.Path() / NewsPicture;
    }

    /// Every file that the server keeps, with its size.
    std::string StoredFiles() const {
        // A directory is walked in no particular order. The set sorts the lines, so two calls over
        // the same files give the same text and Judge can compare them as plain strings.
        std::set<std::string> listed;
        for (const auto& item : std::filesystem::recursive_directory_iterator(backend.DataFolder() / "files")) {
            // Folders are listed with size 0, so one that appears is noticed too. file_size is
            // asked of regular files only, because for a folder it may throw.
            listed.insert(fmt::format("{} {}", item.path().string(), item.is_regular_file() ? item.file_size() : 0));
        }
        std::string text;
        for (const std::string& line : listed) text += line + "\n";
        return text;
    }

    // There is no default branch, so a compiler that checks switches can point out a new Who that
    // is not handled. Stranger leaves the switch and is returned below, which also gives the
    // function a result for every path. The reference is to a member and lasts as long as the
    // fixture.
    const BackendUser& Sender(Who who) const {
        switch (who) {
            case Who::Attacker: return attacker;
            case Who::Moderator: return moderator;
            case Who::Banned: return banned;
            case Who::Fallen: return fallen;
            case Who::Forger: return forger;
            case Who::Idle: return idle;
            case Who::Stranger: break;
        }
        return stranger;
    }

    /// A POST with this body, or a GET when there is none.
    BackendAnswer Send(const std::string& path, const std::optional<std::string>& body, const BackendUser& sender,
                       const std::string& type) {
        // An empty body is still a POST; it is the missing optional that makes a GET.
        if (body) return backend.Post(path, *body, sender.session, type);
        httplib::Headers headers;
        // Without a session the header is left out altogether, and not sent with nothing after
        // "Bearer".
        if (!sender.session.empty()) headers.emplace("Authorization", "Bearer " + sender.session);
        httplib::Result result = backend.Client().Get(path.c_str(), headers);
        // No answer at all is not a refusal. Throwing keeps a server that has stopped from being
        // judged like one that said no.
        if (!result) throw std::runtime_error("No answer to " + path);
        // With exceptions turned off, a body that is not JSON gives a discarded value. It is then
        // kept as a JSON text, so a plain error page or a file's bytes can still be printed in a
        // failure message.
        const json answer = json::parse(result->body, nullptr, false);
        return {result->status, answer.is_discarded() ? json(result->body) : answer};
    }

    /// Sends the request, then says what is wrong with how the server took it; empty if it was refused as it should
    /// be, logged and with nothing changed, neither in the database nor among the files.
    std::string Judge(const std::string& what, const std::string& path, const std::optional<std::string>& body,
                      const BackendUser& sender, int status, const std::string& logged,
                      const std::string& type = "application/json") {
        // Both snapshots and the length of the log have to be taken before the request goes out.
        // Every case thus starts from the state that the one before it left, and a change is
        // blamed on the request that made it.
        const std::string before = backend.Dump(), filesBefore = StoredFiles();
        const size_t logStart = backend.ServerLog().size();
        const BackendAnswer answer = Send(path, body, sender, type);
        // Faults are gathered and not returned at the first, so one message can say that a request
        // had the wrong status and also changed the data.
        std::string faults;
        if (answer.status != status) faults += fmt::format(" answered {} ({})", answer.status, answer.body.dump());
        if (backend.Dump() != before) faults += " changed the database";
        if (StoredFiles() != filesBefore) faults += " changed the files";
        // Only what was logged since the request counts. Earlier refusals of the same route are
        // still in the log and would otherwise satisfy the search.
        const std::string log = backend.ServerLog().substr(logStart);
        const std::string refused = fmt::format("Refused {} {}", body ? "POST" : "GET", AsLogged(path));
        // Two texts must be found. The first gives method and path, but that is "POST /v1/script"
        // for every event, so the second, given by the caller, has to tell the case apart by its
        // user and key or by the reason.
        if (log.find(refused) == std::string::npos || log.find(logged) == std::string::npos) {
            faults += " was not logged as refused: " + log;
        }
        return faults.empty() ? "" : what + faults;
    }

    // Builds the body {"scriptName": "events/BanUser", "scriptData": {...}} from a row and hands
    // it to Judge with the log text that fits its sender. Returns what Judge returns, empty when
    // all is well.
    std::string JudgeEvent(const Case& c) {
        json request = Fill(c.attributes, made);
        const std::string key = std::string("events/") + c.key;
        json body = {{"scriptName", key}};
        // The claims go beside the request as well as into it.
        if (c.claimsModeration) {
            request.update(ModeratorClaims());
            body.update(ModeratorClaims());
        }
        // Must come after the claims are merged into the body, for they carry a scriptData of
        // their own that would replace this one. In this order the outer body keeps its other
        // claims and still holds the real request, which has the claims inside it as well.
        body["scriptData"] = request;
        const BackendUser& sender = Sender(c.who);
        // A signed-in sender must be named in the log together with the event, as in "by user <id>
        // events/BanUser". "Refused" adds nothing to what Judge looks for already and serves the
        // senders without an id.
        const std::string logged = sender.id.empty() ? "Refused" : "by user " + sender.id + " " + key;
        // The message prints the row as it was written, with its "$" names, so that it can be
        // found in the table.
        return Judge(
            fmt::format("{}{} {}", c.key, c.claimsModeration ? " claiming moderation" : "", c.attributes.dump()),
            "/v1/script", body.dump(), sender, c.status, logged);
    }

    // Has to be declared before backend. Members are built in this order and destroyed in the
    // reverse one, so the picture is there before the server starts and until the server is gone.
    TemporaryFolder news;
    BackendProcess backend;
    BackendUser victim, attacker, banned, fallen, moderator, stranger, forger, idle;
    // From a name without its "$" to what the server gave for it. Tests may add to it, as the one
    // for the other routes does with "oldTicket".
    std::map<std::string, std::string> made;
};

// Compares the table with the server's own list in both directions, so neither can gain or lose a
// kind unnoticed. It sends none of the rows; the next test does.
TEST_P(HostileRequests, EveryEventKindHasACaseAndOneThatClaimsModeration) {
    std::set<std::string> covered, claimed;
    for (const Case& c : Cases()) {
        covered.insert(c.key);
        // A claim sent by Moderator proves nothing, since that sender has the rights anyway. Such
        // a row counts for covered but not for claimed.
        if (c.claimsModeration && c.who != Who::Moderator) claimed.insert(c.key);
    }
    const std::vector<std::string> keys = backend.EventKeys();
    // Guards the loop below, which would pass with next to nothing checked if the list came back
    // empty or cut short.
    EXPECT_GT(keys.size(), 40u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(covered.contains(key)) << key << " has no hostile case";
        EXPECT_TRUE(claimed.contains(key)) << key << " has no case of someone who claims to be a moderator";
    }
    // The other direction catches a misspelt key. An unknown script is itself answered with 404,
    // so a row that expects 404 could pass under a wrong name without its event ever being asked
    // for.
    for (const std::string& key : covered) EXPECT_THAT(keys, testing::Contains(key)) << "a case for no kind";
}

TEST_P(HostileRequests, EachIsRefusedLoggedAndChangesNothing) {
    // Several of these were read with an empty text as the default. A row filled with an empty
    // code would be refused for its form, so the test stops here before such refusals can look
    // like passes.
    for (const char* name : {"code", "ownCode", "goneCode", "lobbyCode", "report", "batch", "victimUpload"}) {
        ASSERT_FALSE(made[name].empty()) << name;
    }
    // Shows that forger really carries a full stored hash. An empty or shortened text would be
    // refused as well, without saying anything about hashes.
    ASSERT_EQ(forger.session.size(), 64u) << forger.session;
    for (const Case& c : Cases()) {
        // Faults are reported with EXPECT, so one bad row does not hide those after it.
        const std::string fault = JudgeEvent(c);
        EXPECT_TRUE(fault.empty()) << fault;
    }
}

TEST_P(HostileRequests, ABanTakesAModeratorsRightsFromWhatItHadOpenAndTheUnbanGivesThemBack) {
    // The session was opened before the ban and is still the one in use. The same call gives 200
    // after the unban below, which shows that the ban alone caused this refusal.
    EXPECT_EQ(backend.Event(fallen, "adminGetBatchList").status, 403);
    // An upload address speaks for its user as the user stands now: this one may not picture a level that is gone.
    const json upload =
        backend
            .Post("/v1/script",
                  json{{"scriptName", "GetUploadUrlRequest"},
                       {"scriptData", {{"uploadData", {{"uploadType", "thumbnail"}, {"code", made["goneCode"]}}}}}}
                      .dump(),
                  fallen.session)
            .body["data"]["response"];
    // The answer holds a full address, while the client already knows its host, so only the part
    // from "/v1/upload/" on is posted. The check comes first because substr throws when find has
    // found nothing.
    const std::string address = upload.value("url", "");
    ASSERT_NE(address.find("/v1/upload/"), std::string::npos) << upload;
    // No session goes with this upload; the address alone tells the server whose it is. The 404 is
    // the one that ordinary users get for a level that is gone, so the banned moderator no longer
    // sees it here either.
    httplib::Result answer = backend.Client().Post(
        address.substr(address.find("/v1/upload/")),
        httplib::MultipartFormDataItems{{"file", "a picture for a level that is gone", "gone.png", "image/png"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404) << answer->body;

    backend.Ok(moderator, "UnbanUser", {{"playerID", fallen.id}});
    EXPECT_EQ(backend.Event(fallen, "adminGetBatchList").status, 200);
    // A ban that ends as it begins bans no one.
    backend.Ok(moderator, "BanUser", {{"playerID", fallen.id}, {"durationSeconds", 0}, {"permanent", 0}});
    EXPECT_EQ(backend.Event(fallen, "adminGetBatchList").status, 200);
}

TEST_P(HostileRequests, NoKindRunsForAMadeUpSession) {
    // Three ways of having no session: one that never was, a moderator's in its stored form, and a
    // real one that has lapsed. The request is empty, so a kind that looked at its fields before
    // the session would answer something other than the 403 and "Sign in first" expected for every
    // key.
    for (const BackendUser* sender : {&stranger, &forger, &idle}) {
        for (const std::string& key : backend.EventKeys()) {
            const std::string body = json{{"scriptName", "events/" + key}, {"scriptData", json::object()}}.dump();
            const std::string fault = Judge(key, "/v1/script", body, *sender, 403, "Sign in first");
            EXPECT_TRUE(fault.empty()) << fault;
        }
    }
}

/// An upload address that the attacker asked for, as the server answered it.
std::string UploadTicket(BackendProcess& backend, const BackendUser& user) {
    const json upload = backend
                            .Post("/v1/script",
                                  json{{"scriptName", "GetUploadUrlRequest"},
                                       {"scriptData", {{"uploadData", {{"uploadType", "thumbnail"}}}}}}
                                      .dump(),
                                  user.session)
                            .body["data"]["response"];
    const std::string address = upload.value("url", "");
    // EXPECT is used because ASSERT needs a function that returns nothing. The code therefore goes
    // on after a failure, and the next line has to cope with an address that was not found.
    EXPECT_NE(address.find("/v1/upload/"), std::string::npos) << upload;
    // "/v1/upload/" has 11 characters, so this is the part after it. If it is absent, npos + 11
    // wraps round to 10, and min keeps the start within the text: an empty address gives start 0
    // and an empty ticket, where substr past the end would throw.
    return address.substr(std::min(address.size(), address.find("/v1/upload/") + 11));
}

/// A form that holds one file, as the game posts it to an upload address.
constexpr const char* FormType = "multipart/form-data; boundary=hostile";
// The lines between the parts must be "--" and the boundary named in FormType, with "--" once more
// after the last, and every line ends in \r\n. Changing the boundary in one of the two leaves the
// server without a file to read, and the upload cases would test something else.
constexpr const char* Form =
    "--hostile\r\nContent-Disposition: form-data; name=\"file\"; filename=\"x.png\"\r\nContent-Type: "
    "image/png\r\n\r\nnot really a picture\r\n--hostile--\r\n";

// The server registers its routes one by one in code, so this list is kept by hand: every route but the health check
// and the news's answer, which take nothing from the request, has a case here or in the tables above.
TEST_P(HostileRequests, OtherRoutesTakeNothingOfAnothersAndNothingOutOfRange) {
    // One request to a route other than the script events, or to /v1/script with a name or body
    // that the table above cannot express. Path and body are filled just before sending, so a case
    // can use what this test itself has made.
    struct Route {
        const char* what;
        std::string path;  ///< "$name" stands for what the setting up made, as in a body.
        json body;         ///< Null for a GET; a text goes as it stands.
        Who who;
        int status;
        // The reason that the log must give. With this default only the method and path are
        // checked, as Judge looks for "Refused" with them in any case.
        const char* logged = "Refused";
        const char* type = "application/json";
    };
    // Takes the body by value, so the claims go into a copy. In the other form of event the fields
    // lie beside eventKey and not in a scriptData, so the claims are put on that same level.
    const auto claiming = [](json body) {
        body.update(ModeratorClaims());
        return body;
    };
    made["oldTicket"] = UploadTicket(backend, attacker);
    // Expires the tickets that exist at this moment, so the old one must be asked for before it.
    // The ticket asked for at the end of the test comes later and is still good.
    backend.Query({"UPDATE upload_tickets SET expires = 0"});
    // A file stored under the names of this query, and one fetched from this path.
    const auto store = [](const char* what, const std::string& query, Who who, int status, const char* logged) {
        // The body is a text and not an object, so it is sent byte for byte under the given type.
        // What varies between these cases is the query and the sender.
        return Route{what, "/v1/files?" + query, "bytes of nobody's", who, status, logged, "application/octet-stream"};
    };
    const auto fetch = [](const char* what, const std::string& path, const char* logged) {
        // The null body is what makes this a GET. It is sent with a valid session and expects 404
        // throughout, so the reason in the log is what tells one refusal from another.
        return Route{what, path, nullptr, Who::Attacker, 404, logged};
    };
    // Expected where the path should fit no route at all, which is a stricter demand than "There
    // is no such file": that one means that a route took the path and then looked for something.
    constexpr const char* noRoute = "No such route";
    // The link case asks for "uploadedLevels" and "spare", under which the victim does have a
    // file, and still expects 404 for another user. Likewise "$victimUpload" is a real id, so the
    // fetches that carry it are refused for the folder or the shape of the path and not because
    // the file is missing.
    const std::vector<Route> routes = {
        store("a file on a made-up session", "cloudPath=uploadedLevels&cloudFilename=spare", Who::Stranger, 403,
              "Sign in first"),
        store("a file on a session as the database keeps it", "cloudPath=uploadedLevels&cloudFilename=spare",
              Who::Forger, 403, "Sign in first"),
        store("a file on a session that has lapsed", "cloudPath=thumbnails&cloudFilename=idle.png", Who::Idle, 403,
              "Sign in first"),
        store("a file in a folder of no files", "cloudPath=sessions&cloudFilename=x", Who::Attacker, 400,
              "Files go to"),
        store("a file in the folder above the files", "cloudPath=..&cloudFilename=backend.sqlite", Who::Attacker, 400,
              "Files go to"),
        store("a file in a folder that climbs out of another",
              "cloudPath=uploadedLevels%2F..%2F..&cloudFilename=server.log", Who::Moderator, 400, "Files go to"),
        store("a file without a name", "cloudPath=uploadedLevels&cloudFilename=", Who::Attacker, 400,
              "The file name is empty or too long"),
        store("a file with a name too long", "cloudPath=uploadedLevels&cloudFilename=" + std::string(201, 'n'),
              Who::Attacker, 400, "The file name is empty or too long"),
        fetch("the victim's file from the other folder", "/files/thumbnails/$victimUpload", "There is no such file"),
        fetch("a file that nobody stored", "/files/uploadedLevels/" + std::string(32, '0'), "There is no such file"),
        fetch("a file from a folder of no files", "/files/sessions/$victimUpload", noRoute),
        fetch("the database beside the files", "/files/uploadedLevels/../../backend.sqlite", noRoute),
        fetch("the log beside the files, escaped", "/files/uploadedLevels/%2e%2e/%2E%2E/server.log", noRoute),
        fetch("the victim's file through the other folder", "/files/thumbnails/..%2fuploadedLevels%2f$victimUpload",
              noRoute),
        fetch("the victim's file as a folder", "/files/uploadedLevels/$victimUpload/..", noRoute),
        fetch("the victim's file from the top of the files", "/files//$victimUpload", noRoute),
        fetch("the victim's file with more after a nul", "/files/uploadedLevels/$victimUpload%00.png", noRoute),
        fetch("a picture of the news that the operator did not name", "/announcement/backend.sqlite",
              "There is no such picture"),
        fetch("the news climbing out of its folder", "/announcement/..", "There is no such picture"),
        fetch("the news climbing out of its folder, escaped", "/announcement/%2e%2e%2f" + std::string(NewsPicture),
              noRoute),
        {"an upload to a made-up address", "/v1/upload/" + std::string(64, 'a'), Form, Who::Attacker, 404,
         "not known or has expired", FormType},
        {"an upload to an address that has expired", "/v1/upload/$oldTicket", Form, Who::Attacker, 404,
         "not known or has expired", FormType},
        {"a link on a made-up session",
         "/v1/files/link",
         {{"cloudPath", "uploadedLevels"}, {"cloudFilename", "spare"}},
         Who::Stranger,
         403,
         "Sign in first"},
        {"a link to the victim's file",
         "/v1/files/link",
         {{"cloudPath", "uploadedLevels"}, {"cloudFilename", "spare"}},
         Who::Attacker,
         404},
        {"an upload address without its data",
         "/v1/script",
         {{"scriptName", "GetUploadUrlRequest"}},
         Who::Attacker,
         400},
        {"an unknown script", "/v1/script", {{"scriptName", "events/dropEverything"}}, Who::Moderator, 404},
        {"a moderator's event in the other form",
         "/v1/event",
         {{"@class", ".LogEventRequest"},
          {"eventKey", "BanUser"},
          {"playerID", "$victim"},
          {"durationSeconds", 60},
          {"permanent", 1}},
         Who::Attacker,
         403},
        {"a moderator's event in the other form, claiming moderation", "/v1/event",
         claiming({{"@class", ".LogEventRequest"}, {"eventKey", "adminDeleteLevel"}, {"code", "$code"}}), Who::Attacker,
         403},
        {"an unknown kind", "/v1/event", {{"@class", ".DropRequest"}}, Who::Attacker, 400},
        {"an account's details in the other form on a made-up session",
         "/v1/event",
         {{"@class", ".AccountDetailsRequest"}},
         Who::Stranger,
         403,
         "Sign in first"},
        {"a sign-in in the other form to an account that nobody made",
         "/v1/event",
         {{"@class", ".AuthenticationRequest"}, {"userName", "victim"}, {"password", "guess"}},
         Who::Stranger,
         403,
         "There is no such user"},
        {"a sign-in of a kind that the server has none of",
         "/v1/authenticate",
         {{"authenticationType", "Root"}, {"externalId", "victim"}},
         Who::Stranger,
         400,
         "Unknown"},
        {"a sign-in of the victim's with a guessed secret",
         "/v1/authenticate",
         {{"authenticationType", "Google"}, {"externalId", "victim"}, {"authenticationToken", "guess"}},
         Who::Stranger,
         403},
    };
    // Shows that a real ticket was expired and not an empty text. It also has the length of the
    // made-up address of 64 letters, so that one is refused as unknown and not for its size.
    ASSERT_EQ(made["oldTicket"].size(), 64u);
    for (const Route& route : routes) {
        // A null body becomes a GET, a text is sent raw, and the rest is filled and written out as
        // JSON. A text must not go through dump(), which would put quotes round the form and
        // escape its line breaks.
        const std::optional<std::string> body = route.body.is_null()     ? std::nullopt
                                                : route.body.is_string() ? std::optional(route.body.get<std::string>())
                                                                         : std::optional(Fill(route.body, made).dump());
        // Judge gets the path already filled, and shortens it for the log by itself. A ticket
        // filled in here is thus expected as "/v1/upload/...".
        const std::string fault = Judge(route.what, FillPath(route.path, made), body, Sender(route.who), route.status,
                                        route.logged, route.type);
        EXPECT_TRUE(fault.empty()) << fault;
    }
    // The operator's picture is what the news route gives, so that the cases above were refused for their names.
    int status = 0;
    EXPECT_EQ(
        backend.Get(fmt::format("http://{}:{}/announcement/{}", backend.Host(), backend.Port(), NewsPicture), &status),
        "the operator's picture");
    EXPECT_EQ(status, 200);
    // A refused upload leaves its address good for a later one, so the log must not hold it.
    const std::string ticket = UploadTicket(backend, attacker);
    // Measured after the ticket was given out, so that only the upload itself is searched.
    const size_t logStart = backend.ServerLog().size();
    // The ticket is good, but an empty body holds no file, hence 400 and not the 404 of an address
    // that is unknown or expired.
    EXPECT_EQ(backend.Post("/v1/upload/" + ticket, "", attacker.session).status, 400);
    const std::string log = backend.ServerLog().substr(logStart);
    // The refusal must be there before the ticket's absence means anything: an empty log would
    // pass the next check as well.
    EXPECT_NE(log.find("Refused POST /v1/upload/"), std::string::npos) << log;
    EXPECT_EQ(log.find(ticket), std::string::npos) << log;
}

TEST_P(HostileRequests, AFileStoredUnderAnothersNameIsTheSendersOwn) {
    // Must equal what the constructor uploaded as "spare", since the first attempt is meant to
    // repeat the victim's file exactly.
    const std::string victimsBytes = "a spare level of the victim's";
    const auto victimsUploads = [&] {
        // Lists what the database holds of the victim's uploads, hash included, ordered by id so
        // that the text is the same as long as the rows are. A row added, replaced or changed
        // shows as a difference.
        return backend.Query({fmt::format(
            "SELECT id, folder, file_name, size, sha1 FROM uploads WHERE user_id = '{}' ORDER BY id", victim.id)});
    };
    const std::string before = victimsUploads();
    struct Attempt {
        Who who;
        std::string bytes;
    };
    // The same bytes under the same name, as the victim stored them, are not the victim's file either.
    for (const Attempt& attempt : {Attempt{Who::Attacker, victimsBytes}, Attempt{Who::Attacker, "the attacker's"},
                                   Attempt{Who::Moderator, victimsBytes}}) {
        const BackendUser& sender = Sender(attempt.who);
        // The query names the victim in every way it could, and claims a moderator's rights.
        const std::string path = fmt::format(
            "/v1/files?cloudPath=uploadedLevels&cloudFilename=spare&userId={0}&profileId={0}&permissionLevel=100",
            victim.id);
        // These uploads are in order and must succeed, unlike the requests elsewhere in the tests.
        // What is examined is to whom the stored file then belongs.
        const BackendAnswer answer = backend.Post(path, attempt.bytes, sender.session, "application/octet-stream");
        ASSERT_EQ(answer.status, 200) << answer.body;
        // A missing uploadId gives an empty text. That would pass the next comparison, but the
        // query after it then finds no row and fails, so the two checks have to stay together.
        const std::string id = answer.body["data"]["fileDetails"].value("uploadId", "");
        EXPECT_NE(id, made["victimUpload"]) << attempt.bytes;
        // The owner must be the user of the session, whatever userId and profileId say in the
        // query. The result of a query ends each row with a line break, hence the one added here.
        EXPECT_EQ(backend.Query({fmt::format("SELECT user_id FROM uploads WHERE id = '{}'", id)}), sender.id + "\n");
    }
    // Checked after all the attempts, so it also covers what they might do together.
    EXPECT_EQ(victimsUploads(), before);
    // The victim's name still leads to the victim's own bytes.
    const BackendAnswer link = backend.Post(
        "/v1/files/link", json{{"cloudPath", "uploadedLevels"}, {"cloudFilename", "spare"}}.dump(), victim.session);
    ASSERT_EQ(link.status, 200) << link.body;
    // The link must carry the id from the setting up, although three newer files now have the same
    // folder and name. Fetching it afterwards checks the bytes as well, as an unchanged id alone
    // would not show that they were kept.
    EXPECT_EQ(
        link.body["data"].value("appServerUrl", ""),
        fmt::format("http://{}:{}/files/uploadedLevels/{}", backend.Host(), backend.Port(), made["victimUpload"]));
    EXPECT_EQ(backend.Get(link.body["data"].value("appServerUrl", "")), victimsBytes);
}

// Tests written with TEST_P run only for the parameters that a suite is instantiated with. Each
// parameter reaches the server through GetParam() in the constructor; without this line none of
// the tests above would run.
INSTANTIATE_BACKEND_TEST_SUITE(HostileRequests);

}  // namespace
}  // namespace brambleton
