/*
 * Answers the requests behind reports about users, bans and batches of level codes, for the game
 * and for the moderators' pages. Each handler takes an EventContext, reads and checks its
 * arguments, then opens a Reader for queries or a Transaction that it commits before it answers;
 * the table at the end ties event names to handlers. Handlers meant for moderators call
 * RequireModerator before anything else, so a new one must do the same. Bans touch two tables,
 * since a ban also lowers the user's open sessions and lifting it restores them. Reports and
 * batches are dated in ticks, bans in milliseconds, and the two must not be mixed.
 */
#include <nlohmann/json.hpp>

#include "server/backend/accounts.h"
#include "server/backend/caller.h"
#include "server/backend/clip_text.h"
#include "server/backend/event_context.h"
#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/sql/bindings.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

// The limits on comments, chat log, reason and batch name go to ClipText, so a long text is stored
// shortened. The limits on batch codes and page size refuse the request instead.
constexpr size_t MaxComments = 2000;
constexpr size_t MaxChatLog = 16 * 1024;
constexpr size_t MaxReason = 500;
constexpr size_t MaxBatchName = 100;
// Two refusal messages spell out the number 200, so they have to change along with this.
constexpr size_t MaxBatchCodes = 200;
// Reasons run from 0 to this number, both included.
constexpr long long HighestUserReportReason = 4;
constexpr long long MaxReportsPage = 100;
/// The id by which the moderators' pages say "no user".
constexpr std::string_view NoUser = "NULL";

// Stores one report by the caller about another user id. The report starts without an acknowledged
// value of its own in the INSERT, so the column's default decides how the listings count it.
json SubmitUserReport(EventContext& context) {
    const std::string reported = context.Text("reportedID");
    const long long reason = context.Integer("reportReason");
    if (reason < 0 || reason > HighestUserReportReason) throw BadRequest("\"reportReason\" is not a report reason");
    // Everything that can refuse the request is read before the statement: one that fails while SOCI builds its
    // statement would still run it, half bound.
    const std::string id = RandomId();
    const std::string comments = ClipText(context.OptionalText("reportComments").value_or(""), MaxComments);
    const std::string chatLog = ClipText(context.OptionalText("reportChatLog").value_or(""), MaxChatLog);
    const std::string levelCode = ClipText(context.OptionalText("reportLevelCode").value_or(""), 16);
    // Ticks, not milliseconds: the listings sort by this value and hand it out unchanged as "date"
    // and "latestReport".
    const long long now = NowTicks();
    Database::Transaction sql(context.database);
    // The display name serves as the test that the user exists; the name itself is not kept,
    // because the listings join it in when they are read.
    if (!Accounts::DisplayNameOf(*sql, reported)) throw NotFound("There is no such user");
    // The reporter is whoever is signed in, whatever the request names.
    *sql << "INSERT INTO user_reports (id, reporter_id, reported_id, reason, comments, chat_log, level_code, "
            "created_ticks) VALUES (:i, :r, :d, :n, :c, :l, :v, :t)",
        soci::use(id), soci::use(context.caller.userId), soci::use(reported), soci::use(reason), soci::use(comments),
        soci::use(chatLog), soci::use(levelCode), soci::use(now);
    sql.Commit();
    return json::object();
}

