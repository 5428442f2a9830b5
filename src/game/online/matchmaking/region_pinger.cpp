#include "game/online/matchmaking/region_pinger.h"

#include <algorithm>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"

namespace brambleton {

/// One measurement of every region, which later calls wait for.
struct RegionPinger::Measurement {
    bool done = false;
};

namespace {

constexpr double PingWaitSeconds = 5;

/// How far one ping has come. The ping runs on the connector, so that one still running when the measurement stops
/// waiting for it goes on, and may yet set its region's ping.
struct PingState {
    bool ended = false;
    std::string failure;
    double deadline = 0;
};

Routine TrackPing(Routine ping, std::shared_ptr<PingState> state) {
    try {
        co_await std::move(ping);
    } catch (const std::exception& failed) {
        state->failure = failed.what();
        if (state->failure.empty()) state->failure = "unknown failure";
    }
    state->ended = true;
}

/// Ends when every ping has ended or passed its deadline, or throws as soon as one fails before its deadline.
Routine AwaitAll(std::vector<std::shared_ptr<PingState>> pings) {
    for (;;) {
        bool waiting = false;
        for (const std::shared_ptr<PingState>& ping : pings) {
            const bool inTime = Time::ExactNow() < ping->deadline;
            if (ping->ended && !ping->failure.empty() && inTime) throw std::runtime_error(ping->failure);
            if (!ping->ended && inTime) waiting = true;
        }
        if (!waiting) co_return;
        co_await NextFrame();
    }
}

}  // namespace

Routine RegionPinger::PingAllRegions() {
    if (std::shared_ptr<Measurement> running = currentPingTaskCompletionSource) {
        Log::Info("Pinger is already doing it's thing, wait for it to complete.");
        while (!running->done) co_await NextFrame();
        co_return;
    }
    auto measurement = std::make_shared<Measurement>();
    currentPingTaskCompletionSource = measurement;
    // Also when the caller is stopped half way, so that the next call measures anew rather than waiting for ever.
    ScopeExit finish([measurement] {
        measurement->done = true;
        if (currentPingTaskCompletionSource == measurement) currentPingTaskCompletionSource.reset();
    });
    BRTServices::Service& service = BRTOnlineConnector::Service();
    std::vector<std::shared_ptr<PingState>> pings;
    for (const std::shared_ptr<AvailableRegion>& region : RelayConstants::availableRegions) {
        if (region->ping != -1) continue;
        auto state = std::make_shared<PingState>(PingState{.deadline = Time::ExactNow() + PingWaitSeconds});
        pings.push_back(state);
        BRTOnlineConnector::Instance()->StartRoutine(TrackPing(service.GetServerPing(region), state));
    }
    try {
        co_await AwaitAll(pings);
    } catch (const std::exception& failure) {
        Log::Error("Error pinging regions {}", failure.what());
    }

    std::vector<std::shared_ptr<AvailableRegion>> byPing = RelayConstants::availableRegions;
    std::ranges::stable_sort(byPing, {}, [](const auto& region) { return region->ping; });
    auto fastest = std::ranges::find_if(byPing, [](const auto& region) { return region->ping != -1; });
    if (fastest != byPing.end()) {
        GameSettings& settings = GameSettings::GetInstance();
        settings.ClosestRegion = *fastest;
        settings.SelectedRegion = *fastest;
        Log::Info("Default region set to {} with ping {}", (*fastest)->name, (*fastest)->ping);
    }
}

}  // namespace brambleton
