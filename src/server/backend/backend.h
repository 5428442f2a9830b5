#pragma once

#include <memory>

#include "server/backend/accounts.h"
#include "server/backend/file_store.h"
#include "server/backend/rate_limiter.h"
#include "server/server_settings.h"
#include "server/sql/database.h"

namespace httplib {
class Server;
}

namespace brambleton::server {

/// The back end's routes over its state. Every route answers JSON, and every refusal holds the same fields
/// (docs/server.md), with nothing changed.
class Backend {
public:
    explicit Backend(const ServerSettings& settings);

    void Install(httplib::Server& http);
    Database& Data() { return database; }

private:
    const ServerSettings& settings;
    Database database;
    Accounts accounts;
    FileStore files;
    RateLimiter perUser;
    RateLimiter perAddress;
};

}  // namespace brambleton::server
