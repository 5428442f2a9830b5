/*
 * Signs users in, turns a session token back into its user, and tells who is banned. A sign-in
 * looks the identity up and does the slow hashing outside any write, then looks again inside one
 * transaction that writes user, identity and session together. The client gets the raw token while
 * the database keeps its SHA-256, so resuming a session hashes what the client sends and searches
 * for that. The permission level is copied into the session at sign-in, with -1 for a banned user,
 * and later requests read that copy.
 */
#include "server/backend/accounts.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include "server/backend/clip_text.h"
#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/server_settings.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

// The count is not stored beside the hashes, so changing it makes every secret hash already in the
// database stop matching.
constexpr int SecretIterations = 10000;
// Both limits count bytes and are checked before anything is hashed or looked up.
constexpr size_t MaxExternalId = 256;
constexpr size_t MaxSecret = 1024;
// One minute: a busy session rewrites its last_seen about once a minute instead of on each
// request.
constexpr int64_t LastSeenResolution = 60 * 1000;

// Two lower-case digits for each byte, high half first, so the byte 0x3f gives "3f" and 32 bytes
// give 64 characters.
std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// PBKDF2 with HMAC-SHA-256. The salt goes in as the characters of its text, not decoded, and the
// same secret and salt give the same 64 characters again, which is what CheckSecret relies on.
std::string HashSecret(const std::string& secret, const std::string& salt) {
    unsigned char key[32];
    // The call returns 1 on success. Going on after anything else would store a key made of
    // uninitialised bytes.
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          SecretIterations, EVP_sha256(), sizeof key, key) != 1) {
        throw std::runtime_error("Could not hash a secret");
    }
    return Hex(key, sizeof key);
}

/// Compares without stopping at the first difference, so that the time taken tells nothing.
bool SameText(const std::string& a, const std::string& b) {
    // The loop below indexes both texts by the length of a, so unequal lengths must leave first.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // XOR gives zero where two characters agree, and OR collects the rest, so one differing
    // character keeps the result non-zero to the end.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// These names are stored in identities.kind and searched by, so renaming one would cut its
// existing users off from their accounts.
const char* KindName(SignInKind kind) {
    switch (kind) {
        case SignInKind::Anonymous: return "anonymous";
        case SignInKind::Platform: return "platform";
        case SignInKind::Universal: return "universal";
    }
    return "";
}

// Drops control characters but keeps bytes from 128 up, so UTF-8 names survive. The cast matters
// where char is signed: those bytes would be negative and fail the test. A name of only tabs ends
// as "Player".
std::string CleanDisplayName(const std::string& name) {
    std::string clean;
    for (char c : name) {
        if (static_cast<unsigned char>(c) >= 32 && c != 127) clean += c;
    }
    clean = ClipText(clean, Accounts::MaxDisplayName);
    return clean.empty() ? "Player" : clean;
}

}  // namespace

// Unsalted on purpose of lookup: the same text gives the same 64 characters, so a token or an
// anonymous id can be found by its hash.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

// Both are kept as references and must outlive this object.
Accounts::Accounts(Database& database, const ServerSettings& settings) : database(database), settings(settings) {}

