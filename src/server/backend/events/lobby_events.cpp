#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "server/backend/accounts.h"
#include "server/backend/caller.h"
#include "server/backend/event_context.h"
#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/server_settings.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

constexpr long long MaxPlayers = 4;
constexpr int64_t ReservationMilliseconds = 30 * 1000;
constexpr size_t MaxLobbyKeys = 64;
constexpr size_t MaxLobbyData = 16 * 1024;
constexpr size_t MaxListed = 200;

/// Keys that only the server writes: a lobby's id, its code and the time of its owner's last heartbeat.
bool ServerKey(const std::string& key) {
    return key == "ownerID" || key == "lobbyCode" || key == "lastHostHeartbeat";
}

struct Lobby {
    std::string matchId;
    std::string code;
    std::string version;
    json data;
    long long lastHeartbeat = 0;
};

int64_t ExpiredBefore(const EventContext& context) {
    return NowMilliseconds() - context.settings.lobbyExpirySeconds * 1000;
}

/// The record as the game reads it: its lobby data and the three keys of the server.
json Record(const Lobby& lobby) {
    json record = lobby.data;
    record["ownerID"] = lobby.matchId;
    record["lobbyCode"] = lobby.code;
    record["lastHostHeartbeat"] = lobby.lastHeartbeat;
    return record;
}

json Answer(const Lobby& lobby) {
    return {{"match", Record(lobby)}, {"time", NowMilliseconds()}};
}

/// A live lobby by its id, or by its code.
std::optional<Lobby> FindLobby(soci::session& sql, const EventContext& context, const std::string& key, bool byCode) {
    Lobby lobby;
    std::string data;
    soci::indicator found = soci::i_null;
    const std::string column = byCode ? "lobby_code" : "match_id";
    sql << "SELECT match_id, lobby_code, version, data, last_heartbeat FROM lobbies WHERE " + column +
               " = :k AND last_heartbeat >= :e",
        soci::use(key), soci::use(Kept(static_cast<long long>(ExpiredBefore(context)))),
        soci::into(lobby.matchId, found), soci::into(lobby.code), soci::into(lobby.version), soci::into(data),
        soci::into(lobby.lastHeartbeat);
    if (found != soci::i_ok) return std::nullopt;
    lobby.data = json::parse(data);
    return lobby;
}

void Save(soci::session& sql, const Lobby& lobby) {
    sql << "UPDATE lobbies SET data = :d, version = :v WHERE match_id = :m",
        soci::use(Kept(lobby.data.dump(-1, ' ', false, json::error_handler_t::replace))), soci::use(lobby.version),
        soci::use(lobby.matchId);
}

/// The caller's frozen lobby code, if they keep one.
std::optional<std::string> FrozenCode(soci::session& sql, const EventContext& context) {
    std::string frozen;
    soci::indicator hasFrozen = soci::i_null;
    sql << "SELECT frozen_lobby_code FROM users WHERE id = :i", soci::use(context.caller.userId),
        soci::into(frozen, hasFrozen);
    if (hasFrozen != soci::i_ok) return std::nullopt;
    return frozen;
}

/// A code that no live lobby uses and no other user keeps frozen, as far as this transaction can see.
std::string FreeLobbyCode(soci::session& sql, const EventContext& context) {
    for (;;) {
        std::string code = RandomCode(LobbyCodeLength, true);
        long long taken = 0;
        sql << "SELECT (SELECT COUNT(*) FROM lobbies WHERE lobby_code = :c AND match_id <> :m) + (SELECT COUNT(*) FROM "
               "users WHERE frozen_lobby_code = :f)",
            soci::use(code), soci::use(context.caller.userId), soci::use(code), soci::into(taken);
        if (!taken) return code;
    }
}

/// False when another lobby holds the code after all: one made at the same moment by another transaction, which the
/// check for a free code could not see yet.
bool Insert(soci::session& sql, const Lobby& lobby) {
    std::string inserted;
    soci::indicator found = soci::i_null;
    sql << "INSERT INTO lobbies (match_id, lobby_code, version, data, last_heartbeat, created) VALUES (:m, :c, :v, :d, "
           ":h, :t) ON CONFLICT (lobby_code) DO NOTHING RETURNING match_id",
        soci::use(lobby.matchId), soci::use(lobby.code), soci::use(lobby.version),
        soci::use(Kept(lobby.data.dump(-1, ' ', false, json::error_handler_t::replace))),
        soci::use(lobby.lastHeartbeat), soci::use(lobby.lastHeartbeat), soci::into(inserted, found);
    return found == soci::i_ok;
}

