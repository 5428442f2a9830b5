#include "server/sql/migrations.h"

namespace brambleton::server {

// Only types and statements that SQLite and PostgreSQL read alike: TEXT, BIGINT, DOUBLE PRECISION; flags are 0 or 1;
// times are milliseconds since 1970 unless a column says ticks.
const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> all = {
        {"accounts",
         {
             "CREATE TABLE users (id TEXT PRIMARY KEY, display_name TEXT NOT NULL, permission_level BIGINT NOT NULL "
             "DEFAULT 0, next_login_permission BIGINT, frozen_lobby_code TEXT UNIQUE, created BIGINT NOT NULL)",
             // The secret is kept only as a salted hash; an anonymous id, which is its own secret, only as a hash.
             "CREATE TABLE identities (kind TEXT NOT NULL, external_id TEXT NOT NULL, salt TEXT NOT NULL, "
             "secret_hash TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (kind, external_id))",
             "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, permission_level BIGINT NOT "
             "NULL, created BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
             "CREATE INDEX sessions_by_user ON sessions (user_id)",
             // A ban without an end is for good.
             "CREATE TABLE bans (user_id TEXT PRIMARY KEY, ends BIGINT, reason TEXT NOT NULL, banned_by TEXT NOT "
             "NULL, created BIGINT NOT NULL)",
         }},
        {"levels",
         {
             "CREATE TABLE uploads (id TEXT PRIMARY KEY, user_id TEXT NOT NULL, folder TEXT NOT NULL, file_name TEXT "
             "NOT NULL, size BIGINT NOT NULL, sha1 TEXT NOT NULL, created BIGINT NOT NULL)",
             "CREATE INDEX uploads_by_name ON uploads (user_id, folder, file_name)",
             // An upload address handed out for a later form post; kept only as a hash, and good once.
             "CREATE TABLE upload_tickets (ticket_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, upload_data TEXT NOT "
             "NULL, expires BIGINT NOT NULL)",
             // Rows are never deleted, so a code is never handed out twice.
             "CREATE TABLE levels (code TEXT PRIMARY KEY, name TEXT NOT NULL, author_id TEXT NOT NULL, file_hash TEXT "
             "NOT NULL, upload_id TEXT NOT NULL, thumbnail_id TEXT, published BIGINT NOT NULL, level_type TEXT NOT "
             "NULL, level_version BIGINT NOT NULL, has_mods BIGINT NOT NULL, approval_status BIGINT NOT NULL DEFAULT "
             "0, deleted BIGINT NOT NULL DEFAULT 0, created BIGINT NOT NULL, play_count BIGINT NOT NULL DEFAULT 0, "
             "get_count BIGINT NOT NULL DEFAULT 0, rating BIGINT NOT NULL DEFAULT 1, attempts BIGINT NOT NULL "
             "DEFAULT 0, successes BIGINT NOT NULL DEFAULT 0, has_new_reports BIGINT NOT NULL DEFAULT 0, "
             "ignore_reports BIGINT NOT NULL DEFAULT 0, first_clear TEXT)",
             "CREATE INDEX levels_by_author ON levels (author_id, file_hash)",
             "CREATE INDEX levels_by_date ON levels (created)",
             "CREATE TABLE votes (code TEXT NOT NULL, user_id TEXT NOT NULL, vote BIGINT NOT NULL, PRIMARY KEY (code, "
             "user_id))",
             "CREATE TABLE plays (code TEXT NOT NULL, user_id TEXT NOT NULL, played BIGINT NOT NULL)",
             "CREATE INDEX plays_by_time ON plays (played, code)",
             "CREATE TABLE attempt_players (code TEXT NOT NULL, user_id TEXT NOT NULL, succeeded BIGINT NOT NULL, "
             "PRIMARY KEY (code, user_id))",
             "CREATE TABLE level_reports (code TEXT NOT NULL, user_id TEXT NOT NULL, reason BIGINT NOT NULL, comment "
             "TEXT NOT NULL, created BIGINT NOT NULL, PRIMARY KEY (code, user_id))",
         }},
        {"challenges",
         {
             // One row per group of players, level and coin rule: the group's best. The group is its sorted ids.
             "CREATE TABLE challenge_times (code TEXT NOT NULL, players TEXT NOT NULL, num_players BIGINT NOT NULL, "
             "all_coins BIGINT NOT NULL, seconds DOUBLE PRECISION NOT NULL, set_at BIGINT NOT NULL, PRIMARY KEY (code, "
             "players, all_coins))",
             "CREATE INDEX challenge_times_by_rank ON challenge_times (code, num_players, all_coins, seconds)",
         }},
        {"lobbies",
         {
             // A lobby is known by its owner's id; its record is the JSON object of its lobby data keys.
             "CREATE TABLE lobbies (match_id TEXT PRIMARY KEY, lobby_code TEXT NOT NULL UNIQUE, version TEXT NOT "
             "NULL, data TEXT NOT NULL, last_heartbeat BIGINT NOT NULL, created BIGINT NOT NULL)",
             "CREATE INDEX lobbies_by_version ON lobbies (version, last_heartbeat)",
             "CREATE TABLE lobby_reservations (match_id TEXT NOT NULL, user_id TEXT NOT NULL, expires BIGINT NOT "
             "NULL, PRIMARY KEY (match_id, user_id))",
         }},
        {"moderation",
         {
             "CREATE TABLE user_reports (id TEXT PRIMARY KEY, reporter_id TEXT NOT NULL, reported_id TEXT NOT NULL, "
             "reason BIGINT NOT NULL, comments TEXT NOT NULL, chat_log TEXT NOT NULL, level_code TEXT NOT NULL, "
             "created_ticks BIGINT NOT NULL, acknowledged BIGINT NOT NULL DEFAULT 0)",
             "CREATE INDEX user_reports_by_time ON user_reports (created_ticks)",
             "CREATE TABLE batches (id TEXT PRIMARY KEY, name TEXT NOT NULL, publish_after_ticks BIGINT NOT NULL, "
             "codes TEXT NOT NULL)",
             "CREATE TABLE featured_feed (place BIGINT PRIMARY KEY, code TEXT NOT NULL)",
             "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
         }},
        {"session expiry",
         {
             "CREATE INDEX sessions_by_last_seen ON sessions (last_seen)",
         }},
        {"relays",
         {
             // Each region service and each relay renews its own row while it runs; the lobbies of a relay that
             // stopped without a word die with its row's age.
             "CREATE TABLE relay_regions (id TEXT PRIMARY KEY, query_address TEXT NOT NULL, name TEXT NOT NULL, "
             "short_name TEXT NOT NULL, name_key TEXT NOT NULL, short_name_key TEXT NOT NULL, last_seen BIGINT NOT "
             "NULL)",
             "CREATE TABLE relay_servers (id TEXT PRIMARY KEY, region_id TEXT NOT NULL, address TEXT NOT NULL, port "
             "BIGINT NOT NULL, rooms BIGINT NOT NULL, peers BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
             "CREATE INDEX relay_servers_by_load ON relay_servers (region_id, peers, rooms)",
             "CREATE TABLE relay_games (game_id TEXT PRIMARY KEY, server_id TEXT NOT NULL, registered BIGINT NOT "
             "NULL)",
             "CREATE INDEX relay_games_by_server ON relay_games (server_id)",
         }},
        {"lobby expiry",
         {
             // Every new lobby sweeps away those that have expired.
             "CREATE INDEX lobbies_by_heartbeat ON lobbies (last_heartbeat)",
         }},
    };
    return all;
}

}  // namespace brambleton::server
