#include "server/relay/side_channel.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/net/transport/relay_protocol.h"
#include "game/online/relay/side_channel_codec.h"

namespace brambleton::server {
namespace {

using nlohmann::json;

constexpr size_t MaxFieldBytes = 128;

std::string Field(const json& request, const char* key) {
    auto found = request.find(key);
    if (found == request.end() || !found->is_string()) return "";
    return found->get<std::string>();
}

}  // namespace

std::optional<std::string> SideChannel::Answer(std::span<const uint8_t> payload, double now) {
    const std::string text(payload.begin(), payload.end());
    std::optional<std::string> clear = CryptoEngine::AesDecrypt(text, key);
    if (!clear || clear->empty()) {
        spdlog::warn("Side channel: a request that does not decipher, {} bytes", payload.size());
        return std::nullopt;
    }
    const json request = json::parse(*clear, nullptr, false);
    if (!request.is_object()) {
        spdlog::warn("Side channel: a request that is not a JSON object");
        return std::nullopt;
    }

    const std::string id = Field(request, "ID");
    const std::string lobby = Field(request, "LobbyCode");
    const std::string playerId = Field(request, "PlayerID");
    const std::string playerName = Field(request, "PlayerName");
    SessionDirectory::Outcome outcome;
    if (id != "AddPlayerToMPSD" && id != "RemovePlayerFromMPSD") {
        outcome = {false, "Unknown request"};
    } else if (!RelayProtocol::IsValidCode(lobby)) {
        outcome = {false, "No lobby code"};
    } else if (playerId.empty() || playerId.size() > MaxFieldBytes || playerName.size() > MaxFieldBytes) {
        outcome = {false, "No player"};
    } else if (id == "AddPlayerToMPSD") {
        outcome = directory.Add(lobby, {playerId, playerName}, now);
    } else {
        outcome = directory.Remove(lobby, playerId);
    }
    spdlog::info("Side channel: {} for lobby {}: {}", id.substr(0, MaxFieldBytes), lobby.substr(0, MaxFieldBytes),
                 outcome.text);
    const json answer = {{"ID", id}, {"IsSuccess", outcome.done}, {"Response", outcome.text}};
    return CryptoEngine::AesEncrypt(answer.dump(-1, ' ', false, json::error_handler_t::replace), key);
}

}  // namespace brambleton::server
