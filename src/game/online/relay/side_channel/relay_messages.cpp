/*
 * Turns the side channel's records into JSON text and back. Each ToMessage goes through FromJson,
 * which parses the text, reads the shared ID and lets a lambda read the fields of the derived
 * record. Reading is lenient about keys but not about form: a missing or mistyped key leaves the
 * field at its default, while a text that is not a JSON object gives nothing.
 */
#include "game/online/relay/side_channel/relay_messages.h"

#include <nlohmann/json.hpp>

namespace brambleton {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> Parse(const std::string& text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value to
    // be tested below.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

/// A key of the wrong kind reads like a missing one.
template <class T>
void Read(const Json& json, const char* key, T& field) {
    auto found = json.find(key);
    if (found == json.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) field = found->get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        // Takes whole numbers only: 11 is read, while 11.0 and "11" leave the field as it was.
        if (found->is_number_integer()) field = found->get<int>();
    } else {
        if (found->is_string()) field = found->get<std::string>();
    }
}

/// Reads the ID, then what `fields` reads of the derived record.
template <class T, class Fields>
std::optional<T> FromJson(const std::string& text, Fields fields) {
    std::optional<Json> parsed = Parse(text);
    if (!parsed) return std::nullopt;
    T message;
    Read(*parsed, "ID", message.ID);
    fields(*parsed, message);
    return message;
}

}  // namespace

std::optional<RelayMessage> RelayMessage::ToMessage(const std::string& json) {
    // Reads the ID alone, so it accepts any message of the channel and lets a caller check the
    // kind before reading the rest.
    return FromJson<RelayMessage>(json, [](const Json&, RelayMessage&) {});
}

std::string RelayMessage::ToString() const {
    return Json{{"ID", ID}}.dump();
}

std::optional<MPSDRequestMessage> MPSDRequestMessage::ToMessage(const std::string& json) {
    return FromJson<MPSDRequestMessage>(json, [](const Json& parsed, MPSDRequestMessage& message) {
        // Without this key the record keeps ThisPlatform, not zero.
        Read(parsed, "RuntimePlatform", message.RuntimePlatform);
        Read(parsed, "PlayerID", message.PlayerID);
        Read(parsed, "PlayerName", message.PlayerName);
        Read(parsed, "XToken", message.XToken);
        Read(parsed, "LobbyCode", message.LobbyCode);
        Read(parsed, "GamesparksLobby", message.GamesparksLobby);
        Read(parsed, "SecureDeviceAddress", message.SecureDeviceAddress);
    });
}

std::string MPSDRequestMessage::ToString() const {
    // Every element is a pair that starts with a string, which makes the library build an object
    // and not an array. The ordered type writes the keys in the order listed here.
    return Json{{"ID", ID},
                {"RuntimePlatform", RuntimePlatform},
                {"PlayerID", PlayerID},
                {"PlayerName", PlayerName},
                {"XToken", XToken},
                {"LobbyCode", LobbyCode},
                {"GamesparksLobby", GamesparksLobby},
                {"SecureDeviceAddress", SecureDeviceAddress}}
        .dump();
}

std::optional<MPSDResponseMessage> MPSDResponseMessage::ToMessage(const std::string& json) {
    return FromJson<MPSDResponseMessage>(json, [](const Json& parsed, MPSDResponseMessage& message) {
        // An answer without a proper boolean here counts as a failure, as the field starts false.
        Read(parsed, "IsSuccess", message.IsSuccess);
        Read(parsed, "Response", message.Response);
    });
}

std::string MPSDResponseMessage::ToString() const {
    return Json{{"ID", ID}, {"IsSuccess", IsSuccess}, {"Response", Response}}.dump();
}

}  // namespace brambleton