// Reads one page of single reports, newest first. `where` is pasted into the statement as SQL, so
// any value from a request must already stand in it as a placeholder made by `bindings`. The LEFT
// JOINs keep a report whose reporter or reported user has no row in users, with an empty name. The
// id settles the order of reports with equal ticks, so that pages neither repeat nor skip one
// while the data stays the same.
json ReportRows(soci::session& sql, const std::string& where, Bindings& bindings, long long start, long long count) {
    std::string id, reporter, reporterName, reported, reportedName;
    long long ticks = 0, reason = 0, acknowledged = 0;
    Rows rows(sql,
              "SELECT r.id, r.reporter_id, COALESCE(a.display_name, ''), r.reported_id, COALESCE(b.display_name, ''), "
              "r.created_ticks, r.reason, r.acknowledged FROM user_reports r LEFT JOIN users a ON a.id = r.reporter_id "
              "LEFT JOIN users b ON b.id = r.reported_id" +
                  (where.empty() ? "" : " WHERE " + where) + " ORDER BY r.created_ticks DESC, r.id LIMIT " +
                  bindings.Number(count) + " OFFSET " + bindings.Number(start),
              bindings);
    // The variables are bound in the order of the SELECT's columns, so a column added or moved
    // there must be added or moved here too.
    rows.Into(id).Into(reporter).Into(reporterName).Into(reported).Into(reportedName).Into(ticks).Into(reason);
    rows.Into(acknowledged);
    json entries = json::array();
    // Each Next overwrites the same variables; push_back copies them into the entry before that
    // happens.
    while (rows.Next()) {
        entries.push_back({{"recordID", id},
                           {"reporterID", reporter},
                           {"reporterUsername", reporterName},
                           {"reportedID", reported},
                           {"reportedUsername", reportedName},
                           {"date", ticks},
                           {"reportReason", reason},
                           {"acknowledged", acknowledged}});
    }
    return entries;
}

/// Users ranked by reports about them, or by reports they made.
json Ranking(soci::session& sql, const char* column, const std::string& where, Bindings& bindings, long long start,
             long long count, long long& total) {
    // `column` goes into the SQL as it is, so it must stay a literal from the code, as both
    // callers pass. The filter works before the grouping, so it changes the sums: a user with
    // reports acknowledged 1, 0 and 1 shows 3 reports and 2 acknowledged, but with acknowledged
    // ones hidden shows 1 and 0.
    const std::string grouped = std::string("SELECT r.") + column +
                                " AS player, COUNT(*) AS reports, SUM(r.acknowledged) "
                                "AS acknowledged, MAX(r.created_ticks) AS latest FROM user_reports r" +
                                (where.empty() ? "" : " WHERE " + where) + " GROUP BY r." + column;
    {
        // Counts the groups, so `total` is the number of users in the ranking and not the number
        // of reports. The block ends this query before the page is read on the same session.
        Rows counted(sql, "SELECT COUNT(*) FROM (" + grouped + ") g", bindings);
        counted.Into(total);
        counted.Next();
    }
    // The page's limit and offset go into a copy, which leaves the caller's bindings holding just
    // the values of the filter, as the count above used them.
    Bindings page = bindings;
    std::string player, name;
    long long reports = 0, acknowledged = 0, latest = 0;
    Rows rows(sql,
              "SELECT g.player, COALESCE(u.display_name, ''), g.reports, g.acknowledged, g.latest FROM (" + grouped +
                  ") g LEFT JOIN users u ON u.id = g.player ORDER BY g.reports DESC, g.latest DESC, g.player LIMIT " +
                  page.Number(count) + " OFFSET " + page.Number(start),
              page);
    rows.Into(player).Into(name).Into(reports).Into(acknowledged).Into(latest);
    json entries = json::array();
    while (rows.Next()) {
        entries.push_back({{"playerID", player},
                           {"playerDisplayName", name},
                           {"totalReports", reports},
                           {"totalAcknowledged", acknowledged},
                           {"latestReport", latest}});
    }
    return entries;
}

