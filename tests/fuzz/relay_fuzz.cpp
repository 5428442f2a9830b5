#include "engine/net/transport/relay_protocol.h"
#include "fuzz/fuzz_target.h"
#include "game/online/relay/side_channel/relay_messages.h"
#include "game/online/relay/side_channel_codec.h"

namespace brambleton::fuzz {
namespace {

/// The side channel's key is a setting; any key of the right length reads the same.
constexpr std::string_view Key = "a key of thirty-two characters..";

/// The first byte says which of the relay's ways in the rest goes through.
enum class Way : uint8_t { Datagram, SideChannelStream, SideChannelAnswer };

void ReadAnswer(const std::string& clear) {
    if (RelayMessage::ToMessage(clear)) MPSDResponseMessage::ToMessage(clear);
    MPSDRequestMessage::ToMessage(clear);
}

/// The stream arrives in pieces whose sizes the input also picks, since a frame may be cut anywhere.
void ReadStream(std::span<const uint8_t> bytes) {
    SideChannelFrameReader reader;
    while (!bytes.empty() && !reader.Refused()) {
        const size_t piece = std::min<size_t>(bytes.size(), 1 + bytes[0] % 64);
        reader.Feed(bytes.subspan(0, piece));
        bytes = bytes.subspan(piece);
        while (const std::optional<std::vector<uint8_t>> payload = reader.Next()) {
            const std::string text(payload->begin(), payload->end());
            if (const std::optional<std::string> clear = CryptoEngine::AesDecrypt(text, Key)) ReadAnswer(*clear);
        }
    }
}

/// A datagram from the relay, a side-channel stream as it comes over TCP, or an answer once deciphered.
void FuzzOne(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (static_cast<Way>(data[0] % 3)) {
        case Way::Datagram: RelayProtocol::Read(rest); return;
        case Way::SideChannelStream: return ReadStream(rest);
        case Way::SideChannelAnswer: return ReadAnswer(std::string(rest.begin(), rest.end()));
    }
}

Input Tagged(Way way, std::span<const uint8_t> bytes) {
    Input input{static_cast<uint8_t>(way)};
    input.insert(input.end(), bytes.begin(), bytes.end());
    return input;
}

Input Tagged(Way way, std::string_view text) {
    return Tagged(way, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

/// What the relay says, written by the same code that our relay writes it with.
std::vector<Input> Said(const std::vector<Input>&) {
    using namespace RelayProtocol;
    const uint8_t payload[] = {1, 2, 3, 4};
    std::vector<Input> said = {
        Tagged(Way::Datagram, Hosting("203.0.113.7", 7777)),
        Tagged(Way::Datagram, WithClient(Kind::Joined, 3)),
        Tagged(Way::Datagram, WithClient(Kind::Delivered, 0, payload)),
        Tagged(Way::Datagram, Refused(RelayRefusal::CodeTaken)),
        Tagged(Way::Datagram, WithCode(Kind::Host, "ABC123")),
    };
    MPSDResponseMessage answer("MPSD");
    answer.IsSuccess = true;
    answer.Response = "added";
    const std::string json = answer.ToString();
    said.push_back(Tagged(Way::SideChannelAnswer, json));
    const std::string enciphered = CryptoEngine::AesEncrypt(json, Key).value();
    Input stream = SideChannelFrames::Encode(enciphered);
    const Input second = SideChannelFrames::Encode(enciphered);
    stream.insert(stream.end(), second.begin(), second.end());
    said.push_back(Tagged(Way::SideChannelStream, stream));
    return said;
}

/// The keys and odd values of the side channel's JSON.
const std::vector<std::string> Words = {
    "{\"ID\":", "\"IsSuccess\":true", "\"Response\":", "\"PlayerID\":", "\"LobbyCode\":", "null", "[]", "{}",
    "1e400",    "\"\\u0000\""};

RegisterTarget target{{.name = "relay", .run = FuzzOne, .moreSeeds = Said, .tokens = Words}};

}  // namespace
}  // namespace brambleton::fuzz