namespace {

/// How an identity signs in: its user, and its secret as a salted hash.
struct Identity {
    std::string userId, salt, secretHash;
    // Lets Open see whether the row changed between its two lookups.
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> FindIdentity(soci::session& sql, const std::string& kind, const std::string& externalId) {
    Identity identity;
    // Starts as null and becomes ok only when a row was fetched, which tells a missing identity
    // from a found one.
    soci::indicator found = soci::i_null;
    sql << "SELECT user_id, salt, secret_hash FROM identities WHERE kind = :k AND external_id = :e", soci::use(kind),
        soci::use(externalId), soci::into(identity.userId, found), soci::into(identity.salt),
        soci::into(identity.secretHash);
    if (found != soci::i_ok) return std::nullopt;
    return identity;
}

/// The identity as a new user has it: a fresh salt, and the secret hashed with it.
Identity NewIdentity(const SignIn& request) {
    // The first random id becomes the user's id, the second the salt. An anonymous identity keeps
    // an empty hash, which CheckSecret does not look at.
    Identity identity{RandomId(), RandomId(), ""};
    if (request.kind != SignInKind::Anonymous) identity.secretHash = HashSecret(request.secret, identity.salt);
    return identity;
}

// An anonymous request passes at once, because finding its row by the hash of the id was already
// the proof.
void CheckSecret(const SignIn& request, const Identity& identity) {
    if (request.kind != SignInKind::Anonymous &&
        !SameText(HashSecret(request.secret, identity.salt), identity.secretHash)) {
        throw Refusal(403, Reason::BadCredentials, "The identity's secret does not match");
    }
}

}  // namespace

SignedIn Accounts::Open(const SignIn& request) {
    if (request.externalId.empty() || request.externalId.size() > MaxExternalId || request.secret.size() > MaxSecret) {
        throw BadRequest("The identity is empty or too long");
    }
    if (request.kind != SignInKind::Anonymous && request.secret.empty()) throw BadRequest("The secret is empty");
    // An anonymous id works like a password, so its hash is stored in its place. The other kinds
    // have a separate secret, and their id is stored as it came.
    const std::string externalId =
        request.kind == SignInKind::Anonymous ? Sha256Hex(request.externalId) : request.externalId;
    const std::string kind = KindName(request.kind);
    const int64_t now = NowMilliseconds();

    // The secret's hash is slow on purpose, so it is checked, or made, before the writing transaction: inside it, it
    // would hold back every other writer of SQLite meanwhile.
    std::optional<Identity> known;
    {
        Database::Reader sql(database);
        known = FindIdentity(*sql, kind, externalId);
    }
    if (known) {
        CheckSecret(request, *known);
    } else if (!request.createMissing) {
        throw Refusal(403, Reason::BadCredentials, "There is no such user");
    }
    // Stays empty for a known identity. It is not used then, since a known row that has vanished
    // by the second lookup is refused below.
    const Identity made = known ? Identity{} : NewIdentity(request);

    Database::Transaction sql(database);
    SignedIn result;
    // A sign-in of the same identity at the same moment may have made it since; it is then checked as it is now.
    const std::optional<Identity> stored = FindIdentity(*sql, kind, externalId);
    // An unchanged row skips a second hashing. If two first sign-ins run at once, both find
    // nothing before; the later one finds the other's row here, is checked against it and drops
    // the identity it made.
    if (stored && stored != known) CheckSecret(request, *stored);
    if (!stored && known) throw Refusal(403, Reason::BadCredentials, "There is no such user");
    const Identity identity = stored ? *stored : made;
    const std::string& userId = identity.userId;
    if (!stored) {
        *sql << "INSERT INTO users (id, display_name, created) VALUES (:i, :n, :t)", soci::use(userId),
            soci::use(Kept(CleanDisplayName(request.displayName))), soci::use(Kept(static_cast<long long>(now)));
        *sql << "INSERT INTO identities (kind, external_id, salt, secret_hash, user_id) VALUES (:k, :e, :s, :h, :u)",
            soci::use(kind), soci::use(externalId), soci::use(identity.salt), soci::use(identity.secretHash),
            soci::use(userId);
        result.newUser = true;
    }
    // A returning user is renamed by this. Without a name in the request the stored one stays,
    // where cleaning an empty name would overwrite it with "Player".
    if (!request.displayName.empty()) {
        *sql << "UPDATE users SET display_name = :n WHERE id = :i",
            soci::use(Kept(CleanDisplayName(request.displayName))), soci::use(userId);
    }

    // Read back after the update, so the answer carries the name as it is stored.
    long long level = 0;
    long long nextLevel = 0;
    soci::indicator hasNext = soci::i_null;
    std::string name;
    *sql << "SELECT permission_level, next_login_permission, display_name FROM users WHERE id = :i", soci::use(userId),
        soci::into(level), soci::into(nextLevel, hasNext), soci::into(name);
    // NULL means no such request. The minimum can lower but not raise: level 2 with a wish of 0
    // gives 0, level 0 with a wish of 2 stays 0. Clearing it in the same transaction makes it
    // count once.
    if (hasNext == soci::i_ok) {
        // A moderator's own request to sign in once with a lower level, to see the game as others do.
        level = std::min(level, nextLevel);
        *sql << "UPDATE users SET next_login_permission = NULL WHERE id = :i", soci::use(userId);
    }
    // A banned user still gets a session, but at level -1, which SetPermissionLevel leaves alone.
    if (BanOf(*sql, userId)) level = -1;

    // Sessions that have ended go as new ones begin.
    const long long idleSince = now - settings.sessionIdleSeconds * 1000;
    *sql << "DELETE FROM sessions WHERE last_seen < :t", soci::use(idleSince);
    result.sessionToken = RandomId() + RandomId();
    *sql << "INSERT INTO sessions (token_hash, user_id, permission_level, created, last_seen) VALUES (:h, :u, :p, :c, "
            ":l)",
        soci::use(Kept(Sha256Hex(result.sessionToken))), soci::use(userId), soci::use(level),
        soci::use(Kept(static_cast<long long>(now))), soci::use(Kept(static_cast<long long>(now)));
    // Commits before the token is handed out, so the client does not get one whose session was
    // never stored.
    sql.Commit();
    result.caller = Caller{userId, name, level};
    return result;
}

// Gives the level stored in the session, not the user's current one, but the user's current
// display name.
std::optional<Caller> Accounts::Resume(const std::string& sessionToken) {
    if (sessionToken.empty() || sessionToken.size() > 128) return std::nullopt;
    const std::string tokenHash = Sha256Hex(sessionToken);
    const int64_t now = NowMilliseconds();
    Caller caller;
    long long lastSeen = 0;
    {
        Database::Reader sql(database);
        soci::indicator found = soci::i_null;
        *sql << "SELECT s.user_id, s.permission_level, s.last_seen, u.display_name FROM sessions s JOIN users u ON "
                "u.id = s.user_id WHERE s.token_hash = :h",
            soci::use(tokenHash), soci::into(caller.userId, found), soci::into(caller.permissionLevel),
            soci::into(lastSeen), soci::into(caller.displayName);
        if (found != soci::i_ok) return std::nullopt;
    }
    // Rows of idle sessions stay until some later sign-in deletes them, so the age is tested here
    // too. An age of exactly the limit still passes.
    if (now - lastSeen > settings.sessionIdleSeconds * 1000) return std::nullopt;
    if (now - lastSeen > LastSeenResolution) {
        Database::SingleWrite sql(database);
        *sql << "UPDATE sessions SET last_seen = :t WHERE token_hash = :h",
            soci::use(Kept(static_cast<long long>(now))), soci::use(tokenHash);
    }
    return caller;
}

// Returns false and changes nothing for an unknown user. Open sessions at -1 keep that level, so a
// promotion does not lift a ban from them.
bool Accounts::SetPermissionLevel(Database& database, const std::string& userId, int64_t level) {
    Database::Transaction sql(database);
    long long known = 0;
    *sql << "SELECT COUNT(*) FROM users WHERE id = :i", soci::use(userId), soci::into(known);
    if (!known) return false;
    *sql << "UPDATE users SET permission_level = :p WHERE id = :i", soci::use(Kept(static_cast<long long>(level))),
        soci::use(userId);
    // Sessions already open take the new level at once.
    *sql << "UPDATE sessions SET permission_level = :p WHERE user_id = :i AND permission_level >= 0",
        soci::use(Kept(static_cast<long long>(level))), soci::use(userId);
    sql.Commit();
    return true;
}

// An end of NULL means a permanent ban. A ban whose end has passed counts as none, though its row
// stays.
std::optional<BanState> Accounts::BanOf(soci::session& sql, const std::string& userId) {
    long long ends = 0;
    soci::indicator hasEnd = soci::i_null;
    std::string reason;
    soci::indicator found = soci::i_null;
    // The row is recognised by its reason, because ends may itself be NULL.
    sql << "SELECT ends, reason FROM bans WHERE user_id = :u", soci::use(userId), soci::into(ends, hasEnd),
        soci::into(reason, found);
    if (found != soci::i_ok) return std::nullopt;
    BanState ban;
    ban.reason = reason;
    if (hasEnd != soci::i_ok) {
        ban.permanent = true;
        return ban;
    }
    const int64_t left = ends - NowMilliseconds();
    if (left <= 0) return std::nullopt;
    constexpr int64_t hour = 3600 * 1000;
    // Rounds up to whole hours: 90 minutes are 5400000 ms, and adding 3599999 before dividing by
    // 3600000 gives 2. A single millisecond left gives 1.
    ban.hoursToGo = std::max<int64_t>(1, (left + hour - 1) / hour);
    return ban;
}

std::optional<std::string> Accounts::DisplayNameOf(soci::session& sql, const std::string& userId) {
    std::string name;
    soci::indicator found = soci::i_null;
    sql << "SELECT display_name FROM users WHERE id = :i", soci::use(userId), soci::into(name, found);
    if (found != soci::i_ok) return std::nullopt;
    return name;
}

}  // namespace brambleton::server
