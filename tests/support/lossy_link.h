#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/system/containers.h"
#include "engine/system/math/random.h"

namespace brambleton {

/// What happens to each datagram, in each direction.
struct LinkQuality {
    double delay = 0;   ///< Seconds.
    double jitter = 0;  ///< Seconds added to or taken from the delay, which reorders datagrams.
    float loss = 0;     ///< In 0..1.

    static const LinkQuality Perfect, Poor, Bad;
};

inline constexpr LinkQuality LinkQuality::Perfect{};

/// A round trip of 150 ms.
inline constexpr LinkQuality LinkQuality::Poor{.delay = 0.075, .jitter = 0.02, .loss = 0.05f};

/// 150 ms each way, give or take 50, and one datagram in ten lost.
inline constexpr LinkQuality LinkQuality::Bad{.delay = 0.15, .jitter = 0.05, .loss = 0.1f};

/// Stands between one client and its host on loopback UDP. Its luck is seeded and its clock is the caller's.
class LossyLink {
public:
    LossyLink(LinkQuality quality, uint64_t seed);
    ~LossyLink();
    LossyLink(const LossyLink&) = delete;

    /// Where the client is to connect.
    int Port() const { return port; }

    /// Takes in what has arrived and passes on what is due. A cut link loses everything that it takes in.
    void Carry(double now, int hostPort, bool cut);

    /// From now on it also loses every datagram from the host for whose length in bytes `rule` holds; an empty rule
    /// loses none.
    void LoseFromHost(std::function<bool(size_t)> rule) { hostRule = std::move(rule); }

    /// What the host has put on the wire to this client so far, lost datagrams too: the transport's own headers,
    /// acknowledgements and resends included, UDP's and IP's not.
    int64_t BytesFromHost() const { return bytesFromHost; }

private:
    struct Datagram {
        int toPort;
        Bytes bytes;
    };

    void TakeIn(double now, int hostPort, bool cut);

    LinkQuality quality;
    RandomSource luck;
    int socket;
    int port;
    int clientPort = 0;
    int64_t bytesFromHost = 0;
    std::function<bool(size_t)> hostRule;
    std::multimap<double, Datagram> underWay;
};

}  // namespace brambleton
