#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

#include "drive.h"
#include "drive_client.h"
#include "support/online/backend_requests.h"

namespace brambleton::drive {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

enum class Kind { Heartbeat, List };

/// What each kind of request took, and every answer that was not a success.
struct Timings {
    std::mutex mutex;
    std::vector<double> heartbeats, lists;
    /// How long after its time each request went out: the driver's own delay, which must stay small for the
    /// figures above to be the server's.
    std::vector<double> lateness;
    int errors = 0;

    void Add(Kind kind, double milliseconds, double late, const DriveClient::Answer& answer) {
        std::lock_guard lock(mutex);
        (kind == Kind::Heartbeat ? heartbeats : lists).push_back(milliseconds);
        lateness.push_back(late);
        if (answer.status == 200) return;
        // The first few say what went wrong; the count says how often.
        if (++errors <= 5) {
            std::cerr << fmt::format("{} answered {}: {}\n", kind == Kind::Heartbeat ? "Heartbeat" : "Level list",
                                     answer.status, answer.body.dump());
        }
    }
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// Runs the work for every index on a few threads at once; false when any of it failed.
bool ForEach(int count, int threads, const std::function<bool(int)>& work) {
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    std::vector<std::thread> workers;
    for (int t = 0; t < std::min(threads, count); ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count && !failed; i = next++) {
                if (!work(i)) failed = true;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    return !failed;
}

bool SignIn(DriveClient& client, int i) {
    if (client.SignIn(fmt::format("load-{}", i), fmt::format("Player {}", i))) return true;
    std::cerr << "Could not sign in user " << i << "\n";
    return false;
}

bool MakeLobby(DriveClient& client) {
    DriveClient::Answer created = client.Event("createMatch_JS", json::object());
    DriveClient::Answer written = client.Event(
        "setLobbyData", {{"matchID", client.UserId()}, {"matchData", {{"version", "load"}, {"numPlayers", 1}}}});
    if (created.status == 200 && written.status == 200) return true;
    std::cerr << "Could not make a lobby: " << created.body << " " << written.body << "\n";
    return false;
}

/// A level to list, as one of a small shared catalogue.
bool ShareLevel(DriveClient& client, int i) {
    const std::string bytes = fmt::format("level {}", i);
    const std::string hash = FileHash(bytes);
    DriveClient::Answer stored =
        client.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + hash, bytes, "application/octet-stream");
    if (stored.status != 200 || stored.UploadId().empty()) {
        std::cerr << "Could not store a level: " << stored.status << " " << stored.body << "\n";
        return false;
    }
    DriveClient::Answer level =
        client.Event("updateLevelDoc", LevelDocument(hash, fmt::format("Level {}", i), stored.UploadId()));
    if (level.status == 200) return true;
    std::cerr << "Could not share a level: " << stored.body << " " << level.body << "\n";
    return false;
}

/// When each user next sends something. Each user has one request in the queue at a time, so that no user sends
/// two at once, as the game does not.
struct Due {
    Clock::time_point time;
    int user;
    bool operator>(const Due& other) const { return time > other.time; }
};

class Schedule {
public:
    Schedule(const LoadOptions& options, Clock::time_point start) : options(options), start(start) {
        end = At(options.seconds);
        next.resize(options.users);
        for (int user = 0; user < options.users; ++user) {
            // Spread over the first period, as players come and go.
            std::mt19937 random(user);
            next[user] = {std::uniform_real_distribution<double>(0, options.heartbeatSeconds)(random),
                          std::uniform_real_distribution<double>(0, options.listSeconds)(random)};
            Push(user);
        }
    }

    /// The next request that is due, or none once the run is over.
    std::optional<std::pair<Due, Kind>> Take() {
        std::lock_guard lock(mutex);
        if (queue.empty() || queue.top().time >= end) return std::nullopt;
        const Due due = queue.top();
        queue.pop();
        NextTimes& times = next[due.user];
        const Kind kind = times.heartbeat <= times.list ? Kind::Heartbeat : Kind::List;
        return std::pair{due, kind};
    }

