#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What the game and our relays say to each other over UDP. A host opens a room under its lobby code, clients join
/// it by that code, and the relay passes the game's own datagrams between them, untouched, behind a small header.
/// The relay names each client of a room by a number of its own, above 0; the host is 0.
///
/// Every datagram begins with its kind. Numbers are big-endian.
///
///     host or client -> relay
///     Host    1, code length (1 byte), code       opens the room, or keeps it open
///     Join    2, code length (1 byte), code       enters the room, or keeps the client in it
///     Data    3, client (2 bytes), payload        from the host: to that client; from a client: to the host (0)
///     Leave   4, client (2 bytes)                 from the host: drop that client, or with 0 close the room;
///                                                 from a client: leave (0)
///
///     relay -> host or client
///     Hosting   129, port (2 bytes), address        the room is open; where the relay sees the host come from
///     Joined    130, client (2 bytes)               the client is in the room, under that number
///     Arrived   131, client (2 bytes)               to the host: a client has joined
///     Delivered 132, client (2 bytes), payload    to the host: from that client; to a client: from the host (0)
///     Gone      133, client (2 bytes)               to the host: that client has left; to a client: the host (0)
///     Refused   134, reason (1 byte)                see `RelayRefusal`
///
/// Host and Join are sent again every `KeepAliveSeconds` while nothing else goes out, and until the relay has answered
/// them; a member that the relay has not heard from for `SilenceSeconds` is gone. The relay forwards nothing for a
/// sender that is not in a room, nothing from a client but to its own host, and nothing longer than `MaxDatagramBytes`.
namespace brambleton::RelayProtocol {

enum class Kind : uint8_t {
    Host = 1,
    Join = 2,
    Data = 3,
    Leave = 4,
    Hosting = 129,
    Joined = 130,
    Arrived = 131,
    Delivered = 132,
    Gone = 133,
    Refused = 134,
};

enum class RelayRefusal : uint8_t {
    NoSuchRoom = 1,
    RoomFull = 2,
    CodeTaken = 3,  ///< Another host holds a room under that code.
    Malformed = 4,
};

inline constexpr size_t MaxDatagramBytes = 1500;
inline constexpr size_t MaxCodeBytes = 32;
inline constexpr int MaxClientsPerRoom = 3;
inline constexpr double KeepAliveSeconds = 1;
inline constexpr double SilenceSeconds = 10;
/// The client number that stands for the host.
inline constexpr uint16_t HostNumber = 0;

/// One datagram, read. `code` is set for Host and Join, `client` for the kinds that carry one, `address` and `port`
/// for Hosting, `refusal` for Refused.
struct Datagram {
    Kind kind = Kind::Data;
    std::string code;
    uint16_t client = 0;
    std::span<const uint8_t> payload;
    std::string address;
    uint16_t port = 0;
    RelayRefusal refusal = RelayRefusal::Malformed;
};

/// A code is 1 to `MaxCodeBytes` letters and digits.
inline bool IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > MaxCodeBytes) return false;
    for (char c : code) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

namespace detail {

inline void PutNumber(std::vector<uint8_t>& out, uint16_t number) {
    out.push_back(static_cast<uint8_t>(number >> 8));
    out.push_back(static_cast<uint8_t>(number & 0xff));
}

inline uint16_t GetNumber(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

}  // namespace detail

inline std::vector<uint8_t> WithCode(Kind kind, std::string_view code) {
    std::vector<uint8_t> out{static_cast<uint8_t>(kind), static_cast<uint8_t>(code.size())};
    out.insert(out.end(), code.begin(), code.end());
    return out;
}

inline std::vector<uint8_t> WithClient(Kind kind, uint16_t client, std::span<const uint8_t> payload = {}) {
    std::vector<uint8_t> out{static_cast<uint8_t>(kind)};
    detail::PutNumber(out, client);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline std::vector<uint8_t> Hosting(std::string_view address, uint16_t port) {
    std::vector<uint8_t> out{static_cast<uint8_t>(Kind::Hosting)};
    detail::PutNumber(out, port);
    out.insert(out.end(), address.begin(), address.end());
    return out;
}

inline std::vector<uint8_t> Refused(RelayRefusal reason) {
    return {static_cast<uint8_t>(Kind::Refused), static_cast<uint8_t>(reason)};
}

/// Nothing for a datagram that is too long, too short for its kind, of an unknown kind, or with a code that is not
/// one.
inline std::optional<Datagram> Read(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > MaxDatagramBytes) return std::nullopt;
    Datagram datagram;
    datagram.kind = static_cast<Kind>(bytes[0]);
    switch (datagram.kind) {
        case Kind::Host:
        case Kind::Join: {
            if (bytes.size() < 2 || bytes.size() != size_t{2} + bytes[1]) return std::nullopt;
            datagram.code.assign(bytes.begin() + 2, bytes.end());
            if (!IsValidCode(datagram.code)) return std::nullopt;
            return datagram;
        }
        case Kind::Data:
        case Kind::Delivered:
            if (bytes.size() < 3) return std::nullopt;
            datagram.client = detail::GetNumber(bytes, 1);
            datagram.payload = bytes.subspan(3);
            return datagram;
        case Kind::Leave:
        case Kind::Joined:
        case Kind::Arrived:
        case Kind::Gone:
            if (bytes.size() != 3) return std::nullopt;
            datagram.client = detail::GetNumber(bytes, 1);
            return datagram;
        case Kind::Hosting:
            if (bytes.size() < 4) return std::nullopt;
            datagram.port = detail::GetNumber(bytes, 1);
            datagram.address.assign(bytes.begin() + 3, bytes.end());
            return datagram;
        case Kind::Refused:
            if (bytes.size() != 2) return std::nullopt;
            datagram.refusal = static_cast<RelayRefusal>(bytes[1]);
            return datagram;
    }
    return std::nullopt;
}

}  // namespace brambleton::RelayProtocol
