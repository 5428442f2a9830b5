/*
 * Turns messages into frames and packets back into frames, and confines failures: an encoding
 * error yields no frame, a cut packet yields its sound part, and a failing handler costs only its
 * own frame.
 */
#include "engine/net/session/protocol.h"

#include "engine/net/net_call.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/log.h"

namespace brambleton {

std::optional<Bytes> EncodeMessage(MessageId id, const NetMessage& message) {
    try {
        return NetFrame::Encode(id, message);
    } catch (const WireError& error) {
        Log::Error("Message {} was not sent: {}", id, error.what());
        return std::nullopt;
    }
}

const char* NameOfCall(ByteSpan payload) {
    // Throws `WireError` if the payload is not a `CallRecord`.
    const NetCall* call = NetCall::Find(DecodeAs<CallRecord>(payload).hash);
    return call ? call->Name() : "unknown";
}

std::vector<NetFrame> SplitPacket(ByteSpan packet) {
    std::vector<NetFrame> frames;
    try {
        // Without a sound frame there is no telling where the next one starts, so the first error
        // ends the loop; frames already read are kept.
        for (NetReader reader(packet); !reader.AtEnd();) frames.push_back(reader.Next<NetFrame>());
    } catch (const WireError& error) {
        Log::Warning("Dropped the last frame of a packet: {}", error.what());
    }
    return frames;
}

void GuardFrame(const NetFrame& frame, int peer, const std::function<void()>& handle) {
    try {
        handle();
    } catch (const WireError& error) {
        Log::Warning("Dropped frame {} from peer {}: {}", frame.id, peer, error.what());
    } catch (const std::exception& failure) {
        LogFailure(nullptr, fmt::format("Handling frame {}", frame.id), failure);
    }
}

}  // namespace brambleton
