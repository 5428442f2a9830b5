#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/sql/sql.h"

namespace brambleton::server {

struct Migration;

/// The back end's state: SQLite in the data folder, or PostgreSQL. Both run the same schema and the same queries;
/// only the way a writing transaction begins differs, since SQLite has one writer at a time.
class Database {
public:
    /// An empty connection gives SQLite at dataFolder/backend.sqlite. Brings the schema up to date.
    Database(const std::string& connection, const std::filesystem::path& dataFolder, int sessions);
    ~Database();

    /// One pooled connection, for reads that need no transaction.
    class Reader {
    public:
        explicit Reader(Database& database) : sql(*database.pool) {}
        soci::session& operator*() { return sql; }
        soci::session* operator->() { return &sql; }

    private:
        soci::session sql;
    };

    /// One pooled connection for a write that is a single statement, and so a transaction of its own that needs no
    /// begin and commit to wait for. On SQLite it waits its turn among the writers.
    class SingleWrite {
    public:
        explicit SingleWrite(Database& database);
        ~SingleWrite();
        SingleWrite(const SingleWrite&) = delete;
        SingleWrite& operator=(const SingleWrite&) = delete;
        soci::session& operator*() { return sql; }
        soci::session* operator->() { return &sql; }

    private:
        Database& database;
        std::unique_lock<std::mutex> turn;
        soci::session sql;
    };

    /// Everything done through it happens together or not at all: without `Commit` it rolls back.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        soci::session& operator*() { return *connection; }
        soci::session* operator->() { return &*connection; }
        void Commit();

    private:
        SingleWrite connection;
        bool open = true;
    };

    /// The newest migration that the schema has had.
    int SchemaVersion();

private:
    /// On SQLite, with the writers' turn: empties the log when it has grown long.
    void KeepLogShort(soci::session& sql);
    void Migrate();
    /// False when the step was there already.
    bool Apply(size_t number, const Migration& migration);

    bool sqlite = false;
    std::unique_ptr<soci::connection_pool> pool;
    std::mutex sqliteWriter;
    std::filesystem::path sqliteLog;
    std::chrono::steady_clock::time_point lastEmptied;
};

}  // namespace brambleton::server