json CreateMatch(EventContext& context) {
    Database::Transaction sql(context.database);
    if (Accounts::BanOf(*sql, context.caller.userId))
        throw Refusal(403, Reason::Banned, "Banned players host no lobby");
    // Codes of lobbies that have expired go back to the pool.
    *sql << "DELETE FROM lobbies WHERE last_heartbeat < :e",
        soci::use(Kept(static_cast<long long>(ExpiredBefore(context))));
    *sql << "DELETE FROM lobby_reservations WHERE expires < :n",
        soci::use(Kept(static_cast<long long>(NowMilliseconds())));
    *sql << "DELETE FROM lobbies WHERE match_id = :m", soci::use(context.caller.userId);
    *sql << "DELETE FROM lobby_reservations WHERE match_id = :m", soci::use(context.caller.userId);
    const std::optional<std::string> frozen = FrozenCode(*sql, context);
    Lobby lobby{context.caller.userId, frozen.value_or(""), "", json::object(), NowMilliseconds()};
    lobby.data["owner"] = context.caller.displayName;
    lobby.data["numPlayers"] = 1;
    // No client writes its platform, and a joiner who refuses crossplay needs it to let anyone in.
    lobby.data["lobbyPlatform"] = "ANDROID";
    for (;;) {
        if (!frozen) lobby.code = FreeLobbyCode(*sql, context);
        if (Insert(*sql, lobby)) break;
        // A frozen code is the user's alone, so only a lobby left from before it was frozen can hold it.
        if (frozen) throw std::runtime_error("The frozen lobby code " + lobby.code + " is held by another lobby");
    }
    sql.Commit();
    return Answer(lobby);
}

/// The text that a filter compares: booleans as "1" or "0", numbers as written.
std::string FilterText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) return json(value).dump();
    return "";
}

bool Listed(const Lobby& lobby, const json& filters) {
    const json& data = lobby.data;
    if (data.value("privacy", json("PUBLIC")) != "PUBLIC") return false;
    if (data.contains("joinable") && FilterText(data["joinable"]) != "1") return false;
    if (data.contains("matchProgress") && data["matchProgress"].is_number() &&
        data["matchProgress"].get<double>() < 0) {
        return false;
    }
    const std::string platform = filters.value("lobbyPlatform", "");
    const std::string refuses = filters.value("disallowCrossplay", "0");
    for (const auto& [key, value] : filters.items()) {
        if (key == "useNewCrossplayRestrictions" || key == "disallowCrossplay" || key == "lobbyPlatform") continue;
        if (!data.contains(key) || FilterText(data[key]) != FilterText(value)) return false;
    }
    // Players of one platform always meet; others only when neither side refuses.
    if (platform.empty()) return true;
    const bool samePlatform = FilterText(data.value("lobbyPlatform", json(""))) == platform;
    const bool hostRefuses = FilterText(data.value("disallowCrossplay", json("0"))) == "1";
    return samePlatform || (refuses != "1" && !hostRefuses);
}

json GetLobbyList(EventContext& context) {
    const std::string version = context.Text("version");
    json filters = context.Has("filters") ? context.Object("filters") : json::object();
    for (const auto& [key, value] : filters.items()) {
        if (!value.is_string()) throw BadRequest("Lobby filters are texts");
    }
    Database::Reader sql(context.database);
    Lobby lobby;
    std::string data;
    soci::statement rows =
        (sql->prepare << "SELECT match_id, lobby_code, data, last_heartbeat FROM lobbies WHERE "
                         "version = :v AND last_heartbeat >= :e ORDER BY last_heartbeat DESC, "
                         "match_id",
         soci::use(version), soci::use(Kept(static_cast<long long>(ExpiredBefore(context)))), soci::into(lobby.matchId),
         soci::into(lobby.code), soci::into(data), soci::into(lobby.lastHeartbeat));
    json matches = json::array();
    if (rows.execute(true)) {
        do {
            lobby.data = json::parse(data);
            if (Listed(lobby, filters)) matches.push_back(Record(lobby));
        } while (matches.size() < MaxListed && rows.fetch());
    }
    return {{"matches", matches}, {"time", NowMilliseconds()}};
}

