#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/relay/endpoint.h"

namespace brambleton::server {

/// A datagram that the relay is to send.
struct Outgoing {
    Endpoint to;
    std::vector<uint8_t> bytes;
};

/// What the relay does with the datagrams of its peers, with no sockets: rooms under lobby codes, each with one host
/// and up to three clients. The relay decides who is who from the address a datagram comes from, never from what it
/// says, so a client can only ever reach its own host, and the host hears a client only under the number that the
/// relay gave it.
class RelayRooms {
public:
    explicit RelayRooms(size_t maxRooms) : maxRooms(maxRooms) {}

    /// Handles one datagram from `from`, adding what it causes to `out`. Times are seconds on any steady clock.
    void Receive(const Endpoint& from, std::span<const uint8_t> bytes, double now, std::vector<Outgoing>& out);
    /// Lets go of hosts and clients that have been silent too long, and tells the other side.
    void Expire(double now, std::vector<Outgoing>& out);

    /// A room that opened (or closed) since the last call, in order, for the database.
    struct Change {
        std::string code;
        bool opened = false;
    };
    std::vector<Change> TakeChanges();

    bool HasRoom(const std::string& code) const { return rooms.contains(code); }
    size_t Rooms() const { return rooms.size(); }
    size_t Peers() const { return members.size(); }
    /// Datagrams that were dropped as malformed, from strangers, or aimed where their sender may not send.
    uint64_t Dropped() const { return dropped; }

private:
    struct Client {
        Endpoint endpoint;
        double lastHeard = 0;
    };
    struct Room {
        Endpoint host;
        double lastHeard = 0;
        std::map<uint16_t, Client> clients;
        uint16_t nextNumber = 1;
    };
    /// Which room an endpoint is in, and as whom: the host is number 0.
    struct Membership {
        std::string code;
        uint16_t number = 0;
    };

    void Host(const Endpoint& from, const std::string& code, double now, std::vector<Outgoing>& out);
    void Join(const Endpoint& from, const std::string& code, double now, std::vector<Outgoing>& out);
    void Forward(const Endpoint& from, uint16_t client, std::span<const uint8_t> payload, double now,
                 std::vector<Outgoing>& out);
    void Leave(const Endpoint& from, uint16_t client, std::vector<Outgoing>& out);

    /// Takes an endpoint out of whatever room it is in, telling the others.
    void Part(const Endpoint& endpoint, std::vector<Outgoing>& out);
    void CloseRoom(const std::string& code, std::vector<Outgoing>& out);
    void DropClient(Room& room, uint16_t number, std::vector<Outgoing>& out);
    uint16_t NewNumber(Room& room) const;

    size_t maxRooms;
    std::map<std::string, Room> rooms;
    std::unordered_map<Endpoint, Membership, EndpointHash> members;
    std::vector<Change> changes;
    uint64_t dropped = 0;
};

}  // namespace brambleton::server
