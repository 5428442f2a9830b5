#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "drive.h"
#include "drive_client.h"

namespace brambleton::drive {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Timings {
    std::mutex mutex;
    std::vector<double> heartbeats, lists;
    std::atomic<int> errors = 0;

    void Add(std::vector<double>& kind, double milliseconds) {
        std::lock_guard lock(mutex);
        kind.push_back(milliseconds);
    }
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

const json ListFilter = {{"filterType", 2},
                         {"sortBy", "rating"},
                         {"descending", 1},
                         {"startIndex", 0},
                         {"numRecords", 12},
                         {"levelType", "Any"},
                         {"allowUnpublished", 0},
                         {"cutoffDays", 0},
                         {"lowerDifficultyBound", "0"},
                         {"upperDifficultyBound", "1"},
                         {"hideAcknowledged", 0},
                         {"approvalFilter", -1},
                         {"maxLevelVersion", 1},
                         {"hasMods", 0},
                         {"codeList", {{"list", json::array()}}},
                         {"filterUserId", ""},
                         {"filterGSID", ""}};

}  // namespace

int Load(const std::string& host, int port, int users, double seconds, double heartbeatSeconds, double listSeconds) {
    std::vector<DriveClient> clients;
    for (int i = 0; i < users; ++i) {
        clients.emplace_back(host, port);
        if (!clients.back().SignIn(fmt::format("load-{}", i), fmt::format("Player {}", i))) {
            std::cerr << "Could not sign in user " << i << "\n";
            return 1;
        }
        DriveClient::Answer created = clients.back().Event("createMatch_JS", json::object());
        clients.back().Event("setLobbyData", {{"matchID", clients.back().UserId()},
                                              {"matchData", {{"version", "load"}, {"numPlayers", 1}}}});
        if (created.status != 200) {
            std::cerr << "Could not make a lobby: " << created.body << "\n";
            return 1;
        }
        // A few levels to list, as many as a small shared catalogue.
        if (i < 50) {
            const std::string bytes = fmt::format("level {}", i);
            const std::string hash = FileHash(bytes);
            DriveClient::Answer stored = clients.back().Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + hash,
                                                             bytes, "application/octet-stream");
            clients.back().Event("updateLevelDoc",
                                 {{"uploadType", "snapshot"},
                                  {"fileHash", hash},
                                  {"name", fmt::format("Level {}", i)},
                                  {"published", 1},
                                  {"levelType", "Versus"},
                                  {"levelVersion", 1},
                                  {"hasMods", 0},
                                  {"uploadId", stored.body["data"]["fileDetails"].value("uploadId", "")}});
        }
    }
    std::cout << users << " users signed in, each with a lobby\n";

    Timings timings;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int i = 0; i < users; ++i) {
        threads.emplace_back([&, i] {
            DriveClient& client = clients[i];
            std::mt19937 random(i);
            auto after = [&](double s) {
                return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
            };
            // Spread over the first period, as players come and go.
            double nextHeartbeat = std::uniform_real_distribution<double>(0, heartbeatSeconds)(random);
            double nextList = std::uniform_real_distribution<double>(0, listSeconds)(random);
            for (;;) {
                const bool heartbeat = nextHeartbeat <= nextList;
                const Clock::time_point due = after(heartbeat ? nextHeartbeat : nextList);
                if (due >= end) return;
                std::this_thread::sleep_until(due);
                const Clock::time_point sent = Clock::now();
                DriveClient::Answer answer = heartbeat ? client.Event("setLobbyHeartbeat", json::object())
                                                       : client.Event("getLevelListBC", ListFilter);
                const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                if (answer.status != 200) ++timings.errors;
                timings.Add(heartbeat ? timings.heartbeats : timings.lists, milliseconds);
                (heartbeat ? nextHeartbeat : nextList) += heartbeat ? heartbeatSeconds : listSeconds;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (auto [name, values] : {std::pair{"heartbeat", &timings.heartbeats}, std::pair{"level list", &timings.lists}}) {
        std::cout << fmt::format("{}: {} requests, p50 {:.1f} ms, p99 {:.1f} ms, worst {:.1f} ms\n", name,
                                 values->size(), Percentile(*values, 0.5), Percentile(*values, 0.99),
                                 Percentile(*values, 1.0));
    }
    std::cout << timings.errors << " error answers\n";
    return timings.errors ? 1 : 0;
}

}  // namespace brambleton::drive
