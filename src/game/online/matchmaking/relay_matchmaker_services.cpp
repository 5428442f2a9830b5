/*
 * Finds the machine's public and local addresses and passes session list changes to the relay's
 * side channel. findExternalIP keeps what it finds both in the matchmaker and in GameSettings, so
 * a later call is answered from the settings without a request; GetExternalIPServices beneath it
 * does the asking and the retries. Session changes take a separate path from HandleSession to
 * AskSessionList and report back through a callback.
 */
#include <fmt/format.h>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "game/online/relay/side_channel/ip_man.h"
#include "game/online/relay/side_channel/relay_client.h"

namespace brambleton {
namespace {

constexpr std::string_view Unassigned = "UNASSIGNED";
constexpr int AddressAttempts = 3;
constexpr float AddressRetryWait = 5;  ///< Seconds of game time.

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The order matters: the instance and its service must exist before the service can be asked
// whether it is ready.
bool ServiceReady() {
    return BRTOnlineConnector::Instance() && BRTOnlineConnector::SharedService() &&
           BRTOnlineConnector::Service().IsReady();
}

}  // namespace

// The host's addresses.

Routine RelayMatchmaker::findExternalIP() {
    // A waiting caller gets no result of its own. It reads myExternalIP afterwards, which still
    // holds the placeholder if the search failed.
    if (externalIpTask) {
        while (externalIpTask) co_await NextFrame();
        co_return;
    }
    while (!ServiceReady()) co_await NextFrame();
    GameSettings& settings = GameSettings::GetInstance();
    myExternalIP = settings.ExternalIp;
    myInternalIP = settings.InternalIp;
    if (!Contains(myExternalIP, Unassigned)) {
        Log::Info("[Net] Already have IP returning {}", myExternalIP);
        co_return;
    }
    Log::Info("[Net] Attempting to find IP");
    externalIpTask = true;
    // Clears the flag on every way out, including an exception or the routine being destroyed
    // while suspended; otherwise later callers would wait forever.
    const ScopeExit done([this] { externalIpTask = false; });
    const float started = Time::Unscaled();
    Log::Info("[Net] Requesting external IP");
    try {
        const auto address = std::make_shared<std::string>();
        co_await GetExternalIPServices(address);
        // A failed search stores the placeholder here as well, so the next call passes the check
        // above and asks again.
        myExternalIP = settings.ExternalIp = *address;
        myInternalIP = settings.InternalIp = GetInternalIP();
        Log::Info("[Net] External IP: {} Internal IP: {}", myExternalIP, myInternalIP);
        Log::Info("[Net] Finding IPs took: {} s.", Time::Unscaled() - started);
    } catch (const std::exception& failure) {
        Log::Error("Error while getting external IP : {}", failure.what());
    }
}

// Failures of a request are logged and retried here, so the caller learns of them only through the
// placeholder in answer.
Routine RelayMatchmaker::GetExternalIPServices(std::shared_ptr<std::string> answer) {
    for (int attempt = 0; attempt < AddressAttempts; ++attempt) {
        try {
            const auto response = std::make_shared<Relay::GetIpResponse>();
            co_await BRTOnlineConnector::Service().SendGetIpRequest(response);
            *answer = response->ip();
            co_return;
        } catch (const std::exception& failure) {
            Log::Error("Error while getting external IP: {}", failure.what());
        }
        // Stands after the handler because C++ allows no co_await inside a catch block. It also
        // runs after the last attempt: three failures cost 15 s on top of the requests.
        co_await Seconds(AddressRetryWait);
    }
    *answer = Unassigned;
}

std::string RelayMatchmaker::GetInternalIP() {
    return IPMan::GetIP(IPMan::ADDRESSFAM::IPv4);
}

// Session bookkeeping on the relay's side channel.

void RelayMatchmaker::HandleSession(bool isAdding, const std::string& userID, const std::string& userName,
                                    std::function<void(bool)> callback, const std::string& reason) {
    Log::Info("NonXbox Player HandleSession 1\t");
    AskSessionList(isAdding, userID, userName, std::move(callback), reason);
}

void RelayMatchmaker::AskSessionList(bool isAdding, const std::string& userID, const std::string& userName,
                                     std::function<void(bool)> callback, const std::string& reason) {
    // Nothing is sent in these cases, yet the callback hears success, so that a caller waiting for
    // it can carry on.
    if (reason == "HostDisconnect" || !CurrentLobby) {
        if (callback) callback(true);
        return;
    }
    // The handler holds a copy of the callback and not the matchmaker, so a late answer needs
    // nothing from this object.
    RelayClient::Instance().AddOrRemoveMPSDPlayer(isAdding, userID, userName, "", CurrentLobby->GetLobbyCode(), "", "",
                                                  [callback](bool success, const std::string& /*response*/) {
                                                      Log::Info("NonXbox Player HandleSession\t{}",
                                                                success ? "True" : "False");
                                                      if (callback) callback(success);
                                                  });
}

}  // namespace brambleton
