/*
 * Creates shared levels from uploaded files and serves what players, authors and moderators do
 * with them afterwards: links, votes, reports, publishing and moderation. An upload becomes a
 * level or a thumbnail either through FinishUpload, with the upload's own attributes, or through
 * the updateLevelDoc event, and both ways end in the same two functions. Handlers read a level
 * through RequireLevel in the session they go on using, then apply their own rule about who may
 * act. Changes are made in a transaction committed at the end, so a refusal thrown earlier commits
 * nothing. Deleting a level only marks its row.
 */
#include <nlohmann/json.hpp>

#include <limits>

#include "server/backend/caller.h"
#include "server/backend/clip_text.h"
#include "server/backend/event_context.h"
#include "server/backend/events/levels.h"
#include "server/backend/file_store.h"
#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/backend/uploads.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

// Both limits count bytes, as ClipText does, so a name in two-byte letters holds 32 of them.
// Longer text is cut, not refused.
constexpr size_t MaxLevelName = 64;
constexpr size_t MaxComment = 1000;
// Reasons run from 0 to this number, both included.
constexpr long long HighestReportReason = 6;

// Control characters go before the cut, so they use up none of the 64 bytes. A name made only of
// them becomes "Unnamed" and is not refused.
std::string CleanName(const std::string& name) {
    std::string clean;
    for (char c : name) {
        // Without the cast, the bytes of non-ASCII characters would be negative where char is
        // signed, and would be dropped.
        if (static_cast<unsigned char>(c) >= 32 && c != 127) clean += c;
    }
    clean = ClipText(clean, MaxLevelName);
    return clean.empty() ? "Unnamed" : clean;
}

/// Takes the level row's write lock first, so that counts read and written afterwards stay together.
void LockLevel(soci::session& sql, const std::string& code) {
    // Changes no value, but an UPDATE takes the write lock where a plain SELECT may not. It helps
    // only inside a transaction, which holds the lock until it ends.
    sql << "UPDATE levels SET rating = rating WHERE code = :c", soci::use(code);
}

// MAX over no rows is NULL, which COALESCE turns into 0, so one row always comes back and having
// no vote reads the same as a vote of 0.
long long VoteOf(soci::session& sql, const std::string& code, const std::string& userId) {
    long long vote = 0;
    sql << "SELECT COALESCE(MAX(vote), 0) FROM votes WHERE code = :c AND user_id = :u", soci::use(code),
        soci::use(userId), soci::into(vote);
    return vote;
}

/// A new level from an upload of the caller's, or the code of the one that the caller already shared from the same
/// bytes.
json CreateLevelFromUpload(EventContext& context, const std::string& uploadId, const json& uploadData) {
    std::optional<StoredFile> file = context.files.Find(uploadId);
    // An unknown id, another user's upload and a file from another folder get the same refusal, so
    // the answer does not tell which ids exist.
    if (!file || file->userId != context.caller.userId || file->folder != FileStore::LevelFolder) {
        throw NotAllowed("That upload is not one of yours");
    }
    // Wrapping the upload's data in a context of its own gives it the same checked readers as a
    // request's attributes.
    EventContext data(context.database, context.files, context.settings, context.caller, uploadData);
    const std::string fileHash = data.Text("fileHash");
    // The expected text is the SHA-1, a plus sign and the size in bytes, so for a file of 2048
    // bytes it ends in "+2048". It is stored as file_hash and compared again when the same bytes
    // are shared later.
    if (fileHash != file->sha1 + "+" + std::to_string(file->size)) {
        throw BadRequest("\"fileHash\" does not match the uploaded file");
    }
    const std::string name = CleanName(data.Text("name"));
    const std::string levelType = data.Text("levelType");
    if (!IsLevelType(levelType)) throw BadRequest("\"levelType\" must be Versus, Challenge or Any");
    const bool published = data.Flag("published");
    const long long levelVersion = data.Integer("levelVersion");
    const bool hasMods = data.Flag("hasMods");
    if (levelVersion < 0) throw BadRequest("\"levelVersion\" must not be negative");

    // The attributes have all been checked by now, so a malformed request is refused without
    // opening a transaction.
    Database::Transaction sql(context.database);
    std::string known;
    soci::indicator found = soci::i_null;
    *sql << "SELECT code FROM levels WHERE author_id = :a AND file_hash = :h AND deleted = 0 AND approval_status <> "
            ":d ORDER BY created LIMIT 1",
        soci::use(context.caller.userId), soci::use(fileHash), soci::use(Kept(Level::DeletedByAuthor)),
        soci::into(known, found);
    // Sharing the same bytes again gives the earlier code and makes no second level. The
    // transaction ends without a commit because nothing was written. Levels marked deleted, or
    // taken back by their author, are not matched, so their bytes can be shared anew.
    if (found == soci::i_ok) return {{"code", known}, {"name", name}};

    std::string code;
    // Draws codes until one has no row. Deleted levels keep their rows and are counted too, so an
    // old code does not come to mean another level.
    for (;;) {
        code = RandomCode(LevelCodeLength, false);
        long long taken = 0;
        *sql << "SELECT COUNT(*) FROM levels WHERE code = :c", soci::use(code), soci::into(taken);
        if (!taken) break;
    }
    *sql << "INSERT INTO levels (code, name, author_id, file_hash, upload_id, published, level_type, level_version, "
            "has_mods, created) VALUES (:c, :n, :a, :h, :u, :p, :t, :v, :m, :d)",
        soci::use(code), soci::use(name), soci::use(context.caller.userId), soci::use(fileHash), soci::use(uploadId),
        soci::use(Kept(static_cast<long long>(published))), soci::use(levelType), soci::use(levelVersion),
        soci::use(Kept(static_cast<long long>(hasMods))), soci::use(Kept(static_cast<long long>(NowMilliseconds())));
    sql.Commit();
    return {{"code", code}, {"name", name}};
}

