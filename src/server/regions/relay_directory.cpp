/*
 * Keeps regions, relays and lobby codes in three database tables, so its state outlives a single
 * call and is shared by whoever opens the same database. Publishing stamps a row with the current
 * time, and the lookups leave out rows whose stamp is older than the expiry; a lapsed row stays in
 * its table and counts again once it is renewed. Lobby codes have no expiry of their own: they are
 * live as long as the relay they point to. Writes run in a transaction that ends with an explicit
 * commit, lookups through a reader.
 */
#include "server/regions/relay_directory.h"

#include "server/backend/server_clock.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

// ReadRelay takes these by position, so their order must match its indices 0 to 5. The prefix `r`
// obliges a query to give relay_servers that alias.
constexpr const char* RelayColumns = "r.id, r.region_id, r.address, r.port, r.rooms, r.peers";

// Returns from inside the loop, so it takes the first row and ignores the rest; no rows gives
// nullopt. SOCI throws if a column is null or has another type than the one asked for.
std::optional<RelayRecord> ReadRelay(soci::rowset<soci::row>& rows) {
    for (const soci::row& row : rows) {
        RelayRecord relay;
        relay.id = row.get<std::string>(0);
        relay.regionId = row.get<std::string>(1);
        relay.address = row.get<std::string>(2);
        relay.port = static_cast<int>(row.get<long long>(3));
        relay.rooms = row.get<long long>(4);
        relay.peers = row.get<long long>(5);
        return relay;
    }
    return std::nullopt;
}

}  // namespace

RelayDirectory::RelayDirectory(Database& database, int64_t expirySeconds)
    : database(database), expiryMilliseconds(expirySeconds * 1000) {}

// The oldest stamp that still counts as live, bounds included: with an expiry of 30 seconds and a
// clock at 1000000, it is 970000, so a row stamped 970000 is live and one stamped 969999 is not.
int64_t RelayDirectory::OldestLive() const {
    return NowMilliseconds() - expiryMilliseconds;
}

// Stores the `queryAddress` argument and ignores the field of that name in `region`. The id is the
// key, so a repeated call overwrites the row and renews its stamp.
void RelayDirectory::PublishRegion(const RegionSettings& region, const std::string& queryAddress) {
    Database::Transaction sql(database);
    const long long now = NowMilliseconds();
    *sql << "INSERT INTO relay_regions (id, query_address, name, short_name, name_key, short_name_key, last_seen) "
            "VALUES (:i, :q, :n, :s, :nk, :sk, :t) ON CONFLICT (id) DO UPDATE SET query_address = "
            "excluded.query_address, name = excluded.name, short_name = excluded.short_name, name_key = "
            "excluded.name_key, short_name_key = excluded.short_name_key, last_seen = excluded.last_seen",
        soci::use(region.id), soci::use(queryAddress), soci::use(region.name), soci::use(region.shortName),
        soci::use(region.nameKey), soci::use(region.shortNameKey), soci::use(now);
    sql.Commit();
}

std::vector<RegionSettings> RelayDirectory::Regions() {
    Database::Reader sql(database);
    const long long oldest = OldestLive();
    soci::rowset<soci::row> rows =
        (sql->prepare << "SELECT id, query_address, name, short_name, name_key, short_name_key FROM relay_regions "
                         "WHERE last_seen >= :t ORDER BY id",
         soci::use(oldest));
    std::vector<RegionSettings> regions;
    for (const soci::row& row : rows) {
        RegionSettings& region = regions.emplace_back();
        region.id = row.get<std::string>(0);
        region.queryAddress = row.get<std::string>(1);
        region.name = row.get<std::string>(2);
        region.shortName = row.get<std::string>(3);
        region.nameKey = row.get<std::string>(4);
        region.shortNameKey = row.get<std::string>(5);
    }
    return regions;
}

