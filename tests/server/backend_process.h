#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/online/backend_requests.h"
#include "support/temporary_folder.h"

namespace brambleton {

/// Where a back end keeps its state in a test.
enum class Store { SQLite, PostgreSQL };

/// A PostgreSQL cluster of its own, made for one test and gone with it.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();

    const std::string& ConnectionString() const { return connection; }

private:
    std::filesystem::path folder;
    std::string connection;
};

/// A signed-in user, as the back end answered.
struct BackendUser {
    std::string id;
    std::string session;
    long long permissionLevel = 0;
};

/// An answer: its HTTP status and its body.
struct BackendAnswer {
    int status = 0;
    nlohmann::json body;

    /// The script data of a script run that succeeded; null when the answer holds none, as a refusal does.
    nlohmann::json ScriptData() const;
    int Reason() const { return body.value("reason_code", 0); }
};

/// The real back end as a process of its own on a free loopback port, with a fresh data folder, spoken to over HTTP;
/// or, when its options name only the region service or the relay, the server with those alone.
class BackendProcess {
public:
    explicit BackendProcess(Store store, std::vector<std::string> options = {});
    /// A second server over the state and the files of another, as behind a balancer.
    explicit BackendProcess(BackendProcess& sharing);
    /// The same, with options of its own in place of the other's.
    BackendProcess(BackendProcess& sharing, std::vector<std::string> options);
    ~BackendProcess();

    /// The first start takes a free port, and a fresh one if another process takes it first; later starts keep it.
    void Start();
    void Stop();
    /// Ends the process at once, with no chance to tidy up, as a machine that dies.
    void Kill();
    /// Stops the process without ending it, so that it takes connections and answers nothing, and lets it go on.
    void Freeze();
    void Thaw();
    /// Runs the program once more with these arguments and the same data, giving its exit status and output.
    int RunCommand(const std::vector<std::string>& arguments, std::string* output = nullptr);

    /// Runs statements on the server's database behind its back, giving what they print, a row a line.
    std::string Query(const std::vector<std::string>& statements);
    /// Every row of every table as text, sorted, leaving out only when each session was last used.
    std::string Dump();
    /// What the server has logged since it first started.
    std::string ServerLog() const;
    /// Whether it has logged this since it last started: how a test knows that a port is this server's own, and not
    /// that of another test's server which took it first.
    bool Logged(const std::string& text) const;
    /// The event keys that the server answers, from its own table.
    std::vector<std::string> EventKeys();

    /// False once the process has ended, by itself or by a signal.
    bool Running();

    int Port() const { return port; }
    /// The loopback address that it listens on: 127.0.0.1 unless its options say "--host".
    std::string Host() const;
    const std::filesystem::path& DataFolder() const { return dataFolder; }
    httplib::Client Client() const;

    BackendUser SignIn(const std::string& externalId, const std::string& displayName = "Player",
                       const std::string& secret = "secret of the device");
    BackendAnswer Post(const std::string& path, const std::string& body, const std::string& session = "",
                       const std::string& type = "application/json");
    /// Runs "events/" + key with these attributes.
    BackendAnswer Event(const BackendUser& user, const std::string& key, const nlohmann::json& attributes = {});
    /// The script data of an event that must succeed.
    nlohmann::json Ok(const BackendUser& user, const std::string& key, const nlohmann::json& attributes = {});
    std::string Get(const std::string& link, int* status = nullptr);

    /// Stores a file as the game's file storage does, and gives its upload id.
    std::string Upload(const BackendUser& user, const std::string& folder, const std::string& name,
                       const std::string& bytes);
    /// Uploads a level as the game does, and gives its code.
    std::string ShareLevel(const BackendUser& user, const std::string& name, const std::string& bytes,
                           const nlohmann::json& extra = {});
    /// Makes a user a moderator through the server's own command.
    BackendUser MakeModerator(const BackendUser& user, const std::string& externalId,
                              const std::string& displayName = "Player");

private:
    void Launch();
    void End(int signal);
    std::filesystem::path Program() const;
    std::vector<std::string> Arguments() const;

    Store store;
    std::vector<std::string> options;
    std::unique_ptr<PostgresCluster> cluster;
    std::string database;
    TemporaryFolder data;
    std::filesystem::path dataFolder;
    int port = 0;
    pid_t process = -1;
    uintmax_t logStart = 0;
    std::vector<std::string> dumpStatements;
};

/// The names of the levels of a level list answer, in its order.
std::vector<std::string> LevelNames(const nlohmann::json& list);

/// Starts a program with its output and errors appended to a file, and gives its process.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output);

/// A port that nothing had over TCP or UDP a moment ago.
int FreePort();

/// A loopback port that this holds bound over TCP and UDP, never listening, for as long as it lives: a connection to
/// it is refused, and no other test's server can take the port meanwhile and answer in its stead.
class DeadPort {
public:
    DeadPort();
    ~DeadPort();
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;

    int Port() const { return port; }

private:
    int stream = -1;
    int datagram = -1;
    int port = 0;
};

/// Whether a server failed to start because another process had one of its ports.
bool PortWasTaken(const std::string& failure);

/// Runs each test of a suite against SQLite and against PostgreSQL.
class BackendTest : public testing::TestWithParam<Store> {};

std::string StoreName(const testing::TestParamInfo<Store>& info);

#define INSTANTIATE_BACKEND_TEST_SUITE(suite) \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(Store::SQLite, Store::PostgreSQL), StoreName)

}  // namespace brambleton
