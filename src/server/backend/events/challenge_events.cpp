/*
 * Records how fast groups of players finish a level and answers the leaderboards built from those
 * times. A group is identified by the JSON text of its sorted ids, which is the key of a stored
 * time and is parsed back into ids when a row is answered. Each level has two kinds of board, one
 * for any run and one for runs with every coin, both split by group size. The handlers check their
 * attributes first, then open a session and call RequireLevel before their own statements. Those
 * that write commit last, so a refusal thrown on the way commits nothing.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "server/backend/accounts.h"
#include "server/backend/caller.h"
#include "server/backend/event_context.h"
#include "server/backend/events/levels.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/server_settings.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

// The refusal texts in Group and GetChallengeTimes spell this number out, so they have to change
// with it.
constexpr size_t MaxGroup = 4;
constexpr size_t MaxId = 64;
// Both the length of the boards answered after a submitted time and the page size when a request
// names none.
constexpr long long BoardLength = 10;
constexpr long long MaxBoardPage = 50;
// In seconds and inclusive: 86400 is accepted, 86400.5 is refused.
constexpr double LongestRun = 24 * 3600;

/// The group as the server keys it: its ids sorted, whatever order the host gave.
std::vector<std::string> Group(const EventContext& context) {
    std::vector<std::string> ids = context.Texts("playerIds");
    if (ids.empty() || ids.size() > MaxGroup) throw BadRequest("\"playerIds\" must name 1 to 4 players");
    for (const std::string& id : ids) {
        if (id.empty() || id.size() > MaxId) throw BadRequest("\"playerIds\" holds an empty or long id");
    }
    // The caller has to be in the list, so nobody can send a time or an attempt for a group of
    // others.
    if (std::find(ids.begin(), ids.end(), context.caller.userId) == ids.end()) {
        throw NotAllowed("A group's time is sent by one of its players");
    }
    // Sorting gives the same players the same key: b, a and a, b both become ["a","b"] in
    // SubmitChallengeTime. AddAttempt also relies on it to drop repeated ids.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Turns a stored group back into lists that run in parallel: the name and platform at index i
// belong to the id at index i. An id without a known name gets an empty text, and each platform
// entry is an empty object, so the lists keep equal lengths.
json Entry(soci::session& sql, double seconds, const std::string& players) {
    json ids = json::parse(players);
    json names = json::array();
    json platforms = json::array();
    for (const json& id : ids) {
        names.push_back(Accounts::DisplayNameOf(sql, id.get<std::string>()).value_or(""));
        platforms.push_back(json::object());
    }
    return {{"time", seconds}, {"playerIds", ids}, {"playerNames", names}, {"platformIds", platforms}};
}

// Equal times are ordered by when they were set, earlier first, then by group text. This fixed
// order keeps pages from overlapping or skipping rows while the table stays unchanged.
json Board(soci::session& sql, const std::string& code, long long players, bool allCoins, long long start,
           long long count) {
    double seconds = 0;
    std::string group;
    soci::statement rows =
        (sql.prepare << "SELECT seconds, players FROM challenge_times WHERE code = :c AND num_players = :n AND "
                        "all_coins = :a ORDER BY seconds, set_at, players LIMIT :l OFFSET :o",
         soci::use(code), soci::use(players), soci::use(Kept(static_cast<long long>(allCoins))), soci::use(count),
         soci::use(start), soci::into(seconds), soci::into(group));
    // The rows are read to the end before Entry is called, since Entry runs queries of its own on
    // the same session.
    std::vector<std::pair<double, std::string>> found;
    // execute(true) already fetches the first row, so the loop stores before it fetches the next.
    if (rows.execute(true)) {
        do found.emplace_back(seconds, group);
        while (rows.fetch());
    }
    json board = json::array();
    for (const auto& [time, ids] : found) board.push_back(Entry(sql, time, ids));
    return board;
}

std::optional<double> BestOf(soci::session& sql, const std::string& code, const std::string& group, bool allCoins) {
    double seconds = 0;
    // Starts as null, so a query that finds no row reads as no best time.
    soci::indicator found = soci::i_null;
    sql << "SELECT seconds FROM challenge_times WHERE code = :c AND players = :p AND all_coins = :a", soci::use(code),
        soci::use(group), soci::use(Kept(static_cast<long long>(allCoins))), soci::into(seconds, found);
    if (found != soci::i_ok) return std::nullopt;
    return seconds;
}

/// Keeps the time when it beats the group's best; true when it did.
bool Record(soci::session& sql, const std::string& code, const std::string& group, long long players, bool allCoins,
            double seconds) {
    std::optional<double> best = BestOf(sql, code, group, allCoins);
    // An equal time does not count as better. With a best of 30, another 30 returns false and the
    // stored row keeps its earlier set_at, and with it its place among ties.
    if (best && *best <= seconds) return false;
    sql << "INSERT INTO challenge_times (code, players, num_players, all_coins, seconds, set_at) VALUES (:c, :p, :n, "
           ":a, :s, :t) ON CONFLICT (code, players, all_coins) DO UPDATE SET seconds = excluded.seconds, set_at = "
           "excluded.set_at",
        soci::use(code), soci::use(group), soci::use(players), soci::use(Kept(static_cast<long long>(allCoins))),
        soci::use(seconds), soci::use(Kept(static_cast<long long>(NowMilliseconds())));
    return true;
}

/// A group's time, which a game could make up: a number of seconds that some run could really take.
double ParseTime(const std::string& text, double shortest) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    // Reads the number without regard to the locale. It stops at the first character that does not
    // fit, so "12.5" passes and "12.5s" fails on stop != end. It also accepts "inf" and "nan",
    // which is why isfinite is tested.
    auto [stop, fault] = std::from_chars(text.data(), end, seconds, std::chars_format::general);
    if (fault != std::errc() || stop != end || !std::isfinite(seconds) || seconds <= 0 || seconds > LongestRun) {
        throw BadRequest("\"time\" must be a number of seconds");
    }
    // The lower bound comes from the server's settings, and a time equal to it is accepted.
    if (seconds < shortest) throw BadRequest("\"time\" is shorter than any run can be");
    return seconds;
}

// Stores a run and answers the boards as they stand after it. With a best of 40 on the any-run
// board and 45 on the all-coins board, an all-coins run of 42.5 leaves the first alone and
// replaces the second, so only newBestAllCoins is true.
json SubmitChallengeTime(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const std::vector<std::string> ids = Group(context);
    const double seconds = ParseTime(context.Text("time"), context.settings.shortestChallengeSeconds);
    const bool allCoins = context.Flag("allCoins");
    // With this flag set the handler writes nothing and answers the current boards and bests,
    // though the time must still be valid.
    const bool noUpdate = context.Has("noUpdate") && context.Flag("noUpdate");
    const std::string group = json(ids).dump();
    const long long players = static_cast<long long>(ids.size());

    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    bool newBestNoCoins = false, newBestAllCoins = false;
    // The condition on NULL in the first statement lets only the first group to finish become the
    // first clear; later groups leave it as it is.
    if (!noUpdate) {
        *sql << "UPDATE levels SET first_clear = :g WHERE code = :c AND first_clear IS NULL", soci::use(group),
            soci::use(code);
        // A run with every coin is also a run.
        newBestNoCoins = Record(*sql, code, group, players, false, seconds);
        if (allCoins) newBestAllCoins = Record(*sql, code, group, players, true, seconds);
    }
    // Read inside the same transaction, so the boards and bests already include the time just
    // recorded. A best of 0 means the group has none, as ParseTime accepts no time of 0.
    json answer = {
        {"recordsNoCoins", Board(*sql, code, players, false, 0, BoardLength)},
        {"recordsAllCoins", Board(*sql, code, players, true, 0, BoardLength)},
        {"newBestNoCoins", newBestNoCoins},
        {"newBestAllCoins", newBestAllCoins},
        {"bestNoCoins", BestOf(*sql, code, group, false).value_or(0)},
        {"bestAllCoins", BestOf(*sql, code, group, true).value_or(0)},
    };
    sql.Commit();
    return answer;
}

/// The caller's best among groups of that size that they ran in.
json PersonalRecord(soci::session& sql, const std::string& code, long long players, bool allCoins,
                    const std::string& userId) {
    double seconds = 0;
    std::string group;
    soci::statement rows = (sql.prepare << "SELECT seconds, players FROM challenge_times WHERE code = :c AND "
                                           "num_players = :n AND all_coins = :a ORDER BY seconds, set_at, players",
                            soci::use(code), soci::use(players), soci::use(Kept(static_cast<long long>(allCoins))),
                            soci::into(seconds), soci::into(group));
    // No row at all gives JSON null, as does the end of the loop when the user is in no group.
    if (!rows.execute(true)) return nullptr;
    do {
        json ids = json::parse(group);
        // Rows come fastest first, so the first group holding the user is their best and the
        // search can stop. Ids are compared after parsing, because a text search could match part
        // of a longer id.
        if (std::find(ids.begin(), ids.end(), userId) != ids.end()) return Entry(sql, seconds, group);
    } while (rows.fetch());
    return nullptr;
}

json GetChallengeTimes(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const long long players = context.Integer("numPlayers");
    const long long start = context.OptionalInteger("startIndex").value_or(0);
    const long long count = context.OptionalInteger("maxRecords").value_or(BoardLength);
    if (players < 1 || players > static_cast<long long>(MaxGroup)) throw BadRequest("\"numPlayers\" must be 1 to 4");
    // A count of 0 is allowed and answers empty boards.
    if (start < 0 || count < 0 || count > MaxBoardPage) throw BadRequest("The page is out of range");
    Database::Reader sql(context.database);
    RequireLevel(*sql, code, context.caller);
    json answer = {
        {"recordsNoCoins", Board(*sql, code, players, false, start, count)},
        {"recordsAllCoins", Board(*sql, code, players, true, start, count)},
    };
    json own = PersonalRecord(*sql, code, players, false, context.caller.userId);
    // A missing record leaves its key out of the answer instead of sending null.
    if (!own.is_null()) answer["personalRecordNoCoins"] = own;
    own = PersonalRecord(*sql, code, players, true, context.caller.userId);
    if (!own.is_null()) answer["personalRecordAllCoins"] = own;
    std::string firstClear;
    soci::indicator cleared = soci::i_null;
    *sql << "SELECT first_clear FROM levels WHERE code = :c", soci::use(code), soci::into(firstClear, cleared);
    if (cleared == soci::i_ok) {
        // Entry serves here only to turn the stored group into its lists; the 0 passed as its time
        // is not answered.
        json clear = Entry(*sql, 0, firstClear);
        answer["firstClearPlayerIds"] = clear["playerIds"];
        answer["firstClearPlayerNames"] = clear["playerNames"];
        answer["firstClearPlayerPlatformIds"] = clear["platformIds"];
    }
    return answer;
}

// Counts one attempt for the level however many took part, and one row for each player. A
// successful run by three players adds 1 to attempts, 1 to successes and touches three rows.
json AddAttempt(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const std::vector<std::string> ids = Group(context);
    const bool successful = context.Flag("successful");
    const long long seconds = context.OptionalInteger("secondsInLevel").value_or(0);
    if (seconds < 0) throw BadRequest("\"secondsInLevel\" must not be negative");
    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    *sql << "UPDATE levels SET attempts = attempts + 1, successes = successes + :s WHERE code = :c",
        soci::use(Kept(static_cast<long long>(successful))), soci::use(code);
    std::vector<std::string> players = ids;
    // std::unique removes only neighbouring repeats, which is enough because Group sorted the ids.
    players.erase(std::unique(players.begin(), players.end()), players.end());
    // A success is kept for good: after a stored 1, a failed run brings 0, and as 0 > 1 is false
    // the row stays 1. A stored 0 becomes 1 on the first success.
    for (const std::string& id : players) {
        *sql << "INSERT INTO attempt_players (code, user_id, succeeded) VALUES (:c, :u, :s) ON CONFLICT (code, "
                "user_id) DO UPDATE SET succeeded = CASE WHEN excluded.succeeded > attempt_players.succeeded THEN "
                "excluded.succeeded ELSE attempt_players.succeeded END",
            soci::use(code), soci::use(id), soci::use(Kept(static_cast<long long>(successful)));
    }
    sql.Commit();
    return json::object();
}

// These objects exist for what their constructors do, which is to add each handler to the table
// that FindEvent searches.
const EventRegistration registrations[] = {
    {"submitChallengeTime", SubmitChallengeTime},
    {"getChallengeTimes", GetChallengeTimes},
    {"addAttempt", AddAttempt},
};

}  // namespace
}  // namespace brambleton::server
