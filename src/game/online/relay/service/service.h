#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routines/routine.h"
#include "game/online/relay/service/service_settings.h"

namespace Relay {
class GetIpResponse;
}

namespace brambleton {

struct AvailableRegion;
struct AvailableRegionList;
struct AvailableRegionsResponse;
struct DynamicConfig;
struct DynamicConfigResponse;
struct ServerConnectionData;

namespace BRTServices {

/// The client of the game's own service beside the relays: the round trip to a region, this device's public address,
/// a free relay server to host on, and the relay server that hosts a game; and the region list and the configuration.
///
/// Each call is a routine that ends once the answer is in, on the main thread, and hands it over through the pointer
/// that it was given. A call that fails throws out of the routine: `ErrorMessageException` for what the service said
/// or for no answer after every attempt. The region list and the configuration come from the sources that the
/// settings "relayRegionFiles", "relayConfigFiles" and "relayRegionsHost" name.
class Service : public std::enable_shared_from_this<Service> {
public:
    static constexpr int PING_COUNT = 5;

    Service();

    /// Only for log lines.
    const std::string& ServerId() const { return mServerId; }
    ServiceSettings& Settings() { return mSettings; }
    const ServiceSettings& Settings() const { return mSettings; }

    /// A region is selected, and it has an id.
    bool IsReady() const;
    void Cleanup() {}
    std::string ToString() const;

    Routine SendGetIpRequest(std::shared_ptr<Relay::GetIpResponse> answer);
    Routine SendGetNextAvailableServer(std::shared_ptr<ServerConnectionData> server);
    Routine SendGetServerForGame(std::string aGameId, std::shared_ptr<ServerConnectionData> server);
    /// Sets the region's ping to the mean of the middle three of five round trips. A failure leaves it as it was.
    Routine GetServerPing(std::shared_ptr<AvailableRegion> aRegion);

    Routine GetAvailableRegions(std::shared_ptr<AvailableRegionsResponse> answer);
    Routine GetDynamicConfig(std::shared_ptr<DynamicConfigResponse> answer);
    /// The keys of a bucket's listing, in order. Throws for a text that is not XML or a listing without its keys.
    static std::vector<std::string> ParseAvailableRegionsFiles(const std::string& aXml);
    /// One region file of the bucket: a JSON object whose known keys fill a region and whose other keys are ignored.
    /// Throws for a text that is not JSON, or for a key whose value is of another type than its field.
    static std::shared_ptr<AvailableRegion> ParseRegionFile(const std::string& aJson);
    /// The regions host's whole list, an object whose "regions" hold the regions as the files hold them.
    static AvailableRegionList ParseRegionList(const std::string& aJson);
    /// The configuration file, from the bucket or from the regions host.
    static DynamicConfig ParseDynamicConfig(const std::string& aJson);

private:
    std::string mServerId;
    ServiceSettings mSettings;
};

}  // namespace BRTServices
}  // namespace brambleton