json AttachThumbnail(EventContext& context, const std::string& thumbnailId, const std::string& code) {
    std::optional<StoredFile> file = context.files.Find(thumbnailId);
    // The folder test keeps a level file from being attached as a picture, just as
    // CreateLevelFromUpload turns away a thumbnail.
    if (!file || file->userId != context.caller.userId || file->folder != FileStore::ThumbnailFolder) {
        throw NotAllowed("That upload is not one of yours");
    }
    Database::Transaction sql(context.database);
    Level level = RequireLevel(*sql, code, context.caller);
    // Any host may give a level the picture it lacks; only its author may replace one.
    if (!level.thumbnailId.empty() && level.authorId != context.caller.userId) {
        throw NotAllowed("Only the author may replace a level's thumbnail");
    }
    *sql << "UPDATE levels SET thumbnail_id = :t WHERE code = :c", soci::use(thumbnailId), soci::use(code);
    sql.Commit();
    return {{"code", code}};
}

}  // namespace

/// The upload's own attributes, as the file storage form of an upload finishes it.
json FinishUpload(EventContext& context, const std::string& uploadId, const json& uploadData) {
    // The type and level code are read from the upload's data, not from the request's attributes;
    // the caller and the stores are the same in both contexts.
    EventContext data(context.database, context.files, context.settings, context.caller, uploadData);
    const std::string type = data.Text("uploadType");
    if (type == "snapshot") return CreateLevelFromUpload(context, uploadId, uploadData);
    if (type == "thumbnail") return AttachThumbnail(context, uploadId, data.LevelCode("code"));
    throw BadRequest("\"uploadType\" must be snapshot or thumbnail");
}

/// The code of a level that the caller already shared from these bytes, if any.
std::optional<std::string> KnownLevel(EventContext& context, const std::string& fileHash) {
    // The conditions match the search in CreateLevelFromUpload and have to stay the same.
    // Otherwise this could report a level that the other would not reuse, or miss one that it
    // would.
    Database::Reader sql(context.database);
    std::string known;
    soci::indicator found = soci::i_null;
    *sql << "SELECT code FROM levels WHERE author_id = :a AND file_hash = :h AND deleted = 0 AND approval_status <> "
            ":d ORDER BY created LIMIT 1",
        soci::use(context.caller.userId), soci::use(fileHash), soci::use(Kept(Level::DeletedByAuthor)),
        soci::into(known, found);
    if (found != soci::i_ok) return std::nullopt;
    return known;
}