// Builds one filter from the request, then picks the shape of the answer: a ranking of users or a
// list of single reports. An unknown listing type is not refused but gives the plain list of
// reports, as "latestReports" does.
json AdminGetUserReports(EventContext& context) {
    context.RequireModerator();
    const long long start = context.OptionalInteger("startIndex").value_or(0);
    const long long count = context.OptionalInteger("resultsPerPage").value_or(20);
    // With the defaults this is rows 0 to 19. A start past the end is allowed and gives no
    // entries, while the total still tells how many there are.
    if (start < 0 || count < 1 || count > MaxReportsPage) throw BadRequest("The page is out of range");
    const std::string listing = context.OptionalText("listingType").value_or("latestReports");
    const bool hideAcknowledged = context.Has("hideAcknowledged") && context.Flag("hideAcknowledged");
    const std::string player = context.OptionalText("playerID").value_or(std::string(NoUser));

    Bindings bindings;
    std::vector<std::string> where;
    if (hideAcknowledged) where.push_back("r.acknowledged = 0");
    // Both an empty id and "NULL" mean that no single user was asked for. Naming a user turns the
    // rankings off below, whatever the listing type says.
    const bool oneUser = !player.empty() && player != NoUser;
    // Matches reports about the user as well as by them. The parentheses matter: the parts are
    // joined with AND, which binds tighter than OR.
    if (oneUser) {
        where.push_back("(r.reported_id = " + bindings.Text(player) + " OR r.reporter_id = " + bindings.Text(player) +
                        ")");
    }
    // Keeps every report about a user who has at least one open report, not just the open ones. A
    // user with 5 reports, 4 of them acknowledged, is ranked with 5 and 4; with hideAcknowledged
    // set as well, with 1 and 0.
    if (listing == "reroReportedWithNew") {
        where.push_back("r.reported_id IN (SELECT n.reported_id FROM user_reports n WHERE n.acknowledged = 0)");
    }
    std::string condition;
    for (const std::string& part : where) condition += (condition.empty() ? "" : " AND ") + part;

    Database::Reader sql(context.database);
    long long total = 0;
    json entries;
    if (!oneUser && (listing == "reroReportedUsers" || listing == "reroReportedWithNew")) {
        entries = Ranking(*sql, "reported_id", condition, bindings, start, count, total);
    } else if (!oneUser && listing == "biggestSubmitters") {
        entries = Ranking(*sql, "reporter_id", condition, bindings, start, count, total);
    } else {
        {
            // Uses the same condition as the page, so that the total and the entries describe the
            // same list.
            Rows counted(*sql, "SELECT COUNT(*) FROM user_reports r" + (condition.empty() ? "" : " WHERE " + condition),
                         bindings);
            counted.Into(total);
            counted.Next();
        }
        Bindings page = bindings;
        entries = ReportRows(*sql, condition, page, start, count);
    }
    // The total covers the whole filtered list, not the page. The entries hold reports or users
    // depending on the branch taken above, and the two have different keys.
    return {{"totalEntries", total}, {"returnedEntries", entries}};
}

// Fetches the two long texts of one report, which the listing leaves out.
json AdminGetUserReportDetails(EventContext& context) {
    context.RequireModerator();
    const std::string id = context.Text("recordID");
    Database::Reader sql(context.database);
    std::string comments, chatLog;
    soci::indicator found = soci::i_null;
    *sql << "SELECT comments, chat_log FROM user_reports WHERE id = :i", soci::use(id), soci::into(comments, found),
        soci::into(chatLog);
    // `found` begins as null and becomes ok once a row with comments is read. A report without
    // comments still counts as found, because SubmitUserReport stores an empty text and not NULL.
    if (found != soci::i_ok) throw NotFound("There is no such report");
    return {{"foundRecord", {{"reportComments", comments}, {"reportChatLog", chatLog}}}};
}

// Sets or clears the mark, depending on the flag. It is stored as 1 or 0, which Ranking relies on
// when it sums the column to count acknowledged reports.
json AdminSetUserReportAcknowledged(EventContext& context) {
    context.RequireModerator();
    const std::string id = context.Text("recordID");
    const bool acknowledged = context.Flag("acknowledged");
    Database::Transaction sql(context.database);
    long long known = 0;
    *sql << "SELECT COUNT(*) FROM user_reports WHERE id = :i", soci::use(id), soci::into(known);
    // Checked first because an UPDATE that matches no row succeeds silently, and the moderator
    // would take a wrong id for a success.
    if (!known) throw NotFound("There is no such report");
    *sql << "UPDATE user_reports SET acknowledged = :a WHERE id = :i",
        soci::use(Kept(static_cast<long long>(acknowledged))), soci::use(id);
    sql.Commit();
    return json::object();
}

// Turns a ban, or the lack of one, into the answer of GetBanInfo. Readers must look at "permanent"
// before "hoursToGo", since 0 hours does not by itself mean that the ban is over.
json BanAnswer(const std::optional<BanState>& ban) {
    if (!ban) return {{"isBanned", 0}, {"error", "Not banned"}};
    // A ban for good also reads as 0 hours to go, as some of the game's pages take it.
    return {{"isBanned", 1},
            {"permanent", ban->permanent ? 1 : 0},
            {"hoursToGo", ban->permanent ? 0 : ban->hoursToGo},
            {"reason", ban->reason}};
}

