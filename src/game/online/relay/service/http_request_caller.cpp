/*
 * Sends a service request over HTTP and turns the reply into a protobuf message. A success code
 * ends the call with the parsed body in the caller's answer slot, and a code from 400 to 500 ends
 * it with an `ErrorMessageException`. Any other code leads to a pause and a fresh transfer, until
 * the attempts run out. The content type of the reply picks the parser, for answers and errors
 * alike.
 */
#include <google/protobuf/util/json_util.h>

#include "engine/system/log.h"
#include "game/online/http/http_client.h"
#include "game/online/relay/messages/service-error.pb.h"
#include "game/online/relay/service/await_transfer.h"
#include "game/online/relay/service/error_message_exception.h"
#include "game/online/relay/service/service.h"
#include "game/online/relay/service/service_requests.h"

namespace brambleton::BRTServices {

Routine HttpRequestCaller::AsyncSendHttpRequest(std::shared_ptr<ServiceRequest> request, ServiceAnswer answer) {
    co_await DoSendHttpRequestAsync(std::move(request), HTTP_NUMBER_ATTEMPTS, std::move(answer));
}

Routine HttpRequestCaller::DoSendHttpRequestAsync(std::shared_ptr<ServiceRequest> request, int attempts,
                                                  ServiceAnswer answer) {
    const std::shared_ptr<Service> service = request->GetService();
    for (int i = 0; i < attempts; ++i) {
        // Each attempt needs a transfer of its own, as the wait below ends at once for one that is
        // already done.
        std::shared_ptr<HttpRequest> transfer = request->GenerateRequest();
        Log::Info("Sending http request to {}, attempt # {}", request->Url(), i);
        co_await AwaitTransfer(transfer);
        const int status = transfer->Status();
        // An unreadable body throws from here without another attempt. An empty protobuf body or
        // an unknown content type leaves null in `answer`, which the caller must check.
        if (status >= 200 && status <= 299) {
            Log::Info("Http request to {}, responsed with http code {}", request->Url(), status);
            *answer = GenerateResponse(*transfer, *request->NewResponse());
            co_return;
        }
        // These codes are final: 404 or 500 fails at once, while 503 goes on to the pause and the
        // next attempt.
        if (status >= 400 && status <= 500) {
            std::unique_ptr<google::protobuf::Message> error;
            try {
                error = GenerateResponse(*transfer, Relay::ServiceError());
            } catch (const std::exception&) {
                // An unreadable error body must not hide the failed call; with null, the code
                // below throws the general error instead.
                error.reset();
            }
            if (error) {
                // The cast holds because `GenerateResponse` makes its message from the prototype
                // passed in, here a `ServiceError`.
                const auto& serviceError = static_cast<const Relay::ServiceError&>(*error);
                Log::Error("Received error from server. Status code {}, error : {} Service : {}", status,
                           serviceError.errorcode(), service->ToString());
                throw ErrorMessageException(serviceError);
            }
            Log::Error("Call {} failed. Unable to parse error from server. Status code {} Service : {}", request->Url(),
                       status, service->ToString());
            DebugLogCallFailed(*request, *transfer);
            throw ErrorMessageException();
        }
        DebugLogCallFailed(*request, *transfer);
        transfer.reset();
        // The table is in milliseconds and needs an entry for each `i` below `attempts`.
        co_await Seconds(static_cast<float>(TIME_BETWEEN_REQUESTS[i]) / 1000);
    }
    throw ErrorMessageException();
}

std::unique_ptr<google::protobuf::Message> HttpRequestCaller::GenerateResponse(const HttpRequest& answer,
                                                                               const google::protobuf::Message& into) {
    const Bytes& body = answer.Body();
    return GenerateResponse(answer.Header("content-type").value_or(""),
                            std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), into);
}

// `into` is only a prototype: `New` makes an empty message of its type to parse into. Null means
// that nothing was parsed; a body that breaks its format throws.
std::unique_ptr<google::protobuf::Message> HttpRequestCaller::GenerateResponse(std::string_view contentType,
                                                                               std::string_view body,
                                                                               const google::protobuf::Message& into) {
    std::unique_ptr<google::protobuf::Message> message(into.New());
    // A search, not a comparison, so that "application/json; charset=utf-8" matches too.
    if (contentType.find("application/json") != std::string_view::npos) {
        const auto parsed = google::protobuf::util::JsonStringToMessage(
            google::protobuf::StringPiece(body.data(), body.size()), message.get());
        if (!parsed.ok()) throw std::runtime_error("Unreadable JSON answer: " + std::string(parsed.message()));
        return message;
    }
    if (contentType.find("application/x-protobuf") != std::string_view::npos) {
        // Protobuf would read zero bytes as a message of default values, which could pass for a
        // real answer.
        if (body.empty()) {
            Log::Warning("Received empty byte array as a response.");
            return nullptr;
        }
        if (!message->ParseFromArray(body.data(), static_cast<int>(body.size())))
            throw std::runtime_error("Unreadable protobuf answer");
        return message;
    }
    Log::Error("Unsupported content type received {}", contentType);
    return nullptr;
}

void HttpRequestCaller::DebugLogCallFailed(ServiceRequest& request, const HttpRequest& answer) {
    Log::Error("Call {} failed. Response code = {}", request.Url(), answer.Status());
}

}  // namespace brambleton::BRTServices
