#include <fmt/format.h>

#include <iostream>
#include <map>
#include <random>
#include <stdexcept>
#include <tuple>

#include "drive.h"
#include "drive_client.h"
#include "support/online/backend_requests.h"

namespace brambleton::drive {
namespace {

using nlohmann::json;

struct Template {
    std::string path;
    json body;
};

/// A request of the set-up, or a read of the victim's data, that did not succeed: with it the run proves nothing.
class Unanswered : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Described(const DriveClient::Answer& answer) {
    if (answer.status == 0) return "no answer";
    return fmt::format("status {}: {}", answer.status,
                       answer.body.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 500));
}

/// The script data of an event that must succeed.
json Required(DriveClient& user, const std::string& key, const json& attributes) {
    DriveClient::Answer answer = user.Event(key, attributes);
    if (answer.status != 200) throw Unanswered(fmt::format("{} gave {}", key, Described(answer)));
    return answer.ScriptData();
}

/// A field that a successful answer must hold.
json Field(const json& data, const std::string& key, const char* request) {
    if (!data.is_object() || !data.contains(key))
        throw Unanswered(fmt::format("{} answered without \"{}\": {}", request, key, data.dump()));
    return data[key];
}

/// What belongs to the victim alone: nothing that another user may do should change it.
json Owned(DriveClient& victim, const std::string& code, const std::string& matchId) {
    json owned;
    const json records =
        Field(Required(victim, "getLevelInfo", {{"codeList", {{"list", {code}}}}}), "records", "getLevelInfo");
    if (!records.is_array() || records.size() != 1)
        throw Unanswered("getLevelInfo did not find the victim's level " + code + ": " + records.dump());
    for (const char* key : {"code", "name", "author", "published", "levelType", "hasMods"})
        owned["level"][key] = records[0].value(key, json());
    owned["publish"] = Required(victim, "getLevelPublishStatus", {{"code", code}});
    const json download = Required(victim, "getleveluploadurl", {{"code", code}});
    owned["download"] = {{"name", download.value("name", json())},
                         {"levelType", download.value("levelType", json())},
                         {"author", download.value("authorInfo", json())}};
    json match = Field(Required(victim, "getLobbyData", {{"matchID", matchId}, {"useCode", 0}, {"reserveSlot", 0}}),
                       "match", "getLobbyData");
    match.erase("lastHostHeartbeat");
    owned["lobby"] = match;
    owned["frozen"] = Required(victim, "getFrozenLobby", json::object());
    owned["vote"] = Field(Required(victim, "getMyLevelRating", {{"code", code}}), "myVote", "getMyLevelRating");
    owned["report"] = Required(victim, "getMyLevelReport", {{"code", code}});
    owned["best"] = Field(Required(victim, "getChallengeTimes", {{"code", code}, {"numPlayers", 1}}),
                          "personalRecordNoCoins", "getChallengeTimes");
    owned["ban"] = Required(victim, "GetBanInfo", json::object());
    return owned;
}

std::string ShareLevel(DriveClient& user, const std::string& name, const std::string& bytes) {
    const std::string hash = FileHash(bytes);
    DriveClient::Answer stored =
        user.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + hash, bytes, "application/octet-stream");
    if (stored.status != 200 || stored.UploadId().empty())
        throw Unanswered("Storing " + name + " gave " + Described(stored));
    json doc = LevelDocument(hash, name, stored.UploadId());
    doc["levelType"] = "Challenge";
    const json code = Field(Required(user, "updateLevelDoc", doc), "code", "updateLevelDoc");
    if (!code.is_string() || code.get<std::string>().empty())
        throw Unanswered("updateLevelDoc gave no code for " + name + ": " + code.dump());
    return code.get<std::string>();
}