void RelayDirectory::PublishRelay(const RelayRecord& relay) {
    Database::Transaction sql(database);
    const long long now = NowMilliseconds();
    // SOCI binds by reference, so the widened values need named variables that live until the
    // statement has run.
    const long long port = relay.port;
    const long long rooms = relay.rooms;
    const long long peers = relay.peers;
    *sql << "INSERT INTO relay_servers (id, region_id, address, port, rooms, peers, last_seen) VALUES (:i, :r, :a, :p, "
            ":o, :e, :t) ON CONFLICT (id) DO UPDATE SET region_id = excluded.region_id, address = excluded.address, "
            "port = excluded.port, rooms = excluded.rooms, peers = excluded.peers, last_seen = excluded.last_seen",
        soci::use(relay.id), soci::use(relay.regionId), soci::use(relay.address), soci::use(port), soci::use(rooms),
        soci::use(peers), soci::use(now);
    sql.Commit();
}

void RelayDirectory::RemoveRelay(const std::string& relayId) {
    Database::Transaction sql(database);
    *sql << "DELETE FROM relay_games WHERE server_id = :i", soci::use(relayId);
    *sql << "DELETE FROM relay_servers WHERE id = :i", soci::use(relayId);
    sql.Commit();
}

// The lobbies must go first, since their subquery finds the relay ids through the rows that the
// second statement deletes.
void RelayDirectory::RemoveRelaysAt(const std::string& address, int port) {
    Database::Transaction sql(database);
    const long long number = port;
    *sql
        << "DELETE FROM relay_games WHERE server_id IN (SELECT id FROM relay_servers WHERE address = :a AND port = :p)",
        soci::use(address), soci::use(number);
    *sql << "DELETE FROM relay_servers WHERE address = :a AND port = :p", soci::use(address), soci::use(number);
    sql.Commit();
}

// Of relays with (peers, rooms) of (4, 2), (4, 1) and (5, 0), the second wins; the id settles a
// full tie. The counts are those last published, so calls between two renewals can name the same
// relay.
std::optional<RelayRecord> RelayDirectory::LeastLoaded(const std::string& regionId) {
    Database::Reader sql(database);
    const long long oldest = OldestLive();
    soci::rowset<soci::row> rows =
        (sql->prepare << std::string("SELECT ") + RelayColumns +
                             " FROM relay_servers r WHERE r.region_id = :g AND r.last_seen >= :t ORDER BY r.peers, "
                             "r.rooms, r.id LIMIT 1",
         soci::use(regionId), soci::use(oldest));
    return ReadRelay(rows);
}

// A refused takeover changes no row and raises no error, so the caller is not told. The holder
// itself may register again, which renews `registered`.
void RelayDirectory::RegisterGame(const std::string& gameId, const std::string& relayId) {
    Database::Transaction sql(database);
    const long long now = NowMilliseconds();
    const long long oldest = OldestLive();
    // A room opens under any code that a peer names, so a code stays with the relay that holds it while that relay
    // lives: a second room under it elsewhere would take the lobby's joiners from its host.
    *sql << "INSERT INTO relay_games (game_id, server_id, registered) VALUES (:g, :s, :t) ON CONFLICT (game_id) DO "
            "UPDATE SET server_id = excluded.server_id, registered = excluded.registered WHERE relay_games.server_id "
            "= excluded.server_id OR NOT EXISTS (SELECT 1 FROM relay_servers r WHERE r.id = relay_games.server_id "
            "AND r.last_seen >= :o)",
        soci::use(gameId), soci::use(relayId), soci::use(now), soci::use(oldest);
    sql.Commit();
}

// Matching the relay too keeps a late removal by a former holder from deleting the entry of the
// relay that has since taken the code.
void RelayDirectory::RemoveGame(const std::string& gameId, const std::string& relayId) {
    Database::Transaction sql(database);
    *sql << "DELETE FROM relay_games WHERE game_id = :g AND server_id = :s", soci::use(gameId), soci::use(relayId);
    sql.Commit();
}

// A code whose relay has lapsed or been removed gives nullopt, even if its own row remains.
std::optional<RelayRecord> RelayDirectory::ServerForGame(const std::string& gameId) {
    Database::Reader sql(database);
    const long long oldest = OldestLive();
    soci::rowset<soci::row> rows =
        (sql->prepare << std::string("SELECT ") + RelayColumns +
                             " FROM relay_games g JOIN relay_servers r ON r.id = g.server_id WHERE g.game_id = :g AND "
                             "r.last_seen >= :t",
         soci::use(gameId), soci::use(oldest));
    return ReadRelay(rows);
}

}  // namespace brambleton::server