/// The players in a lobby as its owner counts them; 1 when the record holds no number. A double, so that a huge number
/// written by the owner cannot overflow a conversion.
double PlayerCount(const json& data) {
    const json count = data.value("numPlayers", json(1));
    return count.is_number() ? count.get<double>() : 1;
}

/// A joiner's slot is held until the owner counts them in; from then on the count holds it. As the owner's count rises,
/// the oldest holds go, so that a player who has arrived is not counted twice and the last slot refused.
void FreeArrivedSlots(soci::session& sql, const std::string& matchId, double arrived) {
    if (!(arrived >= 1)) return;
    const auto freed = static_cast<long long>(std::min<double>(arrived, MaxPlayers));
    const auto now = static_cast<long long>(NowMilliseconds());
    sql << "DELETE FROM lobby_reservations WHERE match_id = :m AND user_id IN (SELECT user_id FROM lobby_reservations "
           "WHERE match_id = :n AND expires >= :t ORDER BY expires, user_id LIMIT :k)",
        soci::use(matchId), soci::use(matchId), soci::use(now), soci::use(freed);
}

json GetLobbyData(EventContext& context) {
    const bool byCode = context.Has("useCode") && context.Flag("useCode");
    const bool reserve = context.Has("reserveSlot") && context.Flag("reserveSlot");
    std::string key = context.Text("matchID");
    if (byCode) {
        std::optional<std::string> code = SanitizeLobbyCode(key);
        if (!code) throw NotFound("No lobby has that code", "codeFind");
        key = *code;
    }
    Database::Transaction sql(context.database);
    std::optional<Lobby> lobby = FindLobby(*sql, context, key, byCode);
    if (!lobby) throw NotFound(byCode ? "No lobby has that code" : "There is no such lobby", "codeFind");
    const bool owner = lobby->matchId == context.caller.userId;
    if (reserve && !owner) {
        if (Accounts::BanOf(*sql, context.caller.userId))
            throw Refusal(403, Reason::Banned, "Banned players join no lobby");
        const json kicked = lobby->data.value("kickedPlayers", json::array());
        if (kicked.is_array() && std::find(kicked.begin(), kicked.end(), context.caller.userId) != kicked.end()) {
            throw NotAllowed("You were kicked from this lobby");
        }
        const int64_t now = NowMilliseconds();
        long long held = 0;
        *sql << "SELECT COUNT(*) FROM lobby_reservations WHERE match_id = :m AND user_id <> :u AND expires >= :n",
            soci::use(lobby->matchId), soci::use(context.caller.userId), soci::use(Kept(static_cast<long long>(now))),
            soci::into(held);
        if (!(PlayerCount(lobby->data) + static_cast<double>(held) < MaxPlayers))
            throw Refusal(409, Reason::Conflict, "The lobby is full", "codeFull");
        *sql << "INSERT INTO lobby_reservations (match_id, user_id, expires) VALUES (:m, :u, :e) ON CONFLICT "
                "(match_id, user_id) DO UPDATE SET expires = excluded.expires",
            soci::use(lobby->matchId), soci::use(context.caller.userId),
            soci::use(Kept(static_cast<long long>(now + ReservationMilliseconds)));
    }
    sql.Commit();
    return Answer(*lobby);
}

/// Checks a change of lobby data: known kinds of value only, and a record that stays small.
void Merge(Lobby& lobby, const json& changes) {
    for (const auto& [key, value] : changes.items()) {
        if (ServerKey(key)) continue;
        if (key.empty() || key.size() > 64) throw BadRequest("A lobby data key is empty or long");
        const bool texts = value.is_array() &&
                           std::all_of(value.begin(), value.end(), [](const json& item) { return item.is_string(); });
        if (!value.is_primitive() && !texts)
            throw BadRequest("Lobby data holds texts, numbers, flags or lists of texts");
        if (key == "version") {
            if (!value.is_string()) throw BadRequest("\"version\" is a text");
            lobby.version = value.get<std::string>();
        }
        lobby.data[key] = value;
    }
    if (lobby.data.size() > MaxLobbyKeys || lobby.data.dump().size() > MaxLobbyData) {
        throw BadRequest("The lobby record would be too large");
    }
}