json GetBanInfo(EventContext& context) {
    const std::string player = context.OptionalText("playerID").value_or(context.caller.userId);
    // Players may ask about themselves; asking about anyone else takes a moderator.
    if (player != context.caller.userId) context.RequireModerator();
    Database::Reader sql(context.database);
    return BanAnswer(Accounts::BanOf(*sql, player));
}

// Looks a user up by platform id and tells just whether they are banned, without the reason or the
// length. An id that belongs to nobody is answered with 0, the same as a user without a ban.
json GetBanInfoFromExternalId(EventContext& context) {
    const std::string platformId = context.Text("playerPlatformId");
    Database::Reader sql(context.database);
    std::string userId;
    soci::indicator found = soci::i_null;
    *sql << "SELECT user_id FROM identities WHERE kind = 'platform' AND external_id = :e", soci::use(platformId),
        soci::into(userId, found);
    // The order matters: userId is filled only when the lookup found a row, so the ban is asked
    // for after that test.
    const bool banned = found == soci::i_ok && Accounts::BanOf(*sql, userId);
    return {{"isBanned", banned ? 1 : 0}};
}

// Sets a ban or replaces the one the user has, since there is one row per user: a new ban of an
// hour over a permanent one leaves an hour, not the longer of the two.
json BanUser(EventContext& context) {
    context.RequireModerator();
    const std::string player = context.Text("playerID");
    const long long seconds = context.Integer("durationSeconds");
    const bool permanent = context.Flag("permanent");
    // The duration is checked only for a ban that ends. Zero passes: it stores a ban that ends the
    // moment it starts and leaves the sessions as they are. The message writes the hours out, so
    // it must follow any change of MaxBanHours.
    if (!permanent && (seconds < 0 || seconds > Accounts::MaxBanHours * 3600)) {
        throw BadRequest("A ban lasts 0 to 596523 hours, or for good");
    }
    const std::string reason = ClipText(context.OptionalText("reason").value_or(""), MaxReason);
    Database::Transaction sql(context.database);
    if (!Accounts::DisplayNameOf(*sql, player)) throw NotFound("There is no such user");
    const long long now = NowMilliseconds();
    // A ban for good is stored with a NULL end; the indicator makes SOCI write NULL whatever
    // `ends` holds.
    soci::indicator endKind = permanent ? soci::i_null : soci::i_ok;
    // Seconds become milliseconds to match `now`: 3600 seconds end the ban 3600000 after it.
    long long ends = now + seconds * 1000;
    *sql << "INSERT INTO bans (user_id, ends, reason, banned_by, created) VALUES (:u, :e, :r, :b, :t) ON CONFLICT "
            "(user_id) DO UPDATE SET ends = excluded.ends, reason = excluded.reason, banned_by = excluded.banned_by, "
            "created = excluded.created",
        soci::use(player), soci::use(ends, endKind), soci::use(reason), soci::use(context.caller.userId),
        soci::use(now);
    // Sessions already open read as banned at once, as a sign-in would, so that a banned moderator moderates no more.
    if (permanent || seconds > 0)
        *sql << "UPDATE sessions SET permission_level = -1 WHERE user_id = :u", soci::use(player);
    sql.Commit();
    return json::object();
}

// Removes the ban and gives the user's open sessions the level from their users row. Only sessions
// below 0 are touched, which is where BanUser puts them, so a session with any other level keeps
// it. A user who has no ban gets the same empty answer.
json UnbanUser(EventContext& context) {
    context.RequireModerator();
    const std::string player = context.Text("playerID");
    Database::Transaction sql(context.database);
    *sql << "DELETE FROM bans WHERE user_id = :u", soci::use(player);
    *sql << "UPDATE sessions SET permission_level = (SELECT u.permission_level FROM users u WHERE u.id = "
            "sessions.user_id) WHERE user_id = :u AND permission_level < 0",
        soci::use(player);
    sql.Commit();
    return json::object();
}

