/*
 * Turns a request object into an HTTP transfer: it composes the address, encodes the body as JSON
 * or binary protobuf according to the service's settings, and starts a POST or a GET. The virtual
 * methods supply the parts, so a derived request changes its host, path or body without touching
 * `GenerateRequest`. The address is kept between attempts, while the body is encoded anew for
 * each.
 */
#include "game/online/relay/service/service_requests.h"

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "game/core/rules/settings/game_settings.h"
#include "game/online/http/http_client.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/relay/service/service.h"

namespace brambleton::BRTServices {

const std::string& ServiceRequest::Url() {
    // An empty or blank `mUrl` counts as not built yet. If building throws, nothing is kept and
    // the next call tries again.
    if (mUrl.find_first_not_of(" \t\r\n") == std::string::npos) mUrl = BuildCallURL();
    return mUrl;
}

std::string ServiceRequest::BuildCallURL() const {
    const ServiceSettings& settings = mService->Settings();
    // The scheme and the slash are added here, so `EndpointURL` must give a bare host and
    // `RequestEndpoint` a path without a leading slash, such as "health/ping".
    return fmt::format("http{}://{}:{}/{}", settings.useSSL ? "s" : "", EndpointURL(), ConnectionPort(),
                       RequestEndpoint());
}

std::string ServiceRequest::EndpointURL() const {
    return mService->Settings().endpointURL;
}

int ServiceRequest::ConnectionPort() const {
    return mService->Settings().connectionPort;
}

std::string ServiceRequest::ContentType() const {
    return mService->Settings().consumesJson ? "application/json" : "application/x-protobuf";
}

std::string ServiceRequest::GenerateUploadHandler() const {
    if (mService->Settings().consumesJson) {
        std::string text = BodyToJson();
        // Text under three characters, such as "{}" or the empty result of a failed conversion,
        // means no body. The "{ }" of an empty message has three and is sent.
        return text.size() < 3 ? std::string() : text;
    }
    return BodyToProtobuf();
}

std::shared_ptr<HttpRequest> ServiceRequest::GenerateRequest() {
    // The service's answers are small; a call is bounded by whoever waits for it, not here.
    constexpr double noTimeOut = 0;
    HttpClient& client = HttpClient::Instance();
    if (HttpMethod() == "POST") {
        return client.Post(Url(), GenerateUploadHandler(), ContentType(), {}, HttpClient::defaultMaxBytes, noTimeOut);
    }
    // Every method other than "POST" ends up here, and its body is not sent.
    return client.Get(Url(), {{"Content-Type", ContentType()}}, HttpClient::defaultMaxBytes, noTimeOut);
}

std::string SelectedRegionAddress() {
    const std::shared_ptr<AvailableRegion>& region = GameSettings::GetInstance().SelectedRegion;
    if (!region) throw std::runtime_error("No relay region is selected");
    return region->queryAddress;
}

std::string MessageToJson(const google::protobuf::Message& message) {
    std::string compact;
    if (!google::protobuf::util::MessageToJsonString(message, &compact).ok()) return {};
    // The ordered variant keeps the fields in protobuf's order; plain `nlohmann::json` would sort
    // them by name.
    const nlohmann::ordered_json fields = nlohmann::ordered_json::parse(compact);
    if (fields.empty()) return "{ }";
    std::string text = "{ ";
    bool first = true;
    for (const auto& [name, value] : fields.items()) {
        if (!std::exchange(first, false)) text += ", ";
        // Only the outermost level is spaced out: {"a":1,"b":{"c":2}} becomes { "a": 1, "b":
        // {"c":2} }.
        text += nlohmann::json(name).dump() + ": " + value.dump();
    }
    return text + " }";
}

GetServerForGameRequest::GetServerForGameRequest(std::shared_ptr<Service> service, const std::string& gameId)
    : AbstractBrtServiceRequestWithBody(std::move(service), {}) {
    mBody.set_gameid(gameId);
}

}  // namespace brambleton::BRTServices
