/*
 * Fetches the relay regions and the relay configuration through the online connector's service and
 * keeps them in static fields, so that later calls return without a fetch. The session's server
 * address and port come from the game settings, and the side channel's key from the preferences or
 * a file. A separate check can move the regions it is given to a fallback domain by rewriting
 * their addresses in place.
 */
#include "game/online/matchmaking/relay_constants.h"

#include <cctype>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/http/http_client.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/service/await_transfer.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/region_records.h"
#include "game/online/relay/service/service.h"

namespace brambleton {
namespace {

constexpr size_t KeyFileSizeLimit = 4096;  ///< Bytes.

}  // namespace

Routine RelayConstants::PopulateAvailableRegions() {
    if (!availableRegions.empty()) co_return;
    auto answer = std::make_shared<AvailableRegionsResponse>();
    co_await BRTOnlineConnector::Service().GetAvailableRegions(answer);
    // Another call may have filled the list meanwhile.
    if (availableRegions.empty()) availableRegions = answer->availableRegions;
}

Routine RelayConstants::LoadDynamicConfigs() {
    if (dynamicConfig) co_return;
    auto answer = std::make_shared<DynamicConfigResponse>();
    co_await BRTOnlineConnector::Service().GetDynamicConfig(answer);
    // Calls that overlap each fetch, and the answer that comes last stays.
    dynamicConfig = answer->dynamicConfig;
}

std::shared_ptr<AvailableRegion> RelayConstants::FindRegionById(const std::string& regionId) {
    for (const std::shared_ptr<AvailableRegion>& region : availableRegions) {
        if (region->id == regionId) return region;
    }
    return nullptr;
}

std::string RelayConstants::SERVER_ADDRESS() {
    const auto& server = GameSettings::GetInstance().RelayServerConnectionData;
    return server ? server->ip : std::string();
}

int RelayConstants::SERVER_PORT() {
    const auto& server = GameSettings::GetInstance().RelayServerConnectionData;
    return server ? server->port : 0;
}

std::string RelayConstants::CRYPTO_KEY() {
    // An empty preference counts as unset, here and for the file name below.
    if (std::string key = Preferences::GetText("relaySideChannelKey"); !key.empty()) return key;
    std::filesystem::path file = Preferences::GetText("relaySideChannelKeyFile");
    if (file.empty()) file = LocalServerKeyFile();
    if (file.empty()) return "";
    try {
        std::string key = Files::ReadText(file, KeyFileSizeLimit);
        // Without a line break, find gives npos and substr keeps the whole text. Blanks at the end
        // go too, carriage returns among them: "k1 \r\nrest" gives "k1". Blanks at the front stay
        // part of the key.
        key = key.substr(0, key.find('\n'));
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        return key;
    } catch (const FileError&) {
        // No server has run here: the side channel then fails as with any wrong key.
        return "";
    }
}

std::filesystem::path RelayConstants::LocalServerKeyFile() {
    try {
        return DataFolder::Default() / "server" / "side-channel.key";
    } catch (const FileError&) {
        // CRYPTO_KEY takes the empty path to mean that there is no key file.
        return {};
    }
}

namespace {

/// The domain under which the regions' hosts are published, and a second one that carries the same hosts.
std::string MainDomain() {
    return Preferences::GetText("relayRegionDomain");
}
std::string FallbackDomain() {
    return Preferences::GetText("relayRegionFallbackDomain");
}

// Writes the error into the shared text and leaves that text alone on success, so the caller must
// clear it before using it for a second check.
Routine Check(std::string url, std::shared_ptr<std::string> failure) {
    std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(url);
    co_await AwaitTransfer(request);
    if (!request->Error().empty()) *failure = request->Error();
}

}  // namespace

// The vector is a copy but its regions are shared, so a changed address is seen by everyone who
// holds the same region.
Routine RelayConstants::TestForDNSAvailability(std::vector<std::shared_ptr<AvailableRegion>> regions) {
    if (regions.empty()) co_return;
    Log::Info("Testing main DNS availability {}", regions.front()->queryAddress);
    auto failure = std::make_shared<std::string>();
    co_await Check("https://" + regions.front()->queryAddress + "/health/check", failure);
    if (failure->empty()) {
        Log::Info("Main DNS available.");
        co_return;
    }
    Log::Error("Error calling test DNS changing to fallback DNS\n{}\n", *failure);
    const std::string main = MainDomain();
    const std::string fallback = FallbackDomain();
    for (const std::shared_ptr<AvailableRegion>& region : regions) {
        // Every text ends with the empty text, so without the first test an unset main domain
        // would append the fallback to each address. With main "main" and fallback "spare",
        // "eu.main" is cut at 7 - 4 = 3 and becomes "eu.spare".
        if (!main.empty() && region->queryAddress.ends_with(main)) {
            region->queryAddress.replace(region->queryAddress.size() - main.size(), main.size(), fallback);
        }
    }
    // The service keeps this port afterwards, whatever the check below finds.
    BRTOnlineConnector::Service().Settings().connectionPort = 444;
    Log::Info("Testing fallback DNS availability {}", regions.front()->queryAddress);
    failure->clear();
    co_await Check("https://" + regions.front()->queryAddress + ":444/health/check", failure);
    if (failure->empty()) {
        Log::Info("Fallback DNS working properly.");
    } else {
        Log::Error("Fallback DNS not working either\n{}\n", *failure);
    }
}

}  // namespace brambleton
