#pragma once

#include "engine/net/net_id.h"
#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"

namespace brambleton {

/// The unit of traffic: a 16-bit payload length, a 16-bit id, the payload. A packet is a run of frames.
struct NetFrame {
    MessageId id = 0;
    ByteSpan payload;

    /// The payload stays in the bytes that the reader looks at.
    void Deserialize(NetReader& reader) {
        const size_t size = reader.ReadFixed(sizeof(uint16_t));
        id = static_cast<MessageId>(reader.ReadFixed(sizeof id));
        payload = reader.ReadRaw(size);
    }

    void Serialize(NetWriter& writer) const {
        if (payload.size() > Wire::MaxPayloadBytes) throw WireError("the payload does not fit a frame");
        writer.WriteFixed(payload.size(), sizeof(uint16_t));
        writer.WriteFixed(id, sizeof id);
        writer.WriteRaw(payload);
    }

    /// The bytes of one frame that holds the values. Throws `WireError` if they do not fit.
    template <class... Values>
    static Bytes Encode(MessageId id, const Values&... values) {
        // Room for most messages at once, rather than growing byte by byte.
        constexpr size_t UsualSize = 64;
        NetWriter payload;
        payload.Reserve(UsualSize);
        payload.Write(values...);
        NetWriter frame;
        frame.Reserve(sizeof(uint16_t) + sizeof id + payload.Data().size());
        frame.Write(NetFrame{id, payload.Data()});
        return frame.Take();
    }
};

/// The end of a payload, encoded by someone else.
struct WireTail {
    ByteSpan bytes;

    void Serialize(NetWriter& writer) const { writer.WriteRaw(bytes); }
    void Deserialize(NetReader& reader) { bytes = reader.ReadRaw(reader.Rest().size()); }
};

}  // namespace brambleton