/// The victim's level, lobby, frozen code, vote, report and best time, and the attacker's level: their two codes.
std::pair<std::string, std::string> SetUp(DriveClient& victim, DriveClient& attacker) {
    const std::string code = ShareLevel(victim, "Victim's level", "the victim's level");
    const std::string own = ShareLevel(attacker, "Attacker's level", "the attacker's level");
    const std::string matchId = victim.UserId();
    Required(victim, "createMatch_JS", json::object());
    Required(victim, "setLobbyData",
             {{"matchID", matchId},
              {"matchData",
               {{"version", "fuzz"}, {"numPlayers", 1}, {"joinable", true}, {"kickedPlayers", {attacker.UserId()}}}}});
    const json lobby =
        Field(Required(victim, "getLobbyData", {{"matchID", matchId}, {"useCode", 0}, {"reserveSlot", 0}}), "match",
              "getLobbyData");
    Required(victim, "freezeLobby", {{"lobbyCode", Field(lobby, "lobbyCode", "getLobbyData")}});
    Required(victim, "CastLevelVote", {{"levelCode", code}, {"vote", 1}});
    Required(victim, "submitLevelReport", {{"code", code}, {"reason", 5}, {"comment", "mine"}, {"deleteReport", 0}});
    Required(victim, "submitChallengeTime",
             {{"code", code}, {"playerIds", {victim.UserId()}}, {"time", "30.5"}, {"allCoins", 0}, {"noUpdate", 0}});
    return {code, own};
}

class Mutator {
public:
    explicit Mutator(uint32_t seed) : random(seed) {}

    json Value(int depth = 0) {
        switch (Pick(12)) {
            case 0: return nullptr;
            case 1: return Pick(2) == 0;
            case 2: return static_cast<int64_t>(random()) - (1LL << 31);
            case 3: return std::numeric_limits<int64_t>::max();
            case 4: return 1e308 * (Pick(2) ? 1 : -1);
            case 5: return -0.5;
            case 6: return std::string(Pick(20000), 'x');
            case 7: return Text();
            case 8: return depth > 3 ? json(nullptr) : json::array({Value(depth + 1), Value(depth + 1)});
            case 9: return depth > 3 ? json(nullptr) : json{{Text(), Value(depth + 1)}};
            case 10: return Deep(Pick(40));
            default: return std::to_string(Pick(10)) + ".5e" + std::to_string(Pick(400));
        }
    }

    json Structural(json body) {
        json* target = &body;
        if (body.contains("scriptData") && body["scriptData"].is_object() && Pick(4)) target = &body["scriptData"];
        std::vector<std::string> keys;
        for (const auto& [key, value] : target->items()) keys.push_back(key);
        const int changes = 1 + Pick(3);
        for (int i = 0; i < changes && !keys.empty(); ++i) {
            const std::string& key = keys[Pick(keys.size())];
            switch (Pick(4)) {
                case 0: target->erase(key); break;
                case 1: (*target)[Text()] = Value(); break;
                default: (*target)[key] = Value(); break;
            }
            keys.clear();
            for (const auto& [k, value] : target->items()) keys.push_back(k);
        }
        return body;
    }

    std::string Bytes(std::string text) {
        const int changes = 1 + Pick(8);
        for (int i = 0; i < changes && !text.empty(); ++i) {
            const size_t at = Pick(text.size());
            switch (Pick(5)) {
                case 0: text[at] = static_cast<char>(random()); break;
                case 1: text.erase(at, 1 + Pick(8)); break;
                case 2: text.insert(at, std::string(1 + Pick(4), "{}[]\",:\\\x00\xff"[Pick(10)])); break;
                case 3: text.resize(at); break;
                default: text.insert(at, text.substr(at, Pick(64))); break;
            }
        }
        return text;
    }

    size_t Pick(size_t choices) { return choices ? random() % choices : 0; }

private:
    std::string Text() {
        static const std::vector<std::string> pieces = {"a", "Z",  "0",  "'",    "\"",   "\\",
                                                        "%", "_",  "--", ";",    "é",    "\xf0\x9f\x90\x94",
                                                        " ", "\n", "\t", "NULL", "$oid", "../"};
        std::string text;
        const size_t length = Pick(12);
        for (size_t i = 0; i < length; ++i) text += pieces[Pick(pieces.size())];
        return text;
    }

    json Deep(size_t depth) {
        json value = 1;
        for (size_t i = 0; i < depth; ++i) value = Pick(2) ? json::array({value}) : json{{"a", value}};
        return value;
    }

    std::mt19937 random;
};

}  // namespace