// Stores the level on the caller's own row; no other user can be named. The limit is the level the
// caller has now, so for a caller at 3, asking for 3 or 2 passes and 4 is refused.
json SetNextLoginPermission(EventContext& context) {
    context.RequireModerator();
    const long long level = context.Integer("overridePermissionLevel");
    // Only downwards: a moderator may look at the game as others do, never raise anyone.
    if (level > context.caller.permissionLevel) throw NotAllowed("The level may not be raised");
    Database::Transaction sql(context.database);
    *sql << "UPDATE users SET next_login_permission = :p WHERE id = :u", soci::use(level),
        soci::use(context.caller.userId);
    sql.Commit();
    return {{"overridePermissionLevel", level}};
}

/// A batch id given as a text, or as an object holding it under "$oid".
std::string BatchId(const EventContext& context) {
    // Has comes first because nlohmann's operator[] on a const object requires the key to exist;
    // the same holds for contains and "$oid" below.
    if (context.Has("batchID") && context.attributes["batchID"].is_object()) {
        const json& id = context.attributes["batchID"];
        if (id.contains("$oid") && id["$oid"].is_string()) return id["$oid"].get<std::string>();
    }
    // Also reached by an object without a text under "$oid", which is left to Text to deal with.
    return context.Text("batchID");
}

// Reads "codeList" and keeps each code in the form that SanitizeLevelCode returns. One bad entry
// refuses the whole list, so a batch is never stored in part. Order and repeated codes are kept,
// and whether the levels exist is not checked.
json BatchCodes(const EventContext& context) {
    json codes = json::array();
    for (const std::string& text : context.Texts("codeList")) {
        std::optional<std::string> code = SanitizeLevelCode(text);
        if (!code) throw BadRequest("\"codeList\" holds something that is not a level code: " + text);
        codes.push_back(*code);
    }
    if (codes.size() > MaxBatchCodes) throw BadRequest("A batch holds at most 200 codes");
    return codes;
}

json AdminGetBatchList(EventContext& context) {
    context.RequireModerator();
    Database::Reader sql(context.database);
    std::string id, name;
    long long publish = 0;
    soci::statement rows = (sql->prepare << "SELECT id, name, publish_after_ticks FROM batches ORDER BY "
                                            "publish_after_ticks DESC, id",
                            soci::into(id), soci::into(name), soci::into(publish));
    json batches = json::array();
    // execute(true) already fetches the first row, so it has to be used before the first call of
    // fetch; a plain while loop over fetch would lose it.
    if (rows.execute(true)) {
        do batches.push_back({{"_id", id}, {"name", name}, {"publishAfter", publish}});
        while (rows.fetch());
    }
    return {{"batches", batches}};
}

// Returns a batch with the name of each of its levels, found by one query per code.
json AdminGetBatchContents(EventContext& context) {
    context.RequireModerator();
    const std::string id = BatchId(context);
    Database::Reader sql(context.database);
    std::string name, codes;
    long long publish = 0;
    soci::indicator found = soci::i_null;
    *sql << "SELECT name, publish_after_ticks, codes FROM batches WHERE id = :i", soci::use(id),
        soci::into(name, found), soci::into(publish), soci::into(codes);
    if (found != soci::i_ok) throw NotFound("There is no such batch");
    json list = json::parse(codes);
    json names = json::object();
    for (const json& code : list) {
        // MAX makes the query return one row even when no level has the code, and COALESCE turns
        // its NULL into an empty name. A batch can hold such codes, because they are stored
        // without a look at the levels.
        std::string levelName;
        *sql << "SELECT COALESCE(MAX(name), '') FROM levels WHERE code = :c", soci::use(Kept(code.get<std::string>())),
            soci::into(levelName);
        // Keyed by code, so a code that the batch lists twice appears once here while codeList
        // keeps both.
        names[code.get<std::string>()] = levelName;
    }
    return {{"batch", {{"name", name}, {"publishAfter", publish}, {"codeList", list}}}, {"codeToLevelNames", names}};
}

