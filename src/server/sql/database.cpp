#include "server/sql/database.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <spdlog/spdlog.h>

#include <cctype>

#include "server/backend/server_clock.h"
#include "server/sql/migrations.h"

namespace brambleton::server {
namespace {

/// SQLite's own limit for copying its log into the database is 1,000 pages, about 4 MiB.
constexpr uintmax_t LongLogBytes = 32 * 1024 * 1024;
constexpr std::chrono::seconds MinimumLogRest{1};

std::string Decoded(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string Quoted(const std::string& value) {
    std::string quoted = "'";
    for (char c : value) {
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

/// SOCI reads only the "key=value" form of a PostgreSQL connection; this turns the URI form
/// (postgresql://user:password@host:port/name?key=value) into it.
std::string KeyValueForm(const std::string& connection) {
    std::string rest;
    for (const char* scheme : {"postgresql://", "postgres://"}) {
        if (connection.starts_with(scheme)) rest = connection.substr(std::string_view(scheme).size());
    }
    if (rest.empty()) return connection;
    std::string form;
    auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) form += std::string(form.empty() ? "" : " ") + key + "=" + Quoted(Decoded(value));
    };
    std::string query;
    if (size_t mark = rest.find('?'); mark != std::string::npos) {
        query = rest.substr(mark + 1);
        rest.resize(mark);
    }
    std::string name;
    if (size_t slash = rest.find('/'); slash != std::string::npos) {
        name = rest.substr(slash + 1);
        rest.resize(slash);
    }
    if (size_t at = rest.rfind('@'); at != std::string::npos) {
        std::string user = rest.substr(0, at);
        rest = rest.substr(at + 1);
        if (size_t colon = user.find(':'); colon != std::string::npos) {
            add("password", user.substr(colon + 1));
            user.resize(colon);
        }
        add("user", user);
    }
    if (size_t colon = rest.rfind(':'); colon != std::string::npos && rest.find(']') == std::string::npos) {
        add("port", rest.substr(colon + 1));
        rest.resize(colon);
    }
    add("host", rest);
    add("dbname", name);
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        if (size_t equals = pair.find('='); equals != std::string::npos) {
            form += " " + Decoded(pair.substr(0, equals)) + "=" + Quoted(Decoded(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return form;
}

}  // namespace

Database::Database(const std::string& connection, const std::filesystem::path& dataFolder, int sessions) {
    sqlite = connection.empty() || connection.starts_with("sqlite:");
    pool = std::make_unique<soci::connection_pool>(sessions);
    const std::filesystem::path file =
        connection.empty() ? dataFolder / "backend.sqlite" : std::filesystem::path(connection.substr(7));
    auto open = [&](soci::session& sql) {
        if (sqlite) {
            // Quotes let the path hold blanks; the busy wait covers the moment another connection writes.
            sql.open(soci::sqlite3, "db=\"" + file.string() + "\" timeout=30");
            sql << "PRAGMA journal_mode=WAL";
            sql << "PRAGMA synchronous=NORMAL";
        } else {
            sql.open(soci::postgresql, KeyValueForm(connection));
        }
    };
    for (int i = 0; i < sessions; ++i) open(pool->at(i));
    if (sqlite) sqliteLog = file.string() + "-wal";
    Migrate();
}

Database::~Database() = default;

Database::SingleWrite::SingleWrite(Database& database) : database(database), sql(*database.pool) {
    if (database.sqlite) turn = std::unique_lock(database.sqliteWriter);
}

Database::SingleWrite::~SingleWrite() {
    if (turn.owns_lock()) database.KeepLogShort(sql);
}

void Database::KeepLogShort(soci::session& sql) {
    // SQLite starts its log over only at a moment when no reader is using it, which under a steady load of requests
    // never comes, so the log would grow without end, and every read with it. Past a size, the writer waits for the
    // readers of the moment, which read one statement each, to finish, and empties it.
    const auto now = std::chrono::steady_clock::now();
    std::error_code missing;
    if (now - lastEmptied < MinimumLogRest || std::filesystem::file_size(sqliteLog, missing) < LongLogBytes || missing)
        return;
    lastEmptied = now;
    try {
        sql << "PRAGMA wal_checkpoint(TRUNCATE)";
    } catch (const std::exception& failure) {
        spdlog::warn("Could not empty the database's log: {}", failure.what());
    }
}

Database::Transaction::Transaction(Database& database) : connection(database) {
    *connection << (database.sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

Database::Transaction::~Transaction() {
    if (!open) return;
    try {
        *connection << "ROLLBACK";
    } catch (const std::exception& failure) {
        spdlog::error("Could not roll back: {}", failure.what());
    }
}

void Database::Transaction::Commit() {
    *connection << "COMMIT";
    open = false;
}

int Database::SchemaVersion() {
    Reader sql(*this);
    long long version = 0;
    *sql << "SELECT COALESCE(MAX(version), 0) FROM schema_migrations", soci::into(version);
    return static_cast<int>(version);
}

void Database::Migrate() {
    {
        Reader sql(*this);
        *sql << "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied BIGINT NOT NULL)";
    }
    const std::vector<Migration>& all = Migrations();
    for (size_t number = 1; number <= all.size(); ++number) {
        // Servers that start together over one database race here; the loser finds the step done when it looks again.
        for (int attempt = 0;; ++attempt) {
            try {
                if (Apply(number, all[number - 1]))
                    spdlog::info("Database schema now at {} ({})", number, all[number - 1].name);
                break;
            } catch (const std::exception& failure) {
                if (attempt > 0) throw;
                spdlog::warn("Schema step {} failed, looking again: {}", number, failure.what());
            }
        }
    }
}

bool Database::Apply(size_t number, const Migration& migration) {
    Transaction sql(*this);
    long long present = 0;
    const long long version = static_cast<long long>(number);
    *sql << "SELECT COUNT(*) FROM schema_migrations WHERE version = :v", soci::use(version), soci::into(present);
    if (present) return false;
    for (const std::string& statement : migration.statements) *sql << statement;
    const long long now = NowMilliseconds();
    *sql << "INSERT INTO schema_migrations (version, applied) VALUES (:v, :t)", soci::use(version), soci::use(now);
    sql.Commit();
    return true;
}

}  // namespace brambleton::server
