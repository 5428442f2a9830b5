#include "server/regions/region_service.h"

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/messages/relay.pb.h"
#include "game/online/relay/messages/service-error.pb.h"
#include "server/backend/clip_text.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

constexpr const char* ProtobufType = "application/x-protobuf";
constexpr const char* JsonType = "application/json";
/// No question of the game comes near this.
constexpr size_t MaxBodyBytes = 4096;

/// A refusal, sent as a `Relay.ServiceError` whose code is the status.
struct ServiceRefusal {
    int status;
    std::string message;
};

bool IsJson(const httplib::Request& request) {
    return request.get_header_value("Content-Type").find(JsonType) != std::string::npos;
}

/// The body of a request in the form that its content type names. A binary request with no body is a message
/// with every field at its default, as the game sends the questions that have no fields.
void ReadBody(const httplib::Request& request, google::protobuf::Message& message) {
    if (request.body.size() > MaxBodyBytes) throw ServiceRefusal{413, "the request is too large"};
    const std::string type = request.get_header_value("Content-Type");
    if (type.find(JsonType) != std::string::npos) {
        if (request.body.empty()) return;
        if (!google::protobuf::util::JsonStringToMessage(request.body, &message).ok()) {
            throw ServiceRefusal{400, "the request is not the JSON of " + message.GetTypeName()};
        }
    } else if (type.find(ProtobufType) != std::string::npos || type.empty()) {
        // A field that the message does not have is refused here as in JSON, rather than carried along unread.
        if (!message.ParseFromString(request.body) || !message.GetReflection()->GetUnknownFields(message).empty()) {
            throw ServiceRefusal{400, "the request is not a " + message.GetTypeName()};
        }
    } else {
        throw ServiceRefusal{415, "unsupported content type"};
    }
}

/// Answers in the form the request came in, so that a client that writes JSON reads JSON.
void Answer(const httplib::Request& request, httplib::Response& response, int status,
            const google::protobuf::Message& message) {
    response.status = status;
    if (IsJson(request)) {
        std::string text;
        google::protobuf::util::JsonPrintOptions options;
        options.always_print_primitive_fields = false;
        (void)google::protobuf::util::MessageToJsonString(message, &text, options);
        response.set_content(text, JsonType);
    } else {
        response.set_content(message.SerializeAsString(), ProtobufType);
    }
}

/// Every refusal is logged, as the back end's are, so that an operator sees what clients try.
void LogRefusal(const httplib::Request& request, const ServiceRefusal& refusal) {
    spdlog::warn("Refused {} {}: {} {}", Printable(request.method), Printable(request.path), refusal.status,
                 refusal.message);
}

void Refuse(const httplib::Request& request, httplib::Response& response, const ServiceRefusal& refusal) {
    Relay::ServiceError error;
    error.set_errorcode(refusal.status);
    // A request line that does not parse leaves no path at all.
    error.set_path(request.path.empty() ? "" : request.path.substr(1));
    Answer(request, response, refusal.status, error);
}

/// A lobby code, as the game's back end hands them out: letters and digits, and not long.
bool IsGameId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

json RegionJson(const RegionSettings& region) {
    return {{"id", region.id},           {"queryAddress", region.queryAddress},
            {"name", region.name},       {"shortName", region.shortName},
            {"nameKey", region.nameKey}, {"shortNameKey", region.shortNameKey}};
}

/// A name given on the command line may hold bytes that are not UTF-8; they must not stop the list from being sent.
std::string Text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string RegionFileName(const RegionSettings& region) {
    return region.id + ".json";
}

/// The answer of a storage bucket's list query (version 2), naming one file per region.
std::string Listing(const std::vector<RegionSettings>& regions) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      "\n<ListBucketResult><Name>region-files</Name><KeyCount>" +
                      std::to_string(regions.size()) + "</KeyCount><IsTruncated>false</IsTruncated>";
    // Region ids are checked where they are set, so none of them needs escaping here.
    for (const RegionSettings& region : regions)
        xml += "<Contents><Key>" + RegionFileName(region) + "</Key></Contents>";
    return xml + "</ListBucketResult>";
}

}  // namespace

RegionService::RegionService(RelayDirectory& directory, const RegionSettings& region,
                             const RegionServiceSettings& settings)
    : directory(directory), region(region), settings(settings) {}

RegionService::~RegionService() {
    {
        std::lock_guard lock(stopping);
        stopped = true;
    }
    stopWanted.notify_all();
    if (announcer.joinable()) announcer.join();
}

