#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/net/net.h"
#include "engine/net/session/net_client.h"
#include "engine/net/session/net_host.h"
#include "engine/net/session/protocol.h"

namespace brambleton {

class NetObject;

/// The layer's own state behind `Net`: the two sides of the session, and what they share.
class NetSession {
public:
    /// Without a port nothing listens.
    static bool StartHost(std::optional<int> port);
    static bool StartClient(const std::string& address, int port);
    static void Stop();

    /// Null unless that side runs. A side that is stopped stays in memory until the next pump, as a handler may stop
    /// it.
    static NetHost* Host();
    static NetClient* Client();

    /// For a use of the layer that the state of the session does not allow. It is an error, unless a session has
    /// ended: the game plays on for a moment after that.
    static void LogWithoutSession(std::string_view line);

    /// Null for an object that is being destroyed.
    static NetObject* FindObject(NetId id);
    static std::vector<Ref<NetObject>> LiveObjects();

    /// Calls the handler for a game message; throws `WireError` if there is none.
    static void Deliver(const std::map<MessageId, Net::MessageHandler>& handlers, const ReceivedMessage& message);

    static inline std::map<NetId, Ref<NetObject>> objects;
    static inline std::map<MessageId, Net::MessageHandler> hostHandlers;
    static inline std::map<MessageId, Net::MessageHandler> clientHandlers;
    static inline OrderedMap<std::string, Net::SpawnHandler> spawnHandlers;
    static inline std::function<std::unique_ptr<Transport>()> transportFactory;
    static inline NetTraffic traffic;
};

}  // namespace brambleton