json SetLobbyData(EventContext& context) {
    const std::string matchId = context.Text("matchID");
    const json& changes = context.Object("matchData");
    Database::Transaction sql(context.database);
    std::optional<Lobby> lobby = FindLobby(*sql, context, matchId, false);
    if (!lobby) throw NotFound("There is no such lobby", "codeFind");
    if (lobby->matchId != context.caller.userId) throw NotAllowed("Only the lobby's owner may change it");
    const double before = PlayerCount(lobby->data);
    Merge(*lobby, changes);
    Save(*sql, *lobby);
    FreeArrivedSlots(*sql, lobby->matchId, PlayerCount(lobby->data) - before);
    sql.Commit();
    return Answer(*lobby);
}

/// Every lobby's owner sends this every few seconds, so it is one statement: a lobby that has expired is not brought
/// back, and no row changed means that the caller owns no live lobby.
json SetLobbyHeartbeat(EventContext& context) {
    const long long now = NowMilliseconds();
    Database::SingleWrite sql(context.database);
    std::string kept;
    soci::indicator found = soci::i_null;
    *sql << "UPDATE lobbies SET last_heartbeat = :h WHERE match_id = :m AND last_heartbeat >= :e RETURNING match_id",
        soci::use(now), soci::use(context.caller.userId),
        soci::use(Kept(static_cast<long long>(ExpiredBefore(context)))), soci::into(kept, found);
    if (found != soci::i_ok) throw NotFound("You own no lobby", "codeFind");
    return {{"time", now}};
}

json FreezeLobby(EventContext& context) {
    std::optional<std::string> code = SanitizeLobbyCode(context.Text("lobbyCode"));
    if (!code) throw BadRequest("\"lobbyCode\" must be four letters");
    Database::Transaction sql(context.database);
    long long others = 0;
    *sql << "SELECT (SELECT COUNT(*) FROM users WHERE frozen_lobby_code = :c AND id <> :u) + (SELECT COUNT(*) FROM "
            "lobbies WHERE lobby_code = :d AND match_id <> :v AND last_heartbeat >= :e)",
        soci::use(*code), soci::use(context.caller.userId), soci::use(*code), soci::use(context.caller.userId),
        soci::use(Kept(static_cast<long long>(ExpiredBefore(context)))), soci::into(others);
    if (others) throw Refusal(409, Reason::Conflict, "Someone else has that lobby code");
    *sql << "UPDATE users SET frozen_lobby_code = :c WHERE id = :u", soci::use(*code), soci::use(context.caller.userId);
    sql.Commit();
    return {{"frozenCode", *code}};
}

json UnfreezeLobby(EventContext& context) {
    Database::Transaction sql(context.database);
    *sql << "UPDATE users SET frozen_lobby_code = NULL WHERE id = :u", soci::use(context.caller.userId);
    sql.Commit();
    return json::object();
}

json GetFrozenLobby(EventContext& context) {
    Database::Reader sql(context.database);
    std::string code;
    *sql << "SELECT COALESCE(frozen_lobby_code, '') FROM users WHERE id = :u", soci::use(context.caller.userId),
        soci::into(code);
    return {{"frozenCode", code}};
}

const EventRegistration registrations[] = {
    {"createMatch_JS", CreateMatch}, {"createMatch", CreateMatch},     {"getLobbyList", GetLobbyList},
    {"getLobbyData", GetLobbyData},  {"setLobbyData", SetLobbyData},   {"setLobbyHeartbeat", SetLobbyHeartbeat},
    {"freezeLobby", FreezeLobby},    {"unfreezeLobby", UnfreezeLobby}, {"getFrozenLobby", GetFrozenLobby},
};

}  // namespace
}  // namespace brambleton::server