    /// The user's request is answered: the next one goes in.
    void Done(int user, Kind kind) {
        std::lock_guard lock(mutex);
        NextTimes& times = next[user];
        if (kind == Kind::Heartbeat)
            times.heartbeat += options.heartbeatSeconds;
        else
            times.list += options.listSeconds;
        Push(user);
    }

private:
    struct NextTimes {
        double heartbeat, list;
    };

    Clock::time_point At(double seconds) const {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    void Push(int user) { queue.push({At(std::min(next[user].heartbeat, next[user].list)), user}); }

    const LoadOptions& options;
    Clock::time_point start, end;
    std::mutex mutex;
    std::vector<NextTimes> next;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue;
};

}  // namespace

int Load(const std::string& host, int port, const LoadOptions& options) {
    std::vector<DriveClient> clients;
    for (int i = 0; i < options.users; ++i) clients.emplace_back(host, port);

    // Signing in hashes each user's secret on purpose, so it is slow; it comes first, apart from the figures.
    Clock::time_point phase = Clock::now();
    if (!ForEach(options.users, options.setupThreads, [&](int i) { return SignIn(clients[i], i); })) return 1;
    std::cout << fmt::format("{} users signed in, {} at once, in {:.1f} s\n", options.users, options.setupThreads,
                             Seconds(Clock::now() - phase));
    constexpr int SharedLevels = 50;
    if (!ForEach(std::min(options.users, SharedLevels), options.setupThreads,
                 [&](int i) { return ShareLevel(clients[i], i); })) {
        return 1;
    }
    // The lobbies come last, just before their heartbeats, so that none has gone by the first.
    phase = Clock::now();
    if (!ForEach(options.users, options.setupThreads, [&](int i) { return MakeLobby(clients[i]); })) return 1;
    std::cout << fmt::format("{} lobbies made in {:.1f} s\n", options.users, Seconds(Clock::now() - phase));

    const json listFilter = LevelListFilter({{"sortBy", "rating"}, {"numRecords", 12}, {"maxLevelVersion", 1}});
    Timings timings;
    const Clock::time_point start = Clock::now();
    Schedule schedule(options, start);
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t) {
        threads.emplace_back([&] {
            while (std::optional<std::pair<Due, Kind>> next = schedule.Take()) {
                const auto [due, kind] = *next;
                std::this_thread::sleep_until(due.time);
                const Clock::time_point sent = Clock::now();
                DriveClient& client = clients[due.user];
                DriveClient::Answer answer = kind == Kind::Heartbeat ? client.Event("setLobbyHeartbeat", json::object())
                                                                     : client.Event("getLevelListBC", listFilter);
                timings.Add(kind, Milliseconds(Clock::now() - sent), Milliseconds(sent - due.time), answer);
                schedule.Done(due.user, kind);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    const double ran = Seconds(Clock::now() - start);

    for (auto [name, values] : {std::pair{"heartbeat", &timings.heartbeats}, std::pair{"level list", &timings.lists}}) {
        std::cout << fmt::format("{}: {} requests, p50 {:.1f} ms, p99 {:.1f} ms, worst {:.1f} ms\n", name,
                                 values->size(), Percentile(*values, 0.5), Percentile(*values, 0.99),
                                 Percentile(*values, 1.0));
    }
    const size_t sent = timings.lateness.size();
    std::cout << fmt::format(
        "{} requests in {:.1f} s ({:.0f} a second) from {} threads; each went out p99 {:.1f} ms, "
        "at worst {:.1f} ms after its time\n",
        sent, ran, static_cast<double>(sent) / ran, options.threads, Percentile(timings.lateness, 0.99),
        Percentile(timings.lateness, 1.0));
    std::cout << timings.errors << " error answers\n";
    return timings.errors ? 1 : 0;
}

}  // namespace brambleton::drive
