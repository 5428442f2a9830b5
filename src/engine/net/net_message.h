#pragma once

#include "engine/net/net_id.h"
#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"
#include "engine/scene/objects/ref.h"

namespace brambleton {

class NetConnection;

/// A record that travels by itself. Derive from `NetMessageWithId` and list the fields in `WIRE_FIELDS`.
class NetMessage {
public:
    virtual ~NetMessage() = default;

    virtual MessageId GetId() const = 0;
    virtual void Serialize(NetWriter&) const {}
    virtual void Deserialize(NetReader&) {}
};

template <MessageId Number>
class NetMessageWithId : public NetMessage {
public:
    static constexpr MessageId Id = Number;

    MessageId GetId() const override { return Id; }
};

/// A message as it came in. The payload lasts only as long as the handler runs.
struct ReceivedMessage {
    MessageId id = 0;
    Ref<NetConnection> sender;  ///< Empty in a client's handler, where the sender is always the host.
    ByteSpan payload;

    /// Throws `WireError` unless the payload is exactly one such record. A handler lets that pass: the layer logs it.
    void ReadInto(NetMessage& record) const {
        NetReader reader(payload);
        record.Deserialize(reader);
        reader.ExpectEnd();
    }
};

}  // namespace brambleton
