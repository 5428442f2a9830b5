/*
 * Turns each incoming datagram into zero or more outgoing ones by keeping two maps in step: rooms
 * by code, and members by endpoint. Receive parses a datagram and dispatches on its kind, and the
 * handlers use members to learn the sender's room and number. Joining, hosting and leaving change
 * both maps together, which is why the at() lookups here find their entry. Replies are appended to
 * out, and rooms that open or close are queued until TakeChanges. Nothing here locks, so one
 * thread must make the calls.
 */
#include "server/relay/relay_rooms.h"

#include <utility>

#include "engine/net/transport/relay_protocol.h"

namespace brambleton::server {
namespace {

namespace Protocol = RelayProtocol;

void Send(std::vector<Outgoing>& out, const Endpoint& to, std::vector<uint8_t> bytes) {
    out.push_back({to, std::move(bytes)});
}

}  // namespace

void RelayRooms::Receive(const Endpoint& from, std::span<const uint8_t> bytes, double now, std::vector<Outgoing>& out) {
    std::optional<Protocol::Datagram> datagram = Protocol::Read(bytes);
    if (!datagram) {
        ++dropped;
        return;
    }
    switch (datagram->kind) {
        case Protocol::Kind::Host: return Host(from, datagram->code, now, out);
        case Protocol::Kind::Join: return Join(from, datagram->code, now, out);
        case Protocol::Kind::Data: return Forward(from, datagram->client, datagram->payload, now, out);
        case Protocol::Kind::Leave: return Leave(from, datagram->client, out);
        default: ++dropped;  // What the relay says is not for a peer to say.
    }
}

void RelayRooms::Host(const Endpoint& from, const std::string& code, double now, std::vector<Outgoing>& out) {
    // A repeated request from the same host is answered again rather than refused, so a host whose
    // reply was lost can simply ask once more. It also counts as a sign of life.
    if (auto found = rooms.find(code); found != rooms.end()) {
        if (found->second.host != from) return Send(out, from, Protocol::Refused(Protocol::RelayRefusal::CodeTaken));
        found->second.lastHeard = now;
        return Send(out, from, Protocol::Hosting(from.AddressText(), from.port));
    }
    if (rooms.size() >= maxRooms) return Send(out, from, Protocol::Refused(Protocol::RelayRefusal::RoomFull));
    // Must come before the new room is made: if the sender hosts another room, that one closes
    // first, and its closing is queued ahead of this opening. The room count above still includes
    // that old room.
    Part(from, out);
    Room& room = rooms[code];
    room.host = from;
    room.lastHeard = now;
    members[from] = {code, Protocol::HostNumber};
    changes.push_back({code, true});
    Send(out, from, Protocol::Hosting(from.AddressText(), from.port));
}

void RelayRooms::Join(const Endpoint& from, const std::string& code, double now, std::vector<Outgoing>& out) {
    auto found = rooms.find(code);
    if (found == rooms.end()) return Send(out, from, Protocol::Refused(Protocol::RelayRefusal::NoSuchRoom));
    Room& room = found->second;
    if (auto member = members.find(from); member != members.end()) {
        // A repeated join gets the number it already has, and the host is not told of a second
        // arrival.
        if (member->second.code == code && member->second.number != Protocol::HostNumber) {
            room.clients.at(member->second.number).lastHeard = now;
            return Send(out, from, Protocol::WithClient(Protocol::Kind::Joined, member->second.number));
        }
        // A host cannot be a client of its own room.
        if (member->second.code == code) return Send(out, from, Protocol::Refused(Protocol::RelayRefusal::Malformed));
    }
    if (room.clients.size() >= static_cast<size_t>(Protocol::MaxClientsPerRoom)) {
        return Send(out, from, Protocol::Refused(Protocol::RelayRefusal::RoomFull));
    }
    // The sender may host or be in another room, and leaves it here. The reference to this room
    // stays valid, because std::map keeps its other elements in place on an erase, and the checks
    // above rule out that the sender belongs to this one.
    Part(from, out);
    const uint16_t number = NewNumber(room);
    room.clients[number] = {from, now};
    members[from] = {code, number};
    Send(out, from, Protocol::WithClient(Protocol::Kind::Joined, number));
    Send(out, room.host, Protocol::WithClient(Protocol::Kind::Arrived, number));
}

void RelayRooms::Forward(const Endpoint& from, uint16_t client, std::span<const uint8_t> payload, double now,
                         std::vector<Outgoing>& out) {
    auto member = members.find(from);
    if (member == members.end() || payload.empty()) {
        ++dropped;
        return;
    }
    Room& room = rooms.at(member->second.code);
    if (member->second.number == Protocol::HostNumber) {
        auto target = room.clients.find(client);
        if (target == room.clients.end()) {
            ++dropped;
            return;
        }
        // A host's datagram renews the room, not the client it is aimed at, so a client that sends
        // nothing still goes silent.
        room.lastHeard = now;
        return Send(out, target->second.endpoint,
                    Protocol::WithClient(Protocol::Kind::Delivered, Protocol::HostNumber, payload));
    }
    // A client speaks only to its host, and the host hears it under its own number, whatever it claims.
    if (client != Protocol::HostNumber) {
        ++dropped;
        return;
    }
    room.clients.at(member->second.number).lastHeard = now;
    Send(out, room.host, Protocol::WithClient(Protocol::Kind::Delivered, member->second.number, payload));
}

void RelayRooms::Leave(const Endpoint& from, uint16_t client, std::vector<Outgoing>& out) {
    auto member = members.find(from);
    if (member == members.end()) {
        ++dropped;
        return;
    }
    // A client's own leave ignores the number it names, and a host that names itself closes the
    // room. What remains is a host removing one client: the client gets the notice, and the host,
    // who asked for it, gets none.
    if (member->second.number != Protocol::HostNumber || client == Protocol::HostNumber) return Part(from, out);
    Room& room = rooms.at(member->second.code);
    if (room.clients.contains(client)) {
        Send(out, room.clients.at(client).endpoint, Protocol::WithClient(Protocol::Kind::Gone, Protocol::HostNumber));
        DropClient(room, client, out);
    }
}

void RelayRooms::Expire(double now, std::vector<Outgoing>& out) {
    // Codes and numbers are gathered first and erased after each loop, since CloseRoom and
    // DropClient erase from the very maps being walked.
    std::vector<std::string> silentRooms;
    for (auto& [code, room] : rooms) {
        if (now - room.lastHeard > Protocol::SilenceSeconds) {
            silentRooms.push_back(code);
            continue;
        }
        std::vector<uint16_t> silentClients;
        for (const auto& [number, client] : room.clients) {
            if (now - client.lastHeard > Protocol::SilenceSeconds) silentClients.push_back(number);
        }
        for (uint16_t number : silentClients) {
            Send(out, room.host, Protocol::WithClient(Protocol::Kind::Gone, number));
            DropClient(room, number, out);
        }
    }
    for (const std::string& code : silentRooms) CloseRoom(code, out);
}

void RelayRooms::Part(const Endpoint& endpoint, std::vector<Outgoing>& out) {
    auto member = members.find(endpoint);
    if (member == members.end()) return;
    // A copy, because the calls below erase the entry that the iterator points to, and CloseRoom
    // still reads the code after that.
    const Membership membership = member->second;
    if (membership.number == Protocol::HostNumber) return CloseRoom(membership.code, out);
    Room& room = rooms.at(membership.code);
    Send(out, room.host, Protocol::WithClient(Protocol::Kind::Gone, membership.number));
    DropClient(room, membership.number, out);
}

void RelayRooms::CloseRoom(const std::string& code, std::vector<Outgoing>& out) {
    auto found = rooms.find(code);
    if (found == rooms.end()) return;
    for (const auto& [number, client] : found->second.clients) {
        Send(out, client.endpoint, Protocol::WithClient(Protocol::Kind::Gone, Protocol::HostNumber));
        members.erase(client.endpoint);
    }
    members.erase(found->second.host);
    rooms.erase(found);
    changes.push_back({code, false});
}

void RelayRooms::DropClient(Room& room, uint16_t number, std::vector<Outgoing>&) {
    auto client = room.clients.find(number);
    if (client == room.clients.end()) return;
    // The endpoint is read through the iterator, so the membership has to go before the client
    // does.
    members.erase(client->second.endpoint);
    room.clients.erase(client);
}

// The search starts at nextNumber and wraps round: once 65535 has been given out, nextNumber is 0,
// which belongs to the host, so the next client gets 1 if that is free.
uint16_t RelayRooms::NewNumber(Room& room) const {
    // Numbers are not reused soon, so a late datagram for a client that left cannot reach one who came after.
    uint16_t number = room.nextNumber;
    while (number == Protocol::HostNumber || room.clients.contains(number)) ++number;
    room.nextNumber = static_cast<uint16_t>(number + 1);
    return number;
}

std::vector<RelayRooms::Change> RelayRooms::TakeChanges() {
    return std::exchange(changes, {});
}

}  // namespace brambleton::server
