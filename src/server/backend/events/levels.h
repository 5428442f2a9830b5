#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace soci {
class session;
}

namespace brambleton::server {

struct Caller;
class Bindings;

/// What the server keeps of a shared level, besides its counts.
struct Level {
    std::string code;
    std::string name;
    std::string authorId;
    std::string uploadId;
    std::string thumbnailId;
    std::string levelType;
    long long published = 0;
    long long levelVersion = 0;
    long long approvalStatus = 0;
    long long deleted = 0;
    long long ignoreReports = 0;

    /// The status by which an author takes back their own level.
    static constexpr long long DeletedByAuthor = 6;

    /// Gone for all but moderators: deleted by its author or by a moderator.
    bool IsGone() const { return deleted || approvalStatus == DeletedByAuthor; }
};

std::optional<Level> LoadLevel(soci::session& sql, const std::string& code);

/// The level, refusing the request when there is none that the caller may see.
Level RequireLevel(soci::session& sql, const std::string& code, const Caller& caller);

/// The level records that the browser reads, in the order of the query; `where` and `order` may use `bindings`.
/// `from` may join more tables onto "levels l". `total`, when given, learns how many levels the whole list holds,
/// or stays empty when the page cannot tell: it has no row, and either asked for none or begins past the start.
nlohmann::json LevelRecords(soci::session& sql, const Caller& caller, const std::string& from, const std::string& where,
                            const std::string& order, long long limit, long long offset, Bindings& bindings,
                            std::optional<long long>* total = nullptr);

bool IsLevelType(const std::string& type);

}  // namespace brambleton::server
