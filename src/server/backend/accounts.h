#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/backend/caller.h"

namespace soci {
class session;
}

namespace brambleton::server {

class Database;
struct ServerSettings;

/// How a user proves who they are. An anonymous id is its own secret; a platform account and a user name each bring
/// a secret of their own, which the first sign-in sets and every later one must repeat.
enum class SignInKind { Anonymous, Platform, Universal };

struct SignIn {
    SignInKind kind = SignInKind::Anonymous;
    std::string externalId;
    std::string secret;
    std::string displayName;
    /// Without it an unknown identity is refused instead of getting a new user.
    bool createMissing = true;
};

struct SignedIn {
    Caller caller;
    std::string sessionToken;
    bool newUser = false;
};

struct BanState {
    bool permanent = false;
    /// Whole hours left, at least 1, for a ban with an end.
    int64_t hoursToGo = 0;
    std::string reason;
};

/// Users, their identities, sessions and bans.
class Accounts {
public:
    Accounts(Database& database, const ServerSettings& settings);

    /// Refuses a wrong secret, an unknown identity that may not be made, and a malformed one.
    SignedIn Open(const SignIn& request);

    /// The user of a live session; none for an unknown or idle one.
    std::optional<Caller> Resume(const std::string& sessionToken);

    /// Makes a user a moderator (or back with level 0); for the operator only, never for a request.
    static bool SetPermissionLevel(Database& database, const std::string& userId, int64_t level);

    static std::optional<BanState> BanOf(soci::session& sql, const std::string& userId);
    static std::optional<std::string> DisplayNameOf(soci::session& sql, const std::string& userId);

    static constexpr int64_t MaxBanHours = 596523;
    static constexpr size_t MaxDisplayName = 64;

private:
    Database& database;
    const ServerSettings& settings;
};

std::string Sha256Hex(const std::string& text);

}  // namespace brambleton::server