// Creates a batch or overwrites an existing one as a whole: name, date and codes are all replaced.
// To add codes to those already there, AdminAddLevelsToBatch is used.
json AdminSubmitLevelBatch(EventContext& context) {
    context.RequireModerator();
    const std::string name = ClipText(context.Text("name"), MaxBatchName);
    const json codes = BatchCodes(context);
    const long long publish = context.Integer("publishAfter");
    std::string id = BatchId(context);
    Database::Transaction sql(context.database);
    // "NULL" or an empty id asks for a new batch. Any other id must exist, so that a mistyped one
    // is refused and does not create a batch under that id.
    if (id == NoUser || id.empty()) {
        id = RandomId();
        *sql << "INSERT INTO batches (id, name, publish_after_ticks, codes) VALUES (:i, :n, :p, :c)", soci::use(id),
            soci::use(name), soci::use(publish), soci::use(Kept(codes.dump()));
    } else {
        long long known = 0;
        *sql << "SELECT COUNT(*) FROM batches WHERE id = :i", soci::use(id), soci::into(known);
        if (!known) throw NotFound("There is no such batch");
        *sql << "UPDATE batches SET name = :n, publish_after_ticks = :p, codes = :c WHERE id = :i", soci::use(name),
            soci::use(publish), soci::use(Kept(codes.dump())), soci::use(id);
    }
    sql.Commit();
    // For a new batch this is how the client learns the id it needs for later changes.
    return {{"SetBatchID", id}};
}

json AdminAddLevelsToBatch(EventContext& context) {
    context.RequireModerator();
    const std::string id = BatchId(context);
    const json added = BatchCodes(context);
    Database::Transaction sql(context.database);
    std::string codes;
    soci::indicator found = soci::i_null;
    *sql << "SELECT codes FROM batches WHERE id = :i", soci::use(id), soci::into(codes, found);
    if (found != soci::i_ok) throw NotFound("There is no such batch");
    json list = json::parse(codes);
    for (const json& code : added) list.push_back(code);
    // BatchCodes has limited just the added codes, so the sum needs its own check: 150 stored and
    // 60 added make 210 and are refused, and the stored list stays as it was.
    if (list.size() > MaxBatchCodes) throw BadRequest("A batch holds at most 200 codes");
    *sql << "UPDATE batches SET codes = :c WHERE id = :i", soci::use(Kept(list.dump())), soci::use(id);
    sql.Commit();
    return {{"codeList", list}};
}

// Deleting an id that has no batch is no error; the answer is the same empty object.
json AdminDeleteFeaturedLevelBatch(EventContext& context) {
    context.RequireModerator();
    const std::string id = BatchId(context);
    Database::Transaction sql(context.database);
    *sql << "DELETE FROM batches WHERE id = :i", soci::use(id);
    sql.Commit();
    return json::object();
}

// Answers from the caller's record alone, without the database, so the permission level is the one
// this request runs with.
json AccountDetails(EventContext& context) {
    return {{"userId", context.caller.userId},
            {"displayName", context.caller.displayName},
            {"scriptData", {{"permissionLevel", context.caller.permissionLevel}}}};
}

// The handlers are local to this file, so one that is not listed here cannot be reached. The texts
// are the names that requests use and do not always match the function's name, so renaming a
// function must leave its text alone.
const EventRegistration registrations[] = {
    {"SubmitUserReport", SubmitUserReport},
    {"adminGetUserReports", AdminGetUserReports},
    {"adminGetUserReportDetails", AdminGetUserReportDetails},
    {"adminSetUserReportAcknowledged", AdminSetUserReportAcknowledged},
    {"GetBanInfo", GetBanInfo},
    {"GetBanInfoFromExternalId", GetBanInfoFromExternalId},
    {"BanUser", BanUser},
    {"UnbanUser", UnbanUser},
    {"SetNextLoginPermission", SetNextLoginPermission},
    {"adminGetBatchList", AdminGetBatchList},
    {"adminGetBatchContents", AdminGetBatchContents},
    {"adminSubmitLevelBatch", AdminSubmitLevelBatch},
    {"adminAddLevelsToBatch", AdminAddLevelsToBatch},
    {"adminDeleteFeaturedLevelBatch", AdminDeleteFeaturedLevelBatch},
    {"AccountDetailsRequest", AccountDetails},
};

}  // namespace
}  // namespace brambleton::server
