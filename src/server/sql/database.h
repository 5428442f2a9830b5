#pragma once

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

    bool IsSqlite() const { return sqlite; }

    /// One pooled connection, for reads that need no transaction.
    class Reader {
    public:
        explicit Reader(Database& database) : sql(*database.pool) {}
        soci::session& operator*() { return sql; }
        soci::session* operator->() { return &sql; }

    private:
        soci::session sql;
    };

    /// Everything done through it happens together or not at all: without `Commit` it rolls back.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        soci::session& operator*() { return sql; }
        soci::session* operator->() { return &sql; }
        void Commit();

    private:
        std::unique_lock<std::mutex> writer;
        soci::session sql;
        bool open = true;
    };

    /// The newest migration that the schema has had.
    int SchemaVersion();

private:
    void Migrate();
    /// False when the step was there already.
    bool Apply(size_t number, const Migration& migration);

    bool sqlite = false;
    std::unique_ptr<soci::connection_pool> pool;
    std::mutex sqliteWriter;
};

}  // namespace brambleton::server