int Fuzz(const std::string& host, int port, int count, uint32_t seed) {
    DriveClient victim(host, port), attacker(host, port);
    if (!victim.SignIn("fuzz-victim", "Victim") || !attacker.SignIn("fuzz-attacker", "Attacker")) {
        std::cerr << "Could not sign in\n";
        return 1;
    }
    std::string code, own, lobbyCode;
    json before;
    try {
        std::tie(code, own) = SetUp(victim, attacker);
        before = Owned(victim, code, victim.UserId());
        lobbyCode = before["lobby"].value("lobbyCode", "");
    } catch (const Unanswered& failure) {
        std::cerr << "Could not set up the victim's data: " << failure.what() << "\n";
        return 1;
    }
    const std::string matchId = victim.UserId();

    const std::string them = victim.UserId(), me = attacker.UserId();
    const std::vector<std::pair<std::string, json>> events = {
        {"updateLevelDoc", {{"uploadType", "thumbnail"}, {"code", code}, {"thumbnailId", "0"}}},
        {"updateLevelDoc",
         {{"uploadType", "snapshot"},
          {"fileHash", "x"},
          {"name", "n"},
          {"published", 1},
          {"levelType", "Any"},
          {"levelVersion", 1},
          {"hasMods", 0},
          {"uploadId", "y"}}},
        {"getleveluploadurl", {{"code", code}, {"incrementGetCount", 1}, {"maxLevelVersion", 5}}},
        {"getlevelthumbnailurl", {{"code", code}}},
        {"notifysnapshotplayed", {{"code", code}}},
        {"getLevelPublishStatus", {{"code", code}}},
        {"setLevelPublishStatus", {{"code", code}, {"published", 0}, {"category", "Versus"}}},
        {"CastLevelVote", {{"levelCode", code}, {"vote", -1}}},
        {"getMyLevelRating", {{"code", own}}},
        {"submitLevelReport", {{"code", code}, {"reason", 1}, {"comment", "c"}, {"deleteReport", 1}}},
        {"adminSetLevelApprovalStatus", {{"code", code}, {"approvalStatus", 6}}},
        {"adminSetLevelApprovalStatus", {{"code", own}, {"approvalStatus", 6}}},
        {"getLevelListBC",
         {{"filterType", 2},
          {"sortBy", "date"},
          {"descending", 1},
          {"startIndex", 0},
          {"numRecords", 10},
          {"levelType", "Any"},
          {"allowUnpublished", 1},
          {"cutoffDays", 3},
          {"lowerDifficultyBound", "0.1"},
          {"upperDifficultyBound", "0.9"},
          {"hideAcknowledged", 0},
          {"approvalFilter", -1},
          {"maxLevelVersion", 3},
          {"hasMods", 1},
          {"codeList", {{"list", {code, own}}}},
          {"searchTerms", "vic lvl"},
          {"filterUserId", them},
          {"filterGSID", ""}}},
        {"getLevelInfo", {{"codeList", {{"list", {code, own}}}}}},
        {"submitChallengeTime",
         {{"code", code}, {"playerIds", {them}}, {"time", "1"}, {"allCoins", 1}, {"noUpdate", 0}}},
        {"submitChallengeTime",
         {{"code", code}, {"playerIds", {me, them}}, {"time", "2"}, {"allCoins", 0}, {"noUpdate", 0}}},
        {"getChallengeTimes", {{"code", code}, {"numPlayers", 1}, {"startIndex", 0}, {"maxRecords", 5}}},
        {"addAttempt", {{"code", code}, {"playerIds", {me}}, {"successful", 1}, {"secondsInLevel", 4}}},
        {"createMatch_JS", json::object()},
        {"getLobbyList",
         {{"version", "fuzz"}, {"filters", {{"lobbyPlatform", "ANDROID"}, {"disallowCrossplay", "0"}}}}},
        {"getLobbyData", {{"matchID", lobbyCode}, {"useCode", 1}, {"reserveSlot", 1}}},
        {"setLobbyData", {{"matchID", them}, {"matchData", {{"numPlayers", 4}, {"lobbyCode", "AAAA"}}}}},
        {"setLobbyData", {{"matchID", me}, {"matchData", {{"version", "fuzz"}, {"kickedPlayers", {them}}}}}},
        {"setLobbyHeartbeat", json::object()},
        {"freezeLobby", {{"lobbyCode", lobbyCode}}},
        {"unfreezeLobby", json::object()},
        {"SubmitUserReport",
         {{"reporterID", them},
          {"reportedID", them},
          {"reportReason", 1},
          {"reportComments", "c"},
          {"reportChatLog", "l"},
          {"reportLevelCode", code}}},
        {"GetBanInfo", {{"playerID", them}}},
        {"BanUser", {{"playerID", them}, {"durationSeconds", 3600}, {"permanent", 1}, {"reason", "r"}}},
        {"UnbanUser", {{"playerID", them}}},
        {"adminGetUserReports",
         {{"startIndex", 0},
          {"resultsPerPage", 20},
          {"listingType", "reroReportedUsers"},
          {"hideAcknowledged", 1},
          {"playerID", them}}},
        {"adminSubmitLevelBatch", {{"name", "n"}, {"codeList", {code}}, {"publishAfter", 0}, {"batchID", "NULL"}}},
        {"SetNextLoginPermission", {{"overridePermissionLevel", 99}}},
        {"adminRenameLevel", {{"code", code}, {"newName", "mine now"}}},
        {"GetBanInfoFromExternalId", {{"playerPlatform", "ST"}, {"playerPlatformId", "fuzz-victim"}}},
    };
    std::vector<Template> templates;
    for (const auto& [key, attributes] : events) {
        json request = attributes;
        request["scriptName"] = "LogEventRequest";
        request["eventKey"] = "events/" + key;
        templates.push_back({"/v1/script", {{"scriptName", "events/" + key}, {"scriptData", request}}});
        json event = attributes;
        event["@class"] = ".LogEventRequest";
        event["eventKey"] = key;
        templates.push_back({"/v1/event", event});
    }
    templates.push_back({"/v1/authenticate",
                         {{"authenticationType", "Google"},
                          {"externalId", "fuzz-victim"},
                          {"authenticationToken", "guess"},
                          {"extraJson", {{"displayName", "x"}}}}});
    templates.push_back(
        {"/v1/event",
         {{"@class", ".GetUploadUrlRequest"}, {"uploadData", {{"uploadType", "thumbnail"}, {"code", code}}}}});
    templates.push_back({"/v1/files/link", {{"cloudPath", "uploadedLevels"}, {"cloudFilename", "x"}}});

    Mutator mutate(seed);
    std::map<int, int> statuses;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const Template& pick = templates[mutate.Pick(templates.size())];
        std::string body;
        switch (mutate.Pick(3)) {
            case 0: body = mutate.Structural(pick.body).dump(-1, ' ', false, json::error_handler_t::replace); break;
            case 1: body = mutate.Bytes(pick.body.dump()); break;
            default:
                body = mutate.Bytes(mutate.Structural(pick.body).dump(-1, ' ', false, json::error_handler_t::replace));
        }
        std::string path = pick.path;
        if (mutate.Pick(20) == 0)
            path = "/v1/files?cloudPath=" + std::string(mutate.Pick(2) ? "thumbnails" : "..%2F") +
                   "&cloudFilename=" + std::to_string(mutate.Pick(100));
        DriveClient::Answer answer = attacker.Post(path, body);
        ++statuses[answer.status];
        if (answer.status == 0 || answer.status >= 500) {
            if (++failures <= 5)
                std::cerr << "Answer " << answer.status << " to " << path << " " << body.substr(0, 300) << "\n";
        }
        if (i % 500 == 0) {
            if (!victim.Alive()) {
                std::cerr << "The back end died after " << i << " requests\n";
                return 1;
            }
            if (DriveClient::Answer beat = victim.Event("setLobbyHeartbeat", json::object()); beat.status != 200) {
                std::cerr << "The victim's lobby heartbeat after " << i << " requests gave " << Described(beat) << "\n";
                return 1;
            }
        }
    }
    json after;
    try {
        after = Owned(victim, code, matchId);
    } catch (const Unanswered& failure) {
        std::cerr << "Could not read the victim's data after " << count << " requests: " << failure.what() << "\n";
        return 1;
    }
    for (const auto& [status, times] : statuses) std::cout << fmt::format("{} answers with status {}\n", times, status);
    if (after != before) {
        std::cerr << "The victim's data changed:\nbefore " << before.dump() << "\nafter  " << after.dump() << "\n";
        return 1;
    }
    if (failures) {
        std::cerr << failures << " requests had no answer or a server error\n";
        return 1;
    }
    std::cout << "The back end answered " << count << " mutated requests; the victim's data did not change\n";
    return 0;
}

}  // namespace brambleton::drive
