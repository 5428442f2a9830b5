#pragma once

#include <google/protobuf/message.h>

#include <memory>
#include <string>

#include "engine/scene/routines/routine.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/messages/relay.pb.h"

namespace brambleton {

class HttpRequest;

namespace BRTServices {

class Service;

/// One question to the game service, for one call: it builds its address once, and a transfer for each attempt.
class ServiceRequest {
public:
    explicit ServiceRequest(std::shared_ptr<Service> service) : mService(std::move(service)) {}
    virtual ~ServiceRequest() = default;

    const std::shared_ptr<Service>& GetService() const { return mService; }

    /// Built on first use and kept, so that every attempt goes to the same place.
    const std::string& Url();

    virtual std::string EndpointURL() const;
    virtual int ConnectionPort() const;
    virtual std::string BodyToJson() const { return {}; }
    virtual std::string BodyToProtobuf() const { return {}; }
    virtual std::string RequestEndpoint() const = 0;
    virtual std::string HttpMethod() const { return "GET"; }
    virtual std::string ContentType() const;

    /// An empty message of the kind that the service answers with.
    virtual std::unique_ptr<google::protobuf::Message> NewResponse() const = 0;

    /// Starts one attempt.
    std::shared_ptr<HttpRequest> GenerateRequest();
    /// The body of an attempt; empty for none.
    std::string GenerateUploadHandler() const;

protected:
    std::shared_ptr<Service> mService;

private:
    std::string BuildCallURL() const;

    std::string mUrl;
};

template <class TResponse>
class AbstractBRTServiceRequest : public ServiceRequest {
public:
    using ServiceRequest::ServiceRequest;

    std::unique_ptr<google::protobuf::Message> NewResponse() const override { return std::make_unique<TResponse>(); }
};

/// A request that posts a message to the selected region.
template <class TBody, class TResponse>
class AbstractBrtServiceRequestWithBody : public AbstractBRTServiceRequest<TResponse> {
public:
    AbstractBrtServiceRequestWithBody(std::shared_ptr<Service> service, TBody body)
        : AbstractBRTServiceRequest<TResponse>(std::move(service)), mBody(std::move(body)) {}

    std::string EndpointURL() const override;
    std::string BodyToJson() const override;
    std::string BodyToProtobuf() const override { return mBody.SerializeAsString(); }
    std::string HttpMethod() const override { return "POST"; }

protected:
    TBody mBody;
};

/// The query address of the region that the settings select; throws while none is.
std::string SelectedRegionAddress();

/// A message's JSON text, laid out as the service expects it: "{ "name": value, ... }", and "{ }" when nothing is set.
std::string MessageToJson(const google::protobuf::Message& message);

template <class TBody, class TResponse>
std::string AbstractBrtServiceRequestWithBody<TBody, TResponse>::EndpointURL() const {
    return SelectedRegionAddress();
}

template <class TBody, class TResponse>
std::string AbstractBrtServiceRequestWithBody<TBody, TResponse>::BodyToJson() const {
    return MessageToJson(mBody);
}

class GetIpRequest final : public AbstractBrtServiceRequestWithBody<Relay::GetIpRequest, Relay::GetIpResponse> {
public:
    explicit GetIpRequest(std::shared_ptr<Service> service)
        : AbstractBrtServiceRequestWithBody(std::move(service), {}) {}
    std::string RequestEndpoint() const override { return "health/get-ip"; }
};

class GetNextAvailableServerRequest final
    : public AbstractBrtServiceRequestWithBody<Relay::GetNextAvailableServerRequest,
                                               Relay::GetNextAvailableServerResponse> {
public:
    explicit GetNextAvailableServerRequest(std::shared_ptr<Service> service)
        : AbstractBrtServiceRequestWithBody(std::move(service), {}) {}
    std::string RequestEndpoint() const override { return "relay/get-next-available"; }
};

class GetServerForGameRequest final
    : public AbstractBrtServiceRequestWithBody<Relay::GetGameServerRequest, Relay::GetGameServerResponse> {
public:
    GetServerForGameRequest(std::shared_ptr<Service> service, const std::string& gameId);
    std::string RequestEndpoint() const override { return "relay/get-game-server"; }
};

/// Goes to the region that it measures, not to the selected one.
class PingServerRequest final : public AbstractBrtServiceRequestWithBody<Relay::PingRequest, Relay::PingResponse> {
public:
    PingServerRequest(std::shared_ptr<Service> service, std::string address)
        : AbstractBrtServiceRequestWithBody(std::move(service), {}), serviceUrlOverride(std::move(address)) {}
    std::string EndpointURL() const override { return serviceUrlOverride; }
    std::string RequestEndpoint() const override { return "health/ping"; }

private:
    std::string serviceUrlOverride;
};

/// The answer of a call: null when the service's answer held no message that could be read as one.
using ServiceAnswer = std::shared_ptr<std::unique_ptr<google::protobuf::Message>>;

/// Sends a request with up to three attempts.
struct HttpRequestCaller {
    static constexpr int HTTP_NUMBER_ATTEMPTS = 3;
    static constexpr int TIME_BETWEEN_REQUESTS[HTTP_NUMBER_ATTEMPTS] = {1000, 5000, 10000};  ///< Milliseconds.

    /// Throws `ErrorMessageException` for an error of the service or when every attempt has failed, and what the
    /// protobuf library throws for an answer that it cannot read.
    static Routine AsyncSendHttpRequest(std::shared_ptr<ServiceRequest> request, ServiceAnswer answer);
    static Routine DoSendHttpRequestAsync(std::shared_ptr<ServiceRequest> request, int attempts, ServiceAnswer answer);

    /// Reads an answer by its own content type into a message like `into`; null for an empty binary body or a
    /// content type that is neither JSON nor protobuf. Throws for a body that does not parse.
    static std::unique_ptr<google::protobuf::Message> GenerateResponse(const HttpRequest& answer,
                                                                       const google::protobuf::Message& into);
    /// The same for an answer's content type and body as they came over the wire.
    static std::unique_ptr<google::protobuf::Message> GenerateResponse(std::string_view contentType,
                                                                       std::string_view body,
                                                                       const google::protobuf::Message& into);
    static void DebugLogCallFailed(ServiceRequest& request, const HttpRequest& answer);
};

}  // namespace BRTServices
}  // namespace brambleton