void RegionService::Announce(const std::string& address) {
    directory.PublishRegion(region, address);
    // A third of the expiry, so that one missed renewal does not take the region out of the list.
    const auto interval = std::chrono::milliseconds(std::max<int64_t>(1, settings.expirySeconds * 1000 / 3));
    announcer = std::thread([this, address, interval] {
        std::unique_lock lock(stopping);
        while (!stopWanted.wait_for(lock, interval, [this] { return stopped; })) {
            lock.unlock();
            try {
                directory.PublishRegion(region, address);
            } catch (const std::exception& failure) {
                spdlog::error("Region {} could not reach the database: {}", region.id, failure.what());
            }
            lock.lock();
        }
    });
}

void RegionService::Install(httplib::Server& http) {
    // A little more than the largest question, so that a larger one is still read, and answered with its error.
    http.set_payload_max_length(2 * MaxBodyBytes);
    // What the HTTP layer refuses by itself (a body far too large, a path that is no question) is a service error too.
    http.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return;
        const ServiceRefusal refusal{response.status, response.status == 404   ? "there is no such question or file"
                                                      : response.status == 413 ? "the request is too large"
                                                                               : "refused"};
        LogRefusal(request, refusal);
        Refuse(request, response, refusal);
    });
    if (settings.delayMilliseconds > 0) {
        const auto delay = std::chrono::duration<double, std::milli>(settings.delayMilliseconds);
        http.set_pre_routing_handler([delay](const httplib::Request&, httplib::Response&) {
            std::this_thread::sleep_for(delay);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    // Wraps a question: reads its body, and turns every refusal and failure into a `Relay.ServiceError`.
    auto question = [](auto handler) {
        return [handler](const httplib::Request& request, httplib::Response& response) {
            try {
                handler(request, response);
            } catch (const ServiceRefusal& refusal) {
                LogRefusal(request, refusal);
                Refuse(request, response, refusal);
            } catch (const std::exception& failure) {
                spdlog::error("{} failed: {}", Printable(request.path), failure.what());
                Refuse(request, response, {500, "the service failed"});
            }
        };
    };

    http.Post("/health/ping", question([](const httplib::Request& request, httplib::Response& response) {
                  Relay::PingRequest ping;
                  ReadBody(request, ping);
                  Answer(request, response, 200, Relay::PingResponse());
              }));

    http.Post("/health/get-ip", question([](const httplib::Request& request, httplib::Response& response) {
                  Relay::GetIpRequest ask;
                  ReadBody(request, ask);
                  Relay::GetIpResponse answer;
                  answer.set_ip(request.remote_addr);
                  Answer(request, response, 200, answer);
              }));

    http.Post("/relay/get-next-available",
              question([this](const httplib::Request& request, httplib::Response& response) {
                  Relay::GetNextAvailableServerRequest ask;
                  ReadBody(request, ask);
                  std::optional<RelayRecord> relay = directory.LeastLoaded(region.id);
                  // Relays come and go; the game asks again after a while.
                  if (!relay) throw ServiceRefusal{503, "no relay is free in this region"};
                  Relay::GetNextAvailableServerResponse answer;
                  answer.set_serverip(relay->address);
                  answer.set_serverport(relay->port);
                  Answer(request, response, 200, answer);
              }));

    http.Post("/relay/get-game-server", question([this](const httplib::Request& request, httplib::Response& response) {
                  Relay::GetGameServerRequest ask;
                  ReadBody(request, ask);
                  if (!IsGameId(ask.gameid())) throw ServiceRefusal{400, "no game id"};
                  std::optional<RelayRecord> relay = directory.ServerForGame(ask.gameid());
                  if (!relay) throw ServiceRefusal{404, "no relay holds that game"};
                  Relay::GetGameServerResponse answer;
                  answer.set_serverip(relay->address);
                  answer.set_serverport(relay->port);
                  Answer(request, response, 200, answer);
              }));

    http.Get("/health/check", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"ok"})", JsonType);
    });

    // The fallback documents: every live region in one list, and the configuration.
    http.Get("/", [this](const httplib::Request&, httplib::Response& response) {
        json regions = json::array();
        for (const RegionSettings& each : directory.Regions()) regions.push_back(RegionJson(each));
        response.set_content(Text(json{{"regions", regions}}), JsonType);
    });
    const auto config = [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(json{{"mobileCrossplayEnabled", settings.mobileCrossplayEnabled}}.dump(), JsonType);
    };
    http.Get("/configs", config);
    http.Get("/config-files/config.json", config);

    // The same, laid out as a bucket of files: a listing, then one file per region.
    http.Get("/region-files/", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("list-type") != "2") {
            response.status = 400;
            return;
        }
        response.set_content(Listing(directory.Regions()), "application/xml");
    });
    http.Get(R"(/region-files/([A-Za-z0-9_-]+)\.json)",
             [this](const httplib::Request& request, httplib::Response& response) {
                 for (const RegionSettings& each : directory.Regions()) {
                     if (each.id == request.matches[1].str()) {
                         response.set_content(Text(RegionJson(each)), JsonType);
                         return;
                     }
                 }
                 response.status = 404;
             });
}

}  // namespace brambleton::server
