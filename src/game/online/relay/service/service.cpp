/*
 * Builds the calls of the game service on `HttpRequestCaller`. Each request method passes a shared
 * pointer to its service into a free routine, which sends the request and waits for the answer.
 * The address and server routines then check that a message came and copy what is needed into the
 * caller's object, while the ping routine measures its calls and ignores what they answer.
 * Exceptions pass straight through, so the caller's object is written only after success.
 */
#include "game/online/relay/service/service.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/service/service_requests.h"

namespace brambleton::BRTServices {
namespace {

/// What the answer of a call that needs one must hold; a call that got no message fails.
template <class T>
const T& Expect(const ServiceAnswer& answer, const char* what) {
    // `T` must be the type that the request's `NewResponse` makes, since the cast below is
    // unchecked. The reference is good only while `answer` keeps the message.
    if (!*answer) throw std::runtime_error(fmt::format("The game service sent no {}", what));
    return static_cast<const T&>(**answer);
}

template <class T>
ServerConnectionData ServerOf(const T& answer) {
    return ServerConnectionData{answer.serverip(), answer.serverport()};
}

/// Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12, of the version that is random.
std::string RandomGuid() {
    std::random_device source;
    uint8_t bytes[16];
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(source());
    // The upper half of byte 6 becomes the version, 4: 0xab turns into 0x4b. The top two bits of
    // byte 8 become binary 10, the variant: 0xff turns into 0xbf.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Two digits a byte, so dashes before bytes 4, 6, 8 and 10 give the groups of 8, 4, 4, 4
        // and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

/// The game clock as the frame began.
int NowMilliseconds() {
    return static_cast<int>(Time::ExactNow() * 1000);
}

// The pointers are taken by value, so the routine itself keeps the service and the target alive
// over the frames it waits; references could dangle.
Routine SendGetIp(std::shared_ptr<Service> service, std::shared_ptr<Relay::GetIpResponse> out) {
    auto answer = std::make_shared<std::unique_ptr<google::protobuf::Message>>();
    co_await HttpRequestCaller::AsyncSendHttpRequest(std::make_shared<GetIpRequest>(service), answer);
    const auto& received = Expect<Relay::GetIpResponse>(answer, "address");
    Log::Info("Received GetIpRequest {}", received.ip());
    // A null target is allowed: the answer is then only checked and logged.
    if (out) out->CopyFrom(received);
}

Routine SendNextAvailable(std::shared_ptr<Service> service, std::shared_ptr<ServerConnectionData> out) {
    auto answer = std::make_shared<std::unique_ptr<google::protobuf::Message>>();
    co_await HttpRequestCaller::AsyncSendHttpRequest(std::make_shared<GetNextAvailableServerRequest>(service), answer);
    const auto& received = Expect<Relay::GetNextAvailableServerResponse>(answer, "relay server");
    Log::Info("Received GetNextAvailableServerResponse {}", MessageToJson(received));
    if (out) *out = ServerOf(received);
}

Routine SendServerForGame(std::shared_ptr<Service> service, std::string gameId,
                          std::shared_ptr<ServerConnectionData> out) {
    auto answer = std::make_shared<std::unique_ptr<google::protobuf::Message>>();
    co_await HttpRequestCaller::AsyncSendHttpRequest(std::make_shared<GetServerForGameRequest>(service, gameId),
                                                     answer);
    const auto& received = Expect<Relay::GetGameServerResponse>(answer, "relay server");
    Log::Info("Received GetGameServerResponse {}", MessageToJson(received));
    if (out) *out = ServerOf(received);
}

Routine Ping(std::shared_ptr<Service> service, std::shared_ptr<AvailableRegion> region) {
    std::vector<int> times;
    for (int i = 0; i < Service::PING_COUNT; ++i) {
        // The clock stands still within a frame, so a round trip is measured from frame to frame,
        // and one that ends in the frame it began in counts as 0.
        const int start = NowMilliseconds();
        auto answer = std::make_shared<std::unique_ptr<google::protobuf::Message>>();
        co_await HttpRequestCaller::AsyncSendHttpRequest(
            std::make_shared<PingServerRequest>(service, region->queryAddress), answer);
        times.push_back(NowMilliseconds() - start);
    }
    // The slowest and the fastest round trips are left out.
    std::ranges::sort(times);
    // The fixed indices rely on `PING_COUNT` being 5. Sorted times of 40, 50, 60, 70 and 200 give
    // (50 + 60 + 70) / 3 = 60, so the one slow trip has no effect; the division drops any
    // fraction.
    region->ping = (times[1] + times[2] + times[3]) / 3;
    Log::Info("Region {} ping: {}", region->name, region->ping);
}

}  // namespace

Service::Service() : mServerId(RandomGuid()) {}

bool Service::IsReady() const {
    const std::shared_ptr<AvailableRegion>& region = GameSettings::GetInstance().SelectedRegion;
    return region && !region->id.empty();
}

std::string Service::ToString() const {
    return "[ Service = ServerId : " + mServerId + " ]";
}

// `shared_from_this` needs a service that a shared pointer already owns, as the connector's is; on
// any other it throws `std::bad_weak_ptr`. The same holds for the calls below.
Routine Service::SendGetIpRequest(std::shared_ptr<Relay::GetIpResponse> answer) {
    return SendGetIp(shared_from_this(), std::move(answer));
}

Routine Service::SendGetNextAvailableServer(std::shared_ptr<ServerConnectionData> server) {
    return SendNextAvailable(shared_from_this(), std::move(server));
}

Routine Service::SendGetServerForGame(std::string aGameId, std::shared_ptr<ServerConnectionData> server) {
    return SendServerForGame(shared_from_this(), std::move(aGameId), std::move(server));
}

Routine Service::GetServerPing(std::shared_ptr<AvailableRegion> aRegion) {
    return Ping(shared_from_this(), std::move(aRegion));
}

}  // namespace brambleton::BRTServices
