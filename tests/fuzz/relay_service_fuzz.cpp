#include <google/protobuf/util/json_util.h>

#include "fuzz/fuzz_target.h"
#include "game/online/relay/messages/service-error.pb.h"
#include "game/online/relay/service/error_message_exception.h"
#include "game/online/relay/service/service_requests.h"

namespace brambleton::fuzz {
namespace {

using BRTServices::HttpRequestCaller;
using BRTServices::MessageToJson;
using google::protobuf::Message;

/// What the game service may answer: each call's answer, and the error of a refused call.
const Message* Answers[] = {&Relay::GetIpResponse::default_instance(),
                            &Relay::GetNextAvailableServerResponse::default_instance(),
                            &Relay::GetGameServerResponse::default_instance(), &Relay::PingResponse::default_instance(),
                            &Relay::ServiceError::default_instance()};

/// The content types that the game reads by, and one that it does not.
constexpr std::string_view ContentTypes[] = {"application/json; charset=utf-8", "application/x-protobuf", "text/html"};

/// An answer that reads is logged as JSON, and that JSON must read back as the same answer, but for fields that the
/// game does not know, which protobuf keeps and JSON leaves out.
void CheckLogged(Message& answer) {
    answer.DiscardUnknownFields();
    const std::string logged = MessageToJson(answer);
    std::unique_ptr<Message> again;
    try {
        again = HttpRequestCaller::GenerateResponse(ContentTypes[0], logged, answer);
    } catch (const std::runtime_error& failure) {
        Finding(fmt::format("A {} is logged as JSON that does not read: {}\n{}\n", answer.GetTypeName(), failure.what(),
                            logged));
    }
    if (again->SerializeAsString() != answer.SerializeAsString()) {
        Finding(fmt::format("A {} is logged otherwise than it came: {}\n", answer.GetTypeName(), logged));
    }
}

/// The first byte picks the kind of answer and its content type; the rest is the body as it came.
void FuzzOne(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const Message& kind = *Answers[data[0] % std::size(Answers)];
    const std::string_view type = ContentTypes[data[0] / std::size(Answers) % std::size(ContentTypes)];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<Message> answer;
    try {
        answer = HttpRequestCaller::GenerateResponse(type, body, kind);
    } catch (const std::runtime_error&) {
        return;  // The call fails, as for no answer.
    }
    if (!answer) return;
    CheckLogged(*answer);
    if (const auto* error = dynamic_cast<const Relay::ServiceError*>(answer.get())) {
        const ErrorMessageException thrown(*error);
        (void)thrown.ToString();
    }
}

Input Tagged(size_t kind, size_t type, const std::string& body) {
    Input input{static_cast<uint8_t>(kind + type * std::size(Answers))};
    input.insert(input.end(), body.begin(), body.end());
    return input;
}

/// Each answer with its fields set, in both forms that the region service sends.
std::vector<Input> Answered(const std::vector<Input>&) {
    Relay::GetIpResponse ip;
    ip.set_ip("203.0.113.7");
    Relay::GetNextAvailableServerResponse next;
    next.set_serverip("198.51.100.2");
    next.set_serverport(7777);
    Relay::GetGameServerResponse game;
    game.set_serverip("relay.example");
    game.set_serverport(40000);
    Relay::ServiceError error;
    error.set_errorcode(404);
    error.set_path("relay/get-game-server");
    const Message* filled[] = {&ip, &next, &game, &Relay::PingResponse::default_instance(), &error};
    std::vector<Input> answers;
    for (size_t kind = 0; kind < std::size(filled); ++kind) {
        std::string json;
        (void)google::protobuf::util::MessageToJsonString(*filled[kind], &json);
        answers.push_back(Tagged(kind, 0, json));
        answers.push_back(Tagged(kind, 1, filled[kind]->SerializeAsString()));
    }
    return answers;
}

/// The answers' JSON keys, odd values, and a protobuf field whose length runs past the body.
const std::vector<std::string> Words = {"\"ip\":",
                                        "\"serverIp\":",
                                        "\"serverPort\":",
                                        "\"errorCode\":",
                                        "\"path\":",
                                        "null",
                                        "{}",
                                        "1e400",
                                        "2147483648",
                                        "\"\\ud800\"",
                                        "\"\\u0000\"",
                                        "\xff",
                                        std::string("\x12\x80\x80\x80\x80\x10", 6)};

RegisterTarget target{{.name = "relay_service", .run = FuzzOne, .moreSeeds = Answered, .tokens = Words}};

}  // namespace
}  // namespace brambleton::fuzz
