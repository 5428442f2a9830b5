/*
 * Runs the server program as a child process for tests and talks to it over HTTP. Construction
 * leads through Start, which settles the port, to Launch, which spawns the server and returns only
 * once it is up. Requests go through Post with a new client each time, and the helpers for events,
 * uploads and levels build on it. Query and Dump go past the server and read its database with
 * command line tools. The process id ties the controls together: it is above 0 while there is a
 * child to signal or wait for, and -1 once the child has been reaped.
 */
#include "server/backend_process.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "engine/net/transport/loopback.h"
#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"

// POSIX leaves this declaration to the program. Handing it to posix_spawn gives the children this
// process's environment.
extern char** environ;

namespace brambleton {
// Starts a program without waiting for it, so the caller has to reap the child. The first argument
// is used as a path, with no search through PATH.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    // These pointers borrow the strings' own memory, so the arguments must stay unchanged until
    // the spawn has returned.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order they are added: standard error can follow standard output into
    // the file only after that has been opened. Appending keeps what earlier runs wrote.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("Could not start " + arguments[0]);
    return child;
}

namespace {

using nlohmann::json;

int Run(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    const pid_t child = Spawn(arguments, output);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which no real exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Percent-encodes text for a query string byte by byte, so "a b/c" becomes "a%20b%2Fc". The bytes
// are taken as unsigned because std::isalnum is undefined for negative values.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.')
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

std::filesystem::path ClusterScript() {
    return BuildInfo::SourceFolder() / "tests/server/postgres_cluster.sh";
}

}  // namespace

// Gives a null value when the answer has no script data, so a refusal can be looked at without an
// exception.
json BackendAnswer::ScriptData() const {
    static const json::json_pointer path("/data/response/scriptData");
    return body.contains(path) ? body.at(path) : json();
}

std::string StoreName(const testing::TestParamInfo<Store>& info) {
    return info.param == Store::SQLite ? "SQLite" : "PostgreSQL";
}

namespace {

/// Binds a loopback socket of that type to the port (0 for any), giving the port it has, or 0 if it is taken.
int Probe(int type, int port, int& handle) {
    // The socket stays open whatever the outcome, and the caller closes it. That lets a caller
    // hold on to the port as well as test it.
    handle = socket(AF_INET, type, 0);
    sockaddr_in address = Loopback(port);
    socklen_t length = sizeof address;
    if (bind(handle, AsSocketAddress(address), sizeof address) != 0 ||
        getsockname(handle, AsSocketAddress(address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

}  // namespace

// The system picks a TCP port, and the same number is then tried over UDP; if that is taken, both
// sockets are closed and the search begins again. Nothing reserves the port after the return, so
// callers must be ready to find it taken.
int FreePort() {
    // Free over TCP and UDP alike, since a relay binds both.
    for (;;) {
        int stream = -1, datagram = -1;
        const int port = Probe(SOCK_STREAM, 0, stream);
        const bool free = port && Probe(SOCK_DGRAM, port, datagram) == port;
        close(stream);
        close(datagram);
        if (free) return port;
    }
}

// Keeps a port on which nobody answers. Both sockets stay bound for the object's life, so no other
// program gets the number, but neither listens: a TCP connection is refused and datagrams go
// unread.
DeadPort::DeadPort() {
    for (;;) {
        port = Probe(SOCK_STREAM, 0, stream);
        if (port && Probe(SOCK_DGRAM, port, datagram) == port) return;
        close(stream);
        close(datagram);
    }
}

DeadPort::~DeadPort() {
    close(stream);
    close(datagram);
}

// Start decides by these phrases whether another port is worth a try. They have to match the words
// the server prints, or a taken port ends the test at once.
bool PortWasTaken(const std::string& failure) {
    return failure.find("Could not listen on") != std::string::npos ||
           failure.find("could not have its port") != std::string::npos;
}

PostgresCluster::PostgresCluster() {
    std::string pattern = std::filesystem::temp_directory_path() / "brambleton-postgres-XXXXXX";
    // mkdtemp puts the folder's real name in place of the six X characters, inside the string
    // itself, so the pattern must be writable and is read again afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Could not make a folder for PostgreSQL");
    folder = pattern;
    // The free port may be taken (by another test's outgoing connection, say) before PostgreSQL binds it; the
    // cluster is then started again on another.
    const std::string log = folder.string() + ".log";
    for (int attempt = 0;; ++attempt) {
        const int port = FreePort();
        if (Run({"/bin/bash", ClusterScript(), "start", folder, std::to_string(port)}, log) == 0) {
            connection = fmt::format("postgresql://postgres@127.0.0.1:{}/postgres", port);
            return;
        }
        const std::string failure = Files::ReadText(log);
        // Attempts count from 0 to 4, so the fifth failure is final. A failure for another reason
        // than the address is final at once, since a new port would not cure it.
        if (attempt == 4 || failure.find("Address already in use") == std::string::npos)
            throw std::runtime_error("Could not start PostgreSQL: " + failure);
        // The log is appended to, so an old "Address already in use" left in it would make the
        // next failure look like a taken port.
        std::error_code ignored;
        std::filesystem::remove(log, ignored);
    }
}

// PostgreSQL is stopped before its folder is removed from under it. The log lies beside the
// folder, not in it, and needs a removal of its own. The error codes keep a failed removal from
// throwing out of a destructor.
PostgresCluster::~PostgresCluster() {
    Run({"/bin/bash", ClusterScript(), "stop", folder}, folder.string() + ".log");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove(folder.string() + ".log", ignored);
}

BackendProcess::BackendProcess(Store store, std::vector<std::string> options)
    : store(store), options(std::move(options)), dataFolder(data.Path()) {
    if (store == Store::PostgreSQL) {
        // The cluster has to be up before Start, because the server is given its connection string
        // as an argument.
        cluster = std::make_unique<PostgresCluster>();
        database = cluster->ConnectionString();
    }
    Start();
}

// A second server over the same state, with the same database and data folder but its own log. The
// cluster stays with the first process and stops when that is destroyed, so the first must outlive
// this one.
BackendProcess::BackendProcess(BackendProcess& sharing)
    : store(sharing.store), options(sharing.options), database(sharing.database), dataFolder(sharing.dataFolder) {
    Start();
}

BackendProcess::BackendProcess(BackendProcess& sharing, std::vector<std::string> options)
    : store(sharing.store), options(std::move(options)), database(sharing.database), dataFolder(sharing.dataFolder) {
    Start();
}

BackendProcess::~BackendProcess() {
    Stop();
}

std::filesystem::path BackendProcess::Program() const {
    return BuildInfo::BuildFolder() / "brambleton-server";
}

// What the server and the one-off commands have in common, so that both work on the same state.
// The database is empty for SQLite, and the option is then left out.
std::vector<std::string> BackendProcess::Arguments() const {
    std::vector<std::string> arguments = {Program(), "--data-dir", dataFolder};
    if (!database.empty()) arguments.insert(arguments.end(), {"--database", database});
    return arguments;
}

void BackendProcess::Start() {
    // A port is already set when the server is started again after a stop. It keeps its address
    // then, so links and clients made earlier still reach it.
    if (port) return Launch();
    // A port that the caller names stands in for the free one, and a taken one is not swapped for another.
    if (auto named = std::find(options.begin(), options.end(), "--port");
        named != options.end() && named + 1 != options.end()) {
        port = std::stoi(named[1]);
        return Launch();
    }
    // Another test may take the free port before the server binds it; the server then says so and stops.
    for (int attempt = 0;; ++attempt) {
        port = FreePort();
        try {
            return Launch();
        } catch (const std::runtime_error& failure) {
            // The failure must name the port chosen here. The colon and the space bound the
            // number, so ":4123 " is not found in ":41234 ". A clash over some other port, one
            // given in the options for instance, is thrown on, as a new free port would not help.
            const std::string own = fmt::format(":{} ", port);
            if (attempt == 4 || !PortWasTaken(failure.what()) ||
                std::string_view(failure.what()).find(own) == std::string_view::npos)
                throw;
        }
    }
}

void BackendProcess::Launch() {
    std::vector<std::string> arguments = Arguments();
    if (std::find(options.begin(), options.end(), "--port") == options.end())
        arguments.insert(arguments.end(), {"--port", std::to_string(port)});
    // Tests sign in and ask quickly; a test of the limits sets its own.
    for (const char* limit : {"--requests-per-second", "--request-burst", "--sign-ins-per-second"}) {
        if (std::find(options.begin(), options.end(), limit) == options.end()) {
            arguments.insert(arguments.end(), {limit, "0"});
        }
    }
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (data.Path() / "server.log").string();
    // The log grows over restarts, so its size before this launch marks where the new server's
    // lines begin. Logged and the failure text below both start from there.
    logStart = std::filesystem::exists(log) ? std::filesystem::file_size(log) : 0;
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    const int failed = posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("Could not start the back end");
    // Another test's server may have taken the port first and answer there. This one has the port once it says that it
    // listens, as it does only after binding it; until then it may yet stop because the port was taken. A server
    // with only other roles has no port of this kind, and is up once each of them says that it listens.
    const auto runs = [&](const char* role) { return std::ranges::find(options, role) != options.end(); };
    // With no role named, the server counts as a back end. With "--relay" alone it does not, and
    // only the relay's line is awaited. Where a back end runs beside other roles, its health
    // answer alone decides.
    const bool backEnd = runs("--backend") || (!runs("--regions") && !runs("--relay"));
    // 200 tries with 50 milliseconds between them give the server at least ten seconds.
    for (int tries = 0; tries < 200; ++tries) {
        if (backEnd && Logged("Back end at ")) {
            if (httplib::Result health = Client().Get("/health"); health && health->status == 200) return;
        }
        if (!backEnd && (!runs("--regions") || Logged("Region service of ")) &&
            (!runs("--relay") || Logged(" (UDP and TCP), reached as ")))
            return;
        int status = 0;
        // A server that has already stopped is reaped here, and the wait ends early. Setting the
        // id to -1 makes the End below do nothing; a server that is merely too slow is killed
        // there.
        if (waitpid(process, &status, WNOHANG) == process) {
            process = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    End(SIGKILL);
    // Start reads this text to tell a taken port from other failures, so it has to carry the
    // server's own words.
    throw std::runtime_error("The server did not start: " + Files::ReadText(log).substr(logStart));
}

// Asking also reaps a server that has ended. Its id is forgotten then, so no later signal can hit
// another process that was given the same number.
bool BackendProcess::Running() {
    int status = 0;
    if (process > 0 && waitpid(process, &status, WNOHANG) == process) process = -1;
    return process > 0;
}

// A stopped process keeps its sockets open, so a client may still connect but gets no answer,
// unlike with a killed server, whose port refuses.
void BackendProcess::Freeze() {
    if (process > 0) kill(process, SIGSTOP);
}

void BackendProcess::Thaw() {
    if (process > 0) kill(process, SIGCONT);
}

void BackendProcess::Stop() {
    End(SIGTERM);
}

void BackendProcess::Kill() {
    End(SIGKILL);
}

void BackendProcess::End(int signal) {
    if (process <= 0) return;
    // A frozen process would not act on SIGTERM until it continued, and the wait below would never
    // end. SIGCONT comes first for that reason and does no harm to a running one.
    kill(process, SIGCONT);
    kill(process, signal);
    int status = 0;
    // Waiting until the process is gone means that its port and files are released before a
    // restart.
    waitpid(process, &status, 0);
    process = -1;
}

// Runs the program once more as a command over the same state, whether or not the server is up.
// The server's own options are not passed on. The output may be null if only the exit code
// matters.
int BackendProcess::RunCommand(const std::vector<std::string>& extra, std::string* output) {
    std::vector<std::string> arguments = Arguments();
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const std::filesystem::path log = data.Path() / "command.log";
    // Run appends, so without this the output would begin with that of the command before.
    std::filesystem::remove(log);
    const int status = Run(arguments, log);
    if (output) *output = Files::ReadText(log);
    return status;
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Both tools print bare rows with a bar between columns, so callers can read them alike. Error
// text lands in the same file and ends up in the exception.
std::string BackendProcess::Query(const std::vector<std::string>& statements) {
    const std::filesystem::path output = data.Path() / "query.txt";
    // A query tool over the same state: the sqlite3 shell on the file, psql on the cluster.
    std::vector<std::string> arguments;
    if (store == Store::SQLite) {
        std::string script;
        // The shell takes one script, so two statements become "SELECT 1;SELECT 2;", while psql
        // takes each in an option of its own.
        for (const std::string& statement : statements) script += statement + ";";
        arguments = {"/usr/bin/sqlite3", "-batch", (dataFolder / "backend.sqlite").string(), script};
    } else {
        arguments = {"/usr/bin/psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", database};
        for (const std::string& statement : statements) arguments.insert(arguments.end(), {"-c", statement});
    }
    std::filesystem::remove(output);
    const int status = Run(arguments, output);
    std::string text = Files::ReadText(output);
    if (status != 0) throw std::runtime_error("Could not read the database: " + text);
    return text;
}

// Gives the whole content of the database as text, so that a test can compare it before and after
// a request.
std::string BackendProcess::Dump() {
    // The schema stays as it is while a test runs, so its tables are listed once.
    if (!dumpStatements.empty()) return Query(dumpStatements);
    const std::string columns =
        store == Store::SQLite
            ? "SELECT m.name || '|' || p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = "
              "'table' ORDER BY m.name, p.cid"
            : "SELECT table_name || '|' || column_name FROM information_schema.columns WHERE table_schema = 'public' "
              "ORDER BY table_name, ordinal_position";
    std::map<std::string, std::vector<std::string>> tables;
    for (const std::string& line : Lines(Query({columns}))) {
        const size_t bar = line.find('|');
        const std::string table = line.substr(0, bar), column = line.substr(bar + 1);
        // A refused request still counts as a use of its session.
        if (table == "sessions" && column == "last_seen") continue;
        // The map sorts the tables by name, and each keeps its columns in the order of the schema.
        tables[table].push_back(column);
    }
    for (const auto& [table, names] : tables) {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        dumpStatements.push_back(fmt::format("SELECT '{}'", table));
        // Ordering by every column makes the text independent of how the rows are stored. A table
        // pets with id and name gives "SELECT id, name FROM pets ORDER BY id, name", after a line
        // with the table's name.
        dumpStatements.push_back(fmt::format("SELECT {} FROM {} ORDER BY {}", list, table, list));
    }
    return Query(dumpStatements);
}

std::string BackendProcess::ServerLog() const {
    return Files::ReadText(data.Path() / "server.log");
}

// Looks only at what was logged since the last launch. The ready line of an earlier run would
// otherwise pass for the new server's.
bool BackendProcess::Logged(const std::string& text) const {
    const std::string log = ServerLog();
    return logStart <= log.size() && log.find(text, logStart) != std::string::npos;
}

std::vector<std::string> BackendProcess::EventKeys() {
    std::string output;
    EXPECT_EQ(RunCommand({"--list-events"}, &output), 0) << output;
    return Lines(output);
}

std::string BackendProcess::Host() const {
    auto host = std::find(options.begin(), options.end(), "--host");
    return host == options.end() || host + 1 == options.end() ? "127.0.0.1" : host[1];
}

httplib::Client BackendProcess::Client() const {
    auto certificate = std::find(options.begin(), options.end(), "--certificate");
    if (certificate == options.end()) {
        httplib::Client client(Host(), port);
        // A server that is frozen or stuck makes the request fail after ten seconds instead of
        // holding up the test.
        client.set_read_timeout(10);
        return client;
    }
    // Over TLS the client trusts only the server's own certificate, and checks it.
    httplib::Client client(fmt::format("https://{}:{}", Host(), port));
    client.set_ca_cert_path(certificate[1].c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(10);
    return client;
}

BackendAnswer BackendProcess::Post(const std::string& path, const std::string& body, const std::string& session,
                                   const std::string& type) {
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
    httplib::Result result = Client().Post(path.c_str(), headers, body, type.c_str());
    // Only a missing answer throws. A refusal comes back with its status for the test to judge,
    // and a body that is not JSON becomes a discarded value, not an exception.
    if (!result) throw std::runtime_error("No answer to " + path);
    BackendAnswer answer{result->status, json::parse(result->body, nullptr, false)};
    return answer;
}

BackendUser BackendProcess::SignIn(const std::string& externalId, const std::string& displayName,
                                   const std::string& secret) {
    BackendAnswer answer = Post("/v1/authenticate", json{{"authenticationType", "Google"},
                                                         {"externalId", externalId},
                                                         {"authenticationToken", secret},
                                                         {"forceCreate", true},
                                                         {"extraJson", {{"displayName", displayName}}}}
                                                        .dump());
    EXPECT_EQ(answer.status, 200) << answer.body;
    const json& data = answer.body["data"];
    return {data.value("userId", ""), data.value("sessionId", ""), data["scriptData"].value("permissionLevel", 0LL)};
}

BackendAnswer BackendProcess::Event(const BackendUser& user, const std::string& key, const json& attributes) {
    // The attributes come first and the fixed fields are written over them, so an attribute called
    // eventKey cannot redirect the event. Anything but an object counts as no attributes.
    json request = attributes.is_object() ? attributes : json::object();
    request["scriptName"] = "LogEventRequest";
    request["eventKey"] = "events/" + key;
    request["scriptData"] = json::object();
    return Post("/v1/script", json{{"scriptName", "events/" + key}, {"scriptData", request}}.dump(), user.session);
}

// For events that must succeed: a refusal fails the test but does not stop it, and the empty
// object lets a caller's lookups fall back to their defaults.
json BackendProcess::Ok(const BackendUser& user, const std::string& key, const json& attributes) {
    BackendAnswer answer = Event(user, key, attributes);
    EXPECT_EQ(answer.status, 200) << key << ": " << answer.body;
    return answer.status == 200 ? answer.ScriptData() : json::object();
}

std::string BackendProcess::Get(const std::string& link, int* status) {
    // The link's path, from this server, whichever of the servers over the same state wrote it.
    const size_t scheme = link.find("://");
    // The search starts behind the three characters of "://", so it finds the slash that ends the
    // host and not one of those two. A status of 0 tells that no answer came.
    const size_t path = scheme == std::string::npos ? std::string::npos : link.find('/', scheme + 3);
    EXPECT_NE(path, std::string::npos) << link;
    httplib::Result result = Client().Get(link.substr(path == std::string::npos ? 0 : path).c_str());
    if (status) *status = result ? result->status : 0;
    return result ? result->body : "";
}

std::string BackendProcess::Upload(const BackendUser& user, const std::string& folder, const std::string& name,
                                   const std::string& bytes) {
    // The folder and the name travel in the query and are escaped, while the bytes are the body
    // just as they are.
    const std::string path = "/v1/files?cloudPath=" + Escaped(folder) + "&cloudFilename=" + Escaped(name);
    BackendAnswer answer = Post(path, bytes, user.session, "application/octet-stream");
    EXPECT_EQ(answer.status, 200) << answer.body;
    if (answer.status != 200) return "";
    return answer.body["data"]["fileDetails"].value("uploadId", "");
}

std::vector<std::string> LevelNames(const json& list) {
    std::vector<std::string> names;
    for (const json& record : list["records"]) names.push_back(record["name"]);
    return names;
}

std::string BackendProcess::ShareLevel(const BackendUser& user, const std::string& name, const std::string& bytes,
                                       const json& extra) {
    // The hash in front keeps two levels of the same name but different content from sharing one
    // file.
    const std::string fileName = FileHash(bytes) + "-" + name;
    const std::string uploadId = Upload(user, "uploadedLevels", fileName, bytes);
    BackendAnswer link =
        Post("/v1/files/link", json{{"cloudPath", "uploadedLevels"}, {"cloudFilename", fileName}}.dump(), user.session);
    EXPECT_EQ(link.status, 200) << link.body;
    json doc = LevelDocument(FileHash(bytes), name, uploadId);
    doc["fileURL"] = link.body["data"].value("appServerUrl", "");
    // Merged last, so a test can replace any field of the document, the file's link included.
    if (extra.is_object()) doc.update(extra);
    return Ok(user, "updateLevelDoc", doc).value("code", "");
}

BackendUser BackendProcess::MakeModerator(const BackendUser& user, const std::string& externalId,
                                          const std::string& displayName) {
    std::string output;
    EXPECT_EQ(RunCommand({"--grant-moderator", user.id}, &output), 0) << output;
    // Signing in again gives a user whose permission level was read after the grant; the one
    // passed in still holds the old level. The external id must be that same user's, or another
    // account is signed in.
    return SignIn(externalId, displayName);
}

}  // namespace brambleton
