#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "fuzz/fuzz_target.h"
#include "game/online/relay/side_channel_codec.h"
#include "server/relay/side_channel.h"

namespace brambleton::fuzz {
namespace {

using nlohmann::json;

/// The relay's key is a setting; any key of the right length reads the same.
constexpr std::string_view Key = "a key of thirty-two characters..";

/// Few lobbies, so that the inputs soon fill the directory and reach its bounds.
constexpr size_t Lobbies = 8;

/// The keys of a request, the two that the relay knows, and odd values.
const std::vector<std::string> Words = {"\"ID\":",
                                        "\"AddPlayerToMPSD\"",
                                        "\"RemovePlayerFromMPSD\"",
                                        "\"LobbyCode\":",
                                        "\"PlayerID\":",
                                        "\"PlayerName\":",
                                        "null",
                                        "[]",
                                        "{}",
                                        "\"\\u0000\"",
                                        "\"\\ud800\"",
                                        "\xff"};

/// The first byte says whether the rest is a request in the clear, which the harness enciphers and frames as a
/// player's game would, or a stream as it comes over TCP from anyone.
enum class Way : uint8_t { ClearRequest, Stream };

/// Every request that the relay answers gets an answer that deciphers to the three keys that the game reads.
void CheckAnswer(const std::string& answer) {
    const std::optional<std::string> clear = CryptoEngine::AesDecrypt(answer, Key);
    const json read = clear ? json::parse(*clear, nullptr, false) : json();
    if (!read.is_object() || !read.contains("ID") || !read["IsSuccess"].is_boolean() || !read["Response"].is_string())
        Finding(fmt::format("The relay answered what the game cannot read: {}", clear.value_or(answer)));
}

/// No lobby holds more players than the directory allows, however many inputs have added to it.

void CheckBounds(const server::SessionDirectory& directory, const std::string& lobby) {
    if (const auto* players = directory.Players(lobby); players && players->size() > directory.MaxPlayersPerLobby)
        Finding(fmt::format("Lobby {} holds {} players", lobby, players->size()));
}

/// A side-channel connection to the relay, which answers each whole frame as the relay's server does.
void FuzzOne(const uint8_t* data, size_t size) {
    static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
    static server::SessionDirectory directory(Lobbies);
    static server::SideChannel channel(std::string(Key), directory);
    (void)quiet;
    if (size == 0) return;
    std::vector<uint8_t> stream(data + 1, data + size);
    std::string lobby;
    if (static_cast<Way>(data[0] % 2) == Way::ClearRequest) {
        const std::string clear(stream.begin(), stream.end());
        const json request = json::parse(clear, nullptr, false);
        if (request.is_object() && request.contains("LobbyCode") && request["LobbyCode"].is_string())
            lobby = request["LobbyCode"].get<std::string>();
        const std::optional<std::string> enciphered = CryptoEngine::AesEncrypt(clear, Key);
        if (!enciphered) return;
        stream = SideChannelFrames::Encode(*enciphered);
    }
    SideChannelFrameReader reader;
    reader.Feed(stream);
    while (const std::optional<std::vector<uint8_t>> payload = reader.Next()) {
        if (const std::optional<std::string> answer = channel.Answer(*payload, 0)) CheckAnswer(*answer);
    }
    if (!lobby.empty()) CheckBounds(directory, lobby);
}

std::vector<Input> Requests(const std::vector<Input>&) {
    std::vector<Input> requests;
    for (const char* id : {"AddPlayerToMPSD", "RemovePlayerFromMPSD"}) {
        const std::string clear =
            json{{"ID", id}, {"LobbyCode", "ABC123"}, {"PlayerID", "player-1"}, {"PlayerName", "Wren"}}.dump();
        requests.push_back(Input{static_cast<uint8_t>(Way::ClearRequest)});
        requests.back().insert(requests.back().end(), clear.begin(), clear.end());
        const std::vector<uint8_t> framed = SideChannelFrames::Encode(*CryptoEngine::AesEncrypt(clear, Key));
        requests.push_back(Input{static_cast<uint8_t>(Way::Stream)});
        requests.back().insert(requests.back().end(), framed.begin(), framed.end());
    }
    return requests;
}

RegisterTarget target{{.name = "relay_requests", .run = FuzzOne, .moreSeeds = Requests, .tokens = Words}};

}  // namespace
}  // namespace brambleton::fuzz
