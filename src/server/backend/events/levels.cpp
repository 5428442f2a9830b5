/*
 * Reads levels from the database, either one at a time for code that works on a single level or as
 * a page of JSON records for the list events. LoadLevel fetches the bare row and RequireLevel adds
 * the rule on who may see a gone level. LevelRecords wraps the caller's conditions and order in a
 * larger query, and leaves the choice of visible levels to that caller.
 */
#include "server/backend/events/levels.h"

#include <nlohmann/json.hpp>

#include "server/backend/caller.h"
#include "server/backend/refusal.h"
#include "server/sql/bindings.h"

namespace brambleton::server {

bool IsLevelType(const std::string& type) {
    return type == "Versus" || type == "Challenge" || type == "Any";
}

std::optional<Level> LoadLevel(soci::session& sql, const std::string& code) {
    Level level;
    soci::indicator found = soci::i_null;
    sql << "SELECT code, name, author_id, upload_id, COALESCE(thumbnail_id, ''), level_type, published, "
           "level_version, approval_status, deleted, ignore_reports FROM levels WHERE code = :c",
        soci::use(code), soci::into(level.code, found), soci::into(level.name), soci::into(level.authorId),
        soci::into(level.uploadId), soci::into(level.thumbnailId), soci::into(level.levelType),
        soci::into(level.published), soci::into(level.levelVersion), soci::into(level.approvalStatus),
        soci::into(level.deleted), soci::into(level.ignoreReports);
    // The indicator starts as null, so it is not ok when no row arrives. A level marked as deleted
    // is still returned, and the caller has to test for it.
    if (found != soci::i_ok) return std::nullopt;
    return level;
}

// A gone level gives others the same refusal as a code that never existed, while a moderator
// receives it.
Level RequireLevel(soci::session& sql, const std::string& code, const Caller& caller) {
    std::optional<Level> level = LoadLevel(sql, code);
    if (!level || (level->IsGone() && !caller.IsModerator())) throw NotFound("There is no level " + code);
    return *level;
}

nlohmann::json LevelRecords(soci::session& sql, const Caller& caller, const std::string& from, const std::string& where,
                            const std::string& order, long long limit, long long offset, Bindings& bindings,
                            std::optional<long long>* total) {
    // The SQL in from, where and order must call the levels table l, and its values must already
    // be in this same bindings object, which takes three more here: the user, the limit and the
    // offset.
    const std::string me = bindings.Text(caller.userId);
    // The page is chosen and counted among the levels alone; only its own rows are then joined to their authors and
    // counted up, so a page costs the same however many levels are shared.
    const std::string page =
        "SELECT l.code AS page_code, ROW_NUMBER() OVER (" + (order.empty() ? std::string() : "ORDER BY " + order) +
        ") AS page_place, COUNT(*) OVER () AS page_total FROM " + from + (where.empty() ? "" : " WHERE " + where) +
        " ORDER BY page_place LIMIT " + bindings.Number(limit) + " OFFSET " + bindings.Number(offset);
    const std::string query =
        "SELECT l.code, l.name, l.author_id, COALESCE(u.display_name, ''), l.published, l.level_type, l.has_mods, "
        "l.approval_status, l.created, l.play_count, l.get_count, l.rating, l.attempts, l.successes, "
        "l.has_new_reports, l.ignore_reports, "
        "(SELECT COUNT(*) FROM attempt_players a WHERE a.code = l.code), "
        "(SELECT COUNT(*) FROM attempt_players a WHERE a.code = l.code AND a.succeeded = 1), "
        "(SELECT COUNT(*) FROM level_reports r WHERE r.code = l.code), "
        "COALESCE((SELECT v.vote FROM votes v WHERE v.code = l.code AND v.user_id = " +
        me + "), 0), chosen.page_total FROM (" + page +
        ") chosen JOIN levels l ON l.code = chosen.page_code LEFT JOIN users u ON u.id = l.author_id ORDER BY "
        "chosen.page_place";
    std::string code, name, author, authorName, levelType;
    long long published, hasMods, approval, created, plays, gets, rating, attempts, successes, newReports, ignore,
        attempted, succeeded, reports, vote, listed = 0;
    Rows rows(sql, query, bindings);
    // The targets must follow the order of the selected columns exactly; a new column needs its
    // target at the same position.
    rows.Into(code).Into(name).Into(author).Into(authorName).Into(published).Into(levelType).Into(hasMods);
    rows.Into(approval).Into(created).Into(plays).Into(gets).Into(rating).Into(attempts).Into(successes);
    rows.Into(newReports).Into(ignore).Into(attempted).Into(succeeded).Into(reports).Into(vote).Into(listed);
    nlohmann::json records = nlohmann::json::array();
    while (rows.Next()) {
        nlohmann::json record = {
            {"code", code},
            {"name", name},
            {"author", author},
            {"authorDisplayName", authorName},
            {"published", published},
            {"levelType", levelType},
            {"hasMods", hasMods},
            {"date", created},
            {"playCount", plays},
            {"getCount", gets},
            {"rating", rating},
            {"myVote", vote},
            {"attempts", attempts},
            {"successes", successes},
            {"successRate", attempts ? static_cast<double>(successes) / static_cast<double>(attempts) : 0.0},
            {"attemptedPlayers", attempted},
            {"successfulPlayers", succeeded},
            {"archived", false},
        };
        // Report counts and the moderators' marks are theirs alone.
        if (caller.IsModerator()) {
            record["reports"] = reports;
            record["approvalStatus"] = approval;
            record["hasNewReports"] = newReports != 0;
            record["ignoreReports"] = ignore != 0;
        }
        records.push_back(std::move(record));
    }
    // The total travels on the rows, so an empty page has none to read. On a first page with a
    // limit above 0, no rows means that nothing matched, so the total is 0. After an offset, or
    // with a limit of 0, it stays unknown and the caller must count.
    if (total) {
        if (!records.empty())
            *total = listed;
        else if (limit > 0 && offset == 0)
            *total = 0;
        else
            total->reset();
    }
    return records;
}

}  // namespace brambleton::server