namespace {

// Here the file is already stored and the request names it by id, so the request's own attributes
// also serve as the upload's data.
json UpdateLevelDoc(EventContext& context) {
    const std::string type = context.Text("uploadType");
    if (type == "snapshot") return CreateLevelFromUpload(context, context.Text("uploadId"), context.attributes);
    if (type == "thumbnail") return AttachThumbnail(context, context.Text("thumbnailId"), context.LevelCode("code"));
    throw BadRequest("\"uploadType\" must be snapshot or thumbnail");
}

json GetLevelUploadUrl(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const bool countIt = context.Has("incrementGetCount") && context.Flag("incrementGetCount");
    // Without this attribute no version check is made. With 10, a level of version 10 is served
    // and one of version 12 is refused as a conflict.
    const std::optional<int64_t> maxVersion = context.OptionalInteger("maxLevelVersion");
    // A transaction and not a reader, because the request may also raise the level's count.
    Database::Transaction sql(context.database);
    Level level = RequireLevel(*sql, code, context.caller);
    if (maxVersion && level.levelVersion > *maxVersion) {
        throw Refusal(409, Reason::Conflict, "This level needs a newer version of the game");
    }
    // Through the transaction's own connection: a second one from the pool could wait for ever under load.
    std::optional<StoredFile> file = FileStore::Find(*sql, level.uploadId);
    if (!file) throw NotFound("The level's file is missing");
    // Comes after the version and file checks, so a refused request is not counted.
    if (countIt) *sql << "UPDATE levels SET get_count = get_count + 1 WHERE code = :c", soci::use(code);
    // The MAX and COALESCE pair gives an empty name when the author has no row in users.
    std::string authorName;
    *sql << "SELECT COALESCE(MAX(display_name), '') FROM users WHERE id = :i", soci::use(level.authorId),
        soci::into(authorName);
    sql.Commit();
    return {{"url", context.files.Link(*file)},
            {"name", level.name},
            {"levelType", level.levelType},
            {"archived", false},
            {"authorInfo", {{"playerID", level.authorId}, {"authorDisplayName", authorName}}}};
}

json GetLevelThumbnailUrl(EventContext& context) {
    const std::string code = context.LevelCode("code");
    // The reader lives only inside the lambda, so it has ended before the file lookup below, which
    // is not handed a session. Keeping it open meanwhile would risk the wait described in
    // GetLevelUploadUrl.
    Level level = [&] {
        Database::Reader sql(context.database);
        return RequireLevel(*sql, code, context.caller);
    }();
    std::optional<StoredFile> file;
    if (!level.thumbnailId.empty()) file = context.files.Find(level.thumbnailId);
    // Reached both when the level has no thumbnail id and when the id finds no file. It is an
    // ordinary answer with an error field, not a thrown refusal.
    if (!file) return {{"error", "This level has no thumbnail"}};
    return {{"url", context.files.Link(*file)}};
}

// The level's total and the dated row for this play are written in one transaction, so neither is
// committed without the other.
json NotifySnapshotPlayed(EventContext& context) {
    const std::string code = context.LevelCode("code");
    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    *sql << "UPDATE levels SET play_count = play_count + 1 WHERE code = :c", soci::use(code);
    *sql << "INSERT INTO plays (code, user_id, played) VALUES (:c, :u, :t)", soci::use(code),
        soci::use(context.caller.userId), soci::use(Kept(static_cast<long long>(NowMilliseconds())));
    sql.Commit();
    return json::object();
}

json GetLevelPublishStatus(EventContext& context) {
    const std::string code = context.LevelCode("code");
    Database::Reader sql(context.database);
    Level level = RequireLevel(*sql, code, context.caller);
    return {{"published", level.published},
            {"isOwner", level.authorId == context.caller.userId ? 1 : 0},
            {"isAnonymous", 0},
            {"category", level.levelType}};
}

json SetLevelPublishStatus(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const bool published = context.Flag("published");
    const std::optional<std::string> category = context.OptionalText("category");
    if (category && !IsLevelType(*category)) throw BadRequest("\"category\" must be Versus, Challenge or Any");
    Database::Transaction sql(context.database);
    Level level = RequireLevel(*sql, code, context.caller);
    // Moderators have no exception here: the check looks only at the author.
    if (level.authorId != context.caller.userId) throw NotAllowed("Only the author may publish a level");
    // Without a category the level's present type is written back, so one statement serves both
    // cases.
    const std::string type = category.value_or(level.levelType);
    *sql << "UPDATE levels SET published = :p, level_type = :t WHERE code = :c",
        soci::use(Kept(static_cast<long long>(published))), soci::use(type), soci::use(code);
    sql.Commit();
    return json::object();
}

json CastLevelVote(EventContext& context) {
    const std::string code = context.LevelCode("levelCode");
    const long long vote = context.Integer("vote");
    if (vote < -1 || vote > 1) throw BadRequest("\"vote\" must be 1, 0 or -1");
    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    // The lock has to come before the old vote is read. Otherwise two requests from the same user
    // could both read 0 and each add 1, leaving the rating 2 higher for one vote.
    LockLevel(*sql, code);
    const long long old = VoteOf(*sql, code, context.caller.userId);
    // A vote of 0 removes the row, which VoteOf later reads as 0 again. The rating then moves by
    // the difference between the votes: from -1 to 1 adds 2, from 1 to 0 takes 1 away, and
    // repeating a vote adds 0.
    if (vote == 0) {
        *sql << "DELETE FROM votes WHERE code = :c AND user_id = :u", soci::use(code), soci::use(context.caller.userId);
    } else {
        *sql << "INSERT INTO votes (code, user_id, vote) VALUES (:c, :u, :v) ON CONFLICT (code, user_id) DO UPDATE "
                "SET vote = excluded.vote",
            soci::use(code), soci::use(context.caller.userId), soci::use(vote);
    }
    *sql << "UPDATE levels SET rating = rating + :d WHERE code = :c", soci::use(Kept(vote - old)), soci::use(code);
    // Read back inside the transaction, so the answer includes this change as well as the votes
    // counted before it.
    long long rating = 1;
    *sql << "SELECT rating FROM levels WHERE code = :c", soci::use(code), soci::into(rating);
    sql.Commit();
    return {{"myVote", vote}, {"newRating", rating}};
}

json GetMyLevelRating(EventContext& context) {
    const std::string code = context.LevelCode("code");
    Database::Reader sql(context.database);
    RequireLevel(*sql, code, context.caller);
    long long rating = 1;
    *sql << "SELECT rating FROM levels WHERE code = :c", soci::use(code), soci::into(rating);
    return {{"levelRating", rating}, {"myVote", VoteOf(*sql, code, context.caller.userId)}};
}

// SubmitLevelReport keeps one report per user and level, so there is at most one row to read.
json GetMyLevelReport(EventContext& context) {
    const std::string code = context.LevelCode("code");
    Database::Reader sql(context.database);
    RequireLevel(*sql, code, context.caller);
    long long reason = 0;
    std::string comment;
    soci::indicator found = soci::i_null;
    *sql << "SELECT reason, comment FROM level_reports WHERE code = :c AND user_id = :u", soci::use(code),
        soci::use(context.caller.userId), soci::into(reason, found), soci::into(comment);
    // No report yet is no failure: the report dialogs then offer a first one.
    if (found != soci::i_ok) return nullptr;
    return {{"reportReason", reason}, {"reportComment", comment}};
}

json SubmitLevelReport(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const bool remove = context.Has("deleteReport") && context.Flag("deleteReport");
    Database::Transaction sql(context.database);
    Level level = RequireLevel(*sql, code, context.caller);
    // Taking a report back needs no reason, and it also succeeds when there was no report. The
    // level's new-reports mark stays as it was.
    if (remove) {
        *sql << "DELETE FROM level_reports WHERE code = :c AND user_id = :u", soci::use(code),
            soci::use(context.caller.userId);
    } else {
        // A second report from the same user replaces the reason, comment and date of the first.
        const long long reason = context.Integer("reason");
        if (reason < 0 || reason > HighestReportReason) throw BadRequest("\"reason\" is not a report reason");
        std::string comment = context.OptionalText("comment").value_or("");
        comment = ClipText(comment, MaxComment);
        *sql << "INSERT INTO level_reports (code, user_id, reason, comment, created) VALUES (:c, :u, :r, :m, :t) ON "
                "CONFLICT (code, user_id) DO UPDATE SET reason = excluded.reason, comment = excluded.comment, "
                "created = excluded.created",
            soci::use(code), soci::use(context.caller.userId), soci::use(reason), soci::use(comment),
            soci::use(Kept(static_cast<long long>(NowMilliseconds())));
        // On a level whose reports are ignored the report is still stored, but the mark for
        // moderators is not raised.
        if (!level.ignoreReports) *sql << "UPDATE levels SET has_new_reports = 1 WHERE code = :c", soci::use(code);
    }
    sql.Commit();
    return json::object();
}

json AdminSetLevelApprovalStatus(EventContext& context) {
    const std::string code = context.LevelCode("code");
    const long long status = context.Integer("approvalStatus");
    // The game reads a status as a 32-bit number; a larger one would reach its lists as another status.
    if (status < std::numeric_limits<int32_t>::min() || status > std::numeric_limits<int32_t>::max()) {
        throw BadRequest("\"approvalStatus\" must be a 32-bit number");
    }
    Database::Transaction sql(context.database);
    Level level = RequireLevel(*sql, code, context.caller);
    // An author may take back their own level, and do nothing else with its status.
    const bool authorDeletes = status == Level::DeletedByAuthor && level.authorId == context.caller.userId;
    // A moderator may set any status in range, the author only DeletedByAuthor, and anyone else is
    // refused. That one status also takes the level out of the search for already shared bytes, so
    // its author can upload the same file as a new level.
    if (!context.caller.IsModerator() && !authorDeletes) throw NotAllowed("Only a moderator may set this status");
    *sql << "UPDATE levels SET approval_status = :s WHERE code = :c", soci::use(status), soci::use(code);
    sql.Commit();
    return json::object();
}

json AdminGetLevelReports(EventContext& context) {
    // Checked before any attribute is read, so a caller who is no moderator gets this refusal
    // whatever else the request holds.
    context.RequireModerator();
    const std::string code = context.LevelCode("code");
    Database::Reader sql(context.database);
    RequireLevel(*sql, code, context.caller);
    long long reason = 0, created = 0;
    std::string comment;
    // Newest first, with the user id settling equal dates so that the order stays the same between
    // calls. The id is used only for sorting and is not part of the answer.
    soci::statement rows = (sql->prepare << "SELECT reason, comment, created FROM level_reports WHERE code = :c ORDER "
                                            "BY created DESC, user_id",
                            soci::use(code), soci::into(reason), soci::into(comment), soci::into(created));
    // Stays an empty list, not null, when the level has no reports.
    json records = json::array();
    if (rows.execute(true)) {
        do records.push_back({{"reason", reason}, {"comment", comment}, {"date", created}});
        while (rows.fetch());
    }
    return {{"date", NowMilliseconds()}, {"records", records}};
}

json AdminRenameLevel(EventContext& context) {
    context.RequireModerator();
    const std::string code = context.LevelCode("code");
    // Goes through the same cleaning as an author's name, so a moderator's name is also cut to the
    // limit and may end as "Unnamed".
    const std::string name = CleanName(context.Text("newName"));
    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    *sql << "UPDATE levels SET name = :n WHERE code = :c", soci::use(name), soci::use(code);
    sql.Commit();
    return json::object();
}

// The row stays, with its votes, reports and code. That is what lets CreateLevelFromUpload see the
// code as taken, while its search for known bytes skips the level.
json AdminDeleteLevel(EventContext& context) {
    context.RequireModerator();
    const std::string code = context.LevelCode("code");
    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    *sql << "UPDATE levels SET deleted = 1 WHERE code = :c", soci::use(code);
    sql.Commit();
    return json::object();
}

// The key is both the attribute that is read and the field that is answered: ignoreReports sent as
// 1 comes back as true. The column is joined into the SQL text because a column name cannot be a
// bound parameter, so callers must pass a fixed name and no text from a request.
json SetLevelReportMark(EventContext& context, const char* key, const char* column) {
    context.RequireModerator();
    const std::string code = context.LevelCode("code");
    const bool value = context.Flag(key);
    Database::Transaction sql(context.database);
    RequireLevel(*sql, code, context.caller);
    *sql << std::string("UPDATE levels SET ") + column + " = :v WHERE code = :c",
        soci::use(Kept(static_cast<long long>(value))), soci::use(code);
    sql.Commit();
    return {{key, value}};
}

// The request carries the mark's new value, so 0 clears it and 1 raises it again.
json AdminMarkLevelReportsAcknowledged(EventContext& context) {
    return SetLevelReportMark(context, "hasNewReports", "has_new_reports");
}

// Affects only whether later reports raise the mark; a mark already raised stays until it is
// cleared through hasNewReports.
json AdminIgnoreLevelReports(EventContext& context) {
    return SetLevelReportMark(context, "ignoreReports", "ignore_reports");
}

// Keys are matched exactly, capitals included, so the mixed spellings here are part of what a
// request must send.
const EventRegistration registrations[] = {
    {"updateLevelDoc", UpdateLevelDoc},
    {"getleveluploadurl", GetLevelUploadUrl},
    {"getlevelthumbnailurl", GetLevelThumbnailUrl},
    {"notifysnapshotplayed", NotifySnapshotPlayed},
    {"getLevelPublishStatus", GetLevelPublishStatus},
    {"setLevelPublishStatus", SetLevelPublishStatus},
    {"CastLevelVote", CastLevelVote},
    {"getMyLevelRating", GetMyLevelRating},
    {"getMyLevelReport", GetMyLevelReport},
    {"submitLevelReport", SubmitLevelReport},
    {"adminSetLevelApprovalStatus", AdminSetLevelApprovalStatus},
    {"adminGetLevelReports", AdminGetLevelReports},
    {"adminRenameLevel", AdminRenameLevel},
    {"adminDeleteLevel", AdminDeleteLevel},
    {"adminMarkLevelReportsAcknowledged", AdminMarkLevelReportsAcknowledged},
    {"adminIgnoreLevelReports", AdminIgnoreLevelReports},
};

}  // namespace
}  // namespace brambleton::server
