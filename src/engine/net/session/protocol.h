#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/net_message.h"
#include "engine/net/pose_sample.h"
#include "engine/net/wire/net_frame.h"

namespace brambleton {

inline constexpr int ProtocolVersion = 1;

/// The layer's own frames, with their senders and payloads.
enum class FrameId : MessageId {
    Despawn = 1,         ///< Host: net id.
    RemoteCall = 2,      ///< Host: `CallRecord`.
    Spawn = 3,           ///< Host: `SpawnRecord`.
    Authority = 4,       ///< Host: net id, whether the client now has it.
    Command = 5,         ///< Client: `CallRecord`.
    Pose = 6,            ///< The owner, then the host: `PoseRecord`.
    State = 8,           ///< Host: `StateRecord`.
    Hello = 16,          ///< Client, before all else: protocol version, fingerprint of its calls.
    Welcome = 17,        ///< Host: connection id, scene name. The spawns follow.
    Joined = 18,         ///< Host, after those spawns.
    LoadScene = 19,      ///< Host: scene name.
    SceneSettled = 20,   ///< Host, after the spawns of that scene: the number of the scene change.
    SceneLoaded = 21,    ///< Client, in answer: the same number.
    AddPlayer = 22,      ///< Client: player id.
    RemovePlayer = 23,   ///< Client: player id.
    PlayerRefused = 24,  ///< Host.
};

struct CallRecord {
    uint32_t hash = 0;
    NetId target = 0;
    WireTail arguments;
    WIRE_FIELDS(hash, target, arguments);
};

struct SpawnRecord {
    NetId id = 0;
    uint32_t sceneKey = 0;  ///< If 0, the client makes the object from the template.
    std::string templateName;
    Vec3 position;
    Quat rotation;
    int playerId = -1;
    bool ownPlayer = false;
    bool authority = false;
    std::vector<Bytes> states;  ///< The full state of each networked component.
    WIRE_FIELDS(id, sceneKey, templateName, position, rotation, playerId, ownPlayer, authority, states);
};

struct StateRecord {
    NetId target = 0;
    uint8_t part = 0;
    WireTail changes;
    WIRE_FIELDS(target, part, changes);
};

struct PoseRecord {
    NetId target = 0;
    bool reliable = false;
    PoseSample sample;
    WIRE_FIELDS(target, reliable, sample);
};

template <class... Values>
Bytes EncodeFrame(FrameId id, const Values&... values) {
    return NetFrame::Encode(static_cast<MessageId>(id), values...);
}

/// Throws `WireError` unless the payload is exactly these values.
template <class... Values>
void DecodePayload(ByteSpan payload, Values&... values) {
    NetReader reader(payload);
    reader.Read(values...);
    reader.ExpectEnd();
}

template <class Value>
Value DecodeAs(ByteSpan payload) {
    Value value{};
    DecodePayload(payload, value);
    return value;
}

/// Logs why, and gives nothing, if the message does not fit a frame.
std::optional<Bytes> EncodeMessage(MessageId id, const NetMessage& message);

/// For the log: the name of the call that the payload holds, if this build has it.
const char* NameOfCall(ByteSpan payload);

/// The frames of a packet, up to the first that is cut off, which is logged.
std::vector<NetFrame> SplitPacket(ByteSpan packet);

/// Runs `handle`. An unsound frame is the peer's fault and worth a warning; any other failure is ours.
void GuardFrame(const NetFrame& frame, int peer, const std::function<void()>& handle);

}  // namespace brambleton
