/*
 * Answers the list and lookup events for shared levels and maintains the featured feed.
 * GetLevelList turns a request into SQL conditions, a source and an order, while GetLevelInfo
 * looks levels up by code; both hand these pieces to LevelRecords, which runs the query and builds
 * the JSON. One Bindings object travels through the helpers, so the SQL text they return is useful
 * only with the object that took its values. The featured list comes from a stored table, which
 * RefreshFeaturedFeed rebuilds when a batch falls due or a moderator asks for it.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "server/backend/caller.h"
#include "server/backend/event_context.h"
#include "server/backend/events/levels.h"
#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/sql/bindings.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

constexpr long long MaxPage = 100;
constexpr size_t MaxCodes = 100;
constexpr size_t MaxSearchWords = 8;
constexpr int64_t TrendingDays = 7;
constexpr int64_t DayMilliseconds = 24 * 3600 * 1000;

enum FilterType { Featured = 0, Trending = 1, Sorted = 2 };

/// A bound that the game writes as text: only digits, one decimal point and a sign.
double ParseBound(const EventContext& context, const char* key, double fallback) {
    std::optional<std::string> text = context.OptionalText(key);
    if (!text || text->empty()) return fallback;
    double value = 0;
    const char* end = text->data() + text->size();
    auto [stop, fault] = std::from_chars(text->data(), end, value, std::chars_format::fixed);
    // The parser stops at the first character it cannot use, so "0.5x" is caught because stop
    // falls short of the end. It also accepts "inf" and "nan", which isfinite turns away.
    if (fault != std::errc() || stop != end || !std::isfinite(value)) {
        throw BadRequest(fmt::format("\"{}\" must be a decimal number", key));
    }
    return value;
}

// Returns the codes in the order of their first appearance, without repeats. Entries for which
// SanitizeLevelCode gives nothing are skipped, while an entry that is not a text refuses the whole
// request.
std::vector<std::string> CodeList(const EventContext& context) {
    std::vector<std::string> codes;
    if (!context.Has("codeList")) return codes;
    const json& object = context.Object("codeList");
    if (!object.contains("list")) return codes;
    if (!object["list"].is_array()) throw BadRequest("\"codeList\" must hold a list");
    std::set<std::string> seen;
    for (const json& item : object["list"]) {
        if (!item.is_string()) throw BadRequest("\"codeList\" must hold texts");
        std::optional<std::string> code = SanitizeLevelCode(item.get<std::string>());
        if (code && seen.insert(*code).second) codes.push_back(*code);
        // Repeats and skipped entries do not count: 100 distinct codes pass and the 101st is
        // refused.
        if (codes.size() > MaxCodes) throw BadRequest("\"codeList\" holds too many codes");
    }
    return codes;
}

// The codes must not be empty, since "IN ()" is not standard SQL; both callers test for that
// first.
std::string InList(const std::vector<std::string>& codes, Bindings& bindings) {
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : ", ") + bindings.Text(code);
    return "l.code IN (" + list + ")";
}

// Makes a search word match literally inside LIKE, in lower case to suit the LOWER(l.name) it is
// compared with. "50%_A" becomes "50!%!_a", where ! is the character that the query names in its
// ESCAPE clause; a ! in the word is doubled for the same reason.
std::string Escaped(const std::string& word) {
    std::string escaped;
    for (char c : word) {
        if (c == '%' || c == '_' || c == '!') escaped += '!';
        escaped += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return escaped;
}

// The request's text serves just as a key into this table and never enters the SQL. An unknown key
// falls back to the creation date.
std::string SortColumn(const std::string& sortBy) {
    static const std::map<std::string, std::string> columns = {
        {"date", "l.created"},
        {"rating", "l.rating"},
        {"playCount", "l.play_count"},
        {"getCount", "l.get_count"},
        {"name", "LOWER(l.name)"},
        {"attempts", "l.attempts"},
        {"successRate", "CASE WHEN l.attempts = 0 THEN 0 ELSE CAST(l.successes AS DOUBLE PRECISION) / l.attempts END"},
        {"reports", "(SELECT COUNT(*) FROM level_reports r WHERE r.code = l.code)"},
        {"approvalStatus", "l.approval_status"},
    };
    auto found = columns.find(sortBy);
    return found == columns.end() ? "l.created" : found->second;
}

/// Builds the feed again from every batch whose time has come, newest first, when one has come since the last build.
void RefreshFeaturedFeed(Database& database, bool always) {
    // Read once, so the check, the choice of batches and the stored build time agree. A batch that
    // falls due during the build has a later time, so the next check finds it.
    const int64_t now = NowTicks();
    {
        Database::Reader sql(database);
        long long built = 0;
        *sql << "SELECT COALESCE(MAX(CAST(value AS BIGINT)), 0) FROM meta WHERE name = 'feed_built'", soci::into(built);
        long long due = 0;
        *sql << "SELECT COUNT(*) FROM batches WHERE publish_after_ticks > :b AND publish_after_ticks <= :n",
            soci::use(built), soci::use(Kept(static_cast<long long>(now))), soci::into(due);
        if (!always && built && !due) return;
    }
    // Clearing the feed, refilling it and recording the build time share one transaction, so the
    // time is not stored without the feed it describes.
    Database::Transaction sql(database);
    std::string codesText;
    soci::statement batches = (sql->prepare << "SELECT codes FROM batches WHERE publish_after_ticks <= :n ORDER BY "
                                               "publish_after_ticks DESC, id",
                               soci::use(Kept(static_cast<long long>(now))), soci::into(codesText));
    std::vector<std::string> feed;
    // The first appearance of a code decides its place. If the newest batch holds B, A and an
    // older one A, C, the feed is B, A, C at places 0, 1, 2.
    std::set<std::string> seen;
    if (batches.execute(true)) {
        do {
            for (const json& code : json::parse(codesText)) {
                if (seen.insert(code.get<std::string>()).second) feed.push_back(code.get<std::string>());
            }
        } while (batches.fetch());
    }
    *sql << "DELETE FROM featured_feed";
    for (size_t place = 0; place < feed.size(); ++place) {
        *sql << "INSERT INTO featured_feed (place, code) VALUES (:p, :c)",
            soci::use(Kept(static_cast<long long>(place))), soci::use(feed[place]);
    }
    *sql << "INSERT INTO meta (name, value) VALUES ('feed_built', :v) ON CONFLICT (name) DO UPDATE SET value = "
            "excluded.value",
        soci::use(Kept(std::to_string(now)));
    sql.Commit();
}

/// The conditions that hide what a caller may not see: gone levels, and unpublished levels of others.
std::string Visible(const Caller& caller, bool allowUnpublished, Bindings& bindings) {
    // A moderator who asks for unpublished levels gets all that are not deleted; anyone else who
    // asks gets their own unpublished levels besides the published ones. Without the flag, even a
    // moderator gets published levels alone.
    std::string where = "l.deleted = 0";
    if (!caller.IsModerator()) where += " AND l.approval_status <> " + bindings.Number(Level::DeletedByAuthor);
    if (caller.IsModerator() && allowUnpublished) return where;
    if (allowUnpublished) return where + " AND (l.published = 1 OR l.author_id = " + bindings.Text(caller.userId) + ")";
    return where + " AND l.published = 1";
}

json GetLevelList(EventContext& context) {
    const long long filterType = context.Integer("filterType");
    const std::string sortBy = context.OptionalText("sortBy").value_or("date");
    const bool descending = context.Has("descending") && context.Flag("descending");
    const long long startIndex = context.OptionalInteger("startIndex").value_or(0);
    const long long count = context.OptionalInteger("numRecords").value_or(10);
    if (startIndex < 0 || count < 0 || count > MaxPage) throw BadRequest("The page is out of range");
    const std::string levelType = context.OptionalText("levelType").value_or("Any");
    if (!IsLevelType(levelType)) throw BadRequest("\"levelType\" must be Versus, Challenge or Any");
    const bool allowUnpublished = context.Has("allowUnpublished") && context.Flag("allowUnpublished");
    const long long cutoffDays = context.OptionalInteger("cutoffDays").value_or(0);
    const double lower = ParseBound(context, "lowerDifficultyBound", 0);
    const double upper = ParseBound(context, "upperDifficultyBound", 1);
    const bool hideAcknowledged = context.Has("hideAcknowledged") && context.Flag("hideAcknowledged");
    const long long approvalFilter = context.OptionalInteger("approvalFilter").value_or(-1);
    const std::optional<int64_t> maxVersion = context.OptionalInteger("maxLevelVersion");
    const long long hasMods = context.OptionalInteger("hasMods").value_or(0);
    const std::vector<std::string> codes = CodeList(context);
    const std::string search = context.OptionalText("searchTerms").value_or("");
    std::string author = context.OptionalText("filterUserId").value_or("");
    if (author.empty()) author = context.OptionalText("filterGSID").value_or("");
    // Report counts and approval marks are the moderators' alone, so no one else may list or order levels by them:
    // the order of a page or the levels that a filter keeps would tell them as well as the fields do.
    const bool byModeratorsMarks =
        hideAcknowledged || approvalFilter >= 0 || sortBy == "reports" || sortBy == "approvalStatus";
    if (byModeratorsMarks && !context.caller.IsModerator()) {
        throw NotAllowed("Only a moderator may list levels by their reports or approval");
    }

    Bindings bindings;
    std::vector<std::string> where = {Visible(context.caller, allowUnpublished, bindings)};
    if (levelType != "Any") where.push_back("l.level_type = " + bindings.Text(levelType));
    if (cutoffDays > 0) {
        where.push_back("l.created >= " + bindings.Number(NowMilliseconds() - cutoffDays * DayMilliseconds));
    }
    // The full range of 0 to 1 adds no condition, so levels without attempts stay in the list; a
    // narrower range drops them. With 3 successes in 5 attempts the rate is 0.6: bounds of 0.3 to
    // 0.6 leave the level out, and 0.6 to 1 keep it.
    if (lower > 0 || upper < 1) {
        where.push_back(
            "l.attempts > 0 AND CAST(l.successes AS DOUBLE PRECISION) / l.attempts >= " + bindings.Real(lower) +
            // A rate on a limit between two ranges belongs to the easier one, as the game names it; the top
            // range keeps the levels that everyone finished.
            (upper >= 1 ? " AND CAST(l.successes AS DOUBLE PRECISION) / l.attempts <= "
                        : " AND CAST(l.successes AS DOUBLE PRECISION) / l.attempts < ") +
            bindings.Real(upper));
    }
    if (hideAcknowledged) where.push_back("l.has_new_reports = 1");
    if (approvalFilter >= 0) where.push_back("l.approval_status = " + bindings.Number(approvalFilter));
    if (maxVersion) where.push_back("l.level_version <= " + bindings.Number(*maxVersion));
    if (hasMods == 1) where.push_back("l.has_mods = 1");
    if (hasMods == 2) where.push_back("l.has_mods = 0");
    if (!codes.empty()) where.push_back(InList(codes, bindings));
    if (!author.empty()) where.push_back("l.author_id = " + bindings.Text(author));
    // A search of a single byte is ignored. Each word adds its own condition, so a name must hold
    // all of them, in any order; words after the eighth have no effect.
    if (search.size() > 1) {
        std::istringstream words(search);
        std::string word;
        size_t taken = 0;
        while (words >> word && taken++ < MaxSearchWords) {
            where.push_back("LOWER(l.name) LIKE " + bindings.Text("%" + Escaped(word) + "%") + " ESCAPE '!'");
        }
    }

    std::string from = "levels l";
    if (filterType == Featured) {
        // Must come before the list is queried, so that the page is read from the new feed.
        RefreshFeaturedFeed(context.database, false);
        from = "levels l JOIN featured_feed f ON f.code = l.code";
    } else if (filterType != Trending && filterType != Sorted) {
        throw BadRequest("\"filterType\" must be 0, 1 or 2");
    }
    std::string condition;
    for (const std::string& part : where) condition += (condition.empty() ? "" : " AND ") + part;

    Database::Reader sql(context.database);
    // The order may bind values of its own, which a count of the list must not see.
    Bindings countBindings = bindings;
    std::string order;
    const std::string direction = descending ? " DESC" : " ASC";
    if (filterType == Featured) {
        order = "f.place";
    } else if (filterType == Trending) {
        // Ranks levels by their plays in the last seven days, then by rating. The code settles
        // ties, so equal levels keep one order from page to page; sortBy and descending have no
        // effect here.
        order = "(SELECT COUNT(*) FROM plays p WHERE p.code = l.code AND p.played >= " +
                bindings.Number(NowMilliseconds() - TrendingDays * DayMilliseconds) + ") DESC, l.rating DESC, l.code";
    } else {
        order = SortColumn(sortBy) + direction + ", l.code" + direction;
    }
    std::optional<long long> listed;
    json records = LevelRecords(*sql, context.caller, from, condition, order, count, startIndex, bindings, &listed);
    long long total = listed.value_or(0);
    // LevelRecords leaves listed empty when it cannot tell the total from the page. With 25
    // matching levels and a startIndex of 30 the page has no rows, and this count still reports
    // 25.
    if (!listed) {
        Rows counted(*sql, "SELECT COUNT(*) FROM " + from + " WHERE " + condition, countBindings);
        counted.Into(total);
        counted.Next();
    }
    return {{"totalEntries", total},
            {"returnedEntries", records.size()},
            {"firstEntryIndex", startIndex},
            {"date", NowMilliseconds()},
            {"records", records}};
}

// Records come in the order of their codes, not of the request, and a code that matches no level
// is left out without an error. Whether a level is published makes no difference here, unlike in
// Visible.
json GetLevelInfo(EventContext& context) {
    const std::vector<std::string> codes = CodeList(context);
    json records = json::array();
    if (!codes.empty()) {
        Bindings bindings;
        std::string where = "l.deleted = 0";
        if (!context.caller.IsModerator())
            where += " AND l.approval_status <> " + bindings.Number(Level::DeletedByAuthor);
        where += " AND " + InList(codes, bindings);
        Database::Reader sql(context.database);
        records = LevelRecords(*sql, context.caller, "levels l", where, "l.code", MaxCodes, 0, bindings);
    }
    return {{"date", NowMilliseconds()}, {"records", records}};
}

// Forces the rebuild, since the usual check looks just for batches timed after the last build. A
// batch added or changed with an earlier time is taken up here.
json UpdateFeaturedLevelFeed(EventContext& context) {
    context.RequireModerator();
    RefreshFeaturedFeed(context.database, true);
    return json::object();
}

const EventRegistration registrations[] = {
    {"getLevelListBC", GetLevelList},
    {"getLevelList", GetLevelList},
    {"getLevelInfo", GetLevelInfo},
    {"updateFeaturedLevelFeed", UpdateFeaturedLevelFeed},
};

}  // namespace
}  // namespace brambleton::server
