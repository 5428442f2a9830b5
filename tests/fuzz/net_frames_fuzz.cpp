
#include "engine/net/session/protocol.h"
#include "fuzz/fuzz_target.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/messages/message_table.h"
#include "game/net/messages/piece_messages.h"

namespace brambleton::fuzz {
namespace {

template <class... Values>
void Decode(ByteSpan payload) {
    std::tuple<Values...> values;
    std::apply([&](auto&... each) { DecodePayload(payload, each...); }, values);
}

/// Reads the payload as the peer that takes this frame would, for the layer's own frames.
bool DecodeLayerFrame(const NetFrame& frame) {
    switch (static_cast<FrameId>(frame.id)) {
        case FrameId::Despawn: Decode<NetId>(frame.payload); return true;
        case FrameId::RemoteCall:
        case FrameId::Command: Decode<CallRecord>(frame.payload); return true;
        case FrameId::Spawn: Decode<SpawnRecord>(frame.payload); return true;
        case FrameId::Authority: Decode<NetId, bool>(frame.payload); return true;
        case FrameId::Pose: Decode<PoseRecord>(frame.payload); return true;
        case FrameId::State: Decode<StateRecord>(frame.payload); return true;
        case FrameId::Hello: Decode<int, uint32_t>(frame.payload); return true;
        case FrameId::Welcome: Decode<int, std::string>(frame.payload); return true;
        case FrameId::LoadScene: Decode<std::string>(frame.payload); return true;
        case FrameId::SceneSettled:
        case FrameId::SceneLoaded: Decode<uint32_t>(frame.payload); return true;
        case FrameId::AddPlayer:
        case FrameId::RemovePlayer: Decode<int>(frame.payload); return true;
        default: return false;
    }
}

/// The host's judges: a client in the level with two players, one of whose characters it moves, and the host's own
/// client, whose messages are noted for the claims of others to rest on.
const MessageSender Client{.connection = 1, .playerNumbers = {1, 2}, .characterNumbers = {1}, .inLevel = true};
const MessageSender HostsOwn{.isHost = true, .connection = 0, .playerNumbers = {0}, .inLevel = true};

struct ReadMessage {
    MessageId id;
    std::unique_ptr<GameMessage> record;
};

/// A game message that reads must write a frame that reads again: the host relays what it read, not what it got.
std::unique_ptr<GameMessage> DecodeGameMessage(const NetFrame& frame) {
    std::unique_ptr<GameMessage> record = MessageTable::Read({frame.id, {}, frame.payload});
    if (!record) return nullptr;
    const std::optional<Bytes> relayed = EncodeMessage(frame.id, *record);
    if (!relayed) return record;
    const std::vector<NetFrame> frames = SplitPacket(*relayed);
    try {
        if (frames.size() != 1 || !MessageTable::Read({frames[0].id, {}, frames[0].payload})) throw WireError("lost");
    } catch (const WireError& failure) {
        Finding(
            fmt::format("{} reads but what it writes does not: {}\n", MessageTable::Name(frame.id), failure.what()));
    }
    return record;
}

/// A packet comes from one connection, and the host judges its messages in order, each once, so that the hands follow
/// its picks, lifts and placements and a message that it refuses changes nothing. The hands start empty, as in a new
/// scene, so that an input reads the same whatever came before it.
void Judge(const std::vector<ReadMessage>& messages, const MessageSender& sender) {
    MessageLedger::Instance().Clear();
    for (const ReadMessage& message : messages) MessageTable::Refusal(message.id, *message.record, sender);
}

/// One packet as a peer receives it: a run of frames, each read by the layer or by the game's table of messages. The
/// host judges the game's messages as a client's, and then as its own client's, from empty hands again, so that
/// neither moves the hands of the other.
void FuzzOne(const uint8_t* data, size_t size) {
    std::vector<ReadMessage> messages;
    for (const NetFrame& frame : SplitPacket(ByteSpan(data, size))) {
        try {
            if (DecodeLayerFrame(frame)) continue;
            if (std::unique_ptr<GameMessage> record = DecodeGameMessage(frame)) {
                messages.push_back({frame.id, std::move(record)});
            }
        } catch (const WireError&) {
            // Logged and dropped by the layer.
        }
    }
    Judge(messages, Client);
    Judge(messages, HostsOwn);
}

template <class Record>
void Append(Bytes& packet, const Record& record) {
    if (const std::optional<Bytes> frame = EncodeMessage(Record::Id, record)) {
        packet.insert(packet.end(), frame->begin(), frame->end());
    }
}

/// One of a client's players takes a piece from the party box and puts it down; the other lifts it, puts it down
/// elsewhere and then puts down one that its hand does not hold; the first picks a piece from the book under the id
/// that the other's hand holds.
Bytes HandOfPieces() {
    Bytes packet;
    MsgSetPartyPieceID party;
    party.NetworkPlayerNumber = 1;
    party.PieceID = 7;
    Append(packet, party);
    MsgPiecePlaced placed;
    placed.PlayerNumber = 1;
    placed.PieceScale = {-1, 1, 1};
    placed.PieceID = 7;
    Append(packet, placed);
    MsgPiecePickedUp lifted;
    lifted.PlayerNumber = 2;
    lifted.PieceID = 7;
    Append(packet, lifted);
    placed.PlayerNumber = 2;
    placed.PiecePosition = {3, 4, 0};
    Append(packet, placed);
    placed.PieceID = 8;
    Append(packet, placed);
    MsgBookPiecePicked picked;
    picked.NetworkPlayerNumber = 1;
    picked.SetTransform = true;
    picked.PieceScale = {1, 1, 1};
    picked.PieceID = 7;
    Append(packet, picked);
    return packet;
}

/// A packet of each message at its defaults, one of a hand of pieces, and one of the layer's greeting and spawn.
std::vector<Input> Packets(const std::vector<Input>&) {
    std::vector<Input> packets;
    for (MessageId id : MessageTable::Ids()) {
        if (std::optional<Bytes> frame = EncodeMessage(id, *MessageTable::Blank(id))) packets.push_back(*frame);
    }
    packets.push_back(HandOfPieces());
    Bytes greeting = EncodeFrame(FrameId::Hello, ProtocolVersion, uint32_t{0x12345678});
    const Bytes spawn = EncodeFrame(
        FrameId::Spawn,
        SpawnRecord{.id = 7, .templateName = "characters/Chicken", .playerId = 1, .states = {Bytes{1, 2, 3}}});
    greeting.insert(greeting.end(), spawn.begin(), spawn.end());
    packets.push_back(greeting);
    return packets;
}

RegisterTarget target{{.name = "net_frames", .run = FuzzOne, .moreSeeds = Packets}};

}  // namespace
}  // namespace brambleton::fuzz
