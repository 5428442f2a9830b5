#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "game/match/versus/versus_control.h"
#include "support/party_rounds.h"

// Four processes, a host and three clients with one player each, play party rounds through a link of 150 ms round
// trip that loses one datagram in twenty each way. Each player takes a piece from the box, places it where it fits
// and runs, to the goal or into the pit. After every round the four peers must hold the same pieces and scores.
//
// Ten rounds take seconds, so every run plays them all; the host then prints what they cost. PARTY_LINK_ROUNDS and
// PARTY_LINK_SEED play other matches by hand.

namespace brambleton {
namespace {

constexpr int Players = 4;

/// A number from the environment, for longer runs by hand.
int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::max(1, std::atoi(text)) : fallback;
}

class PartyThroughAPoorLink : public PartyRounds {
protected:
    PartyThroughAPoorLink() : PartyRounds(Players, LinkQuality::Poor, Setting("PARTY_LINK_SEED", 1)) {}
};

TEST_F(PartyThroughAPoorLink, FourPeersAgreeOnPiecesAndScoresAfterEveryRound) {
    const int rounds = Setting("PARTY_LINK_ROUNDS", 10);
    const auto realStart = std::chrono::steady_clock::now();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    peers.Meet();
    const double gameStart = Time::ExactReal();
    const int64_t payloadStart = Net::Traffic().bytesSent;
    std::vector<int64_t> wireStart;
    for (int client = 1; client < Players && peers.IsHost(); ++client) wireStart.push_back(peers.BytesToClient(client));

    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        ASSERT_EQ(Versus().RoundNumber(), round);
        TakeFromTheBox();
        if (HasFatalFailure()) return;
        PlaceWhereItFits();
        if (round == rounds && peers.Index() < 2) {
            // The host's level and a client's as the last run begins, to lay side by side.
            ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
            Screenshot(peers.IsHost() ? "party_poor_link_host" : "party_poor_link_client");
        }
        Run(luck.Value() < 0.6f);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60)) << "no next round";
        ExpectAllAgree(fmt::format("after round {}", round));
    }
    const int placedPieces = PlayersPieces();
    EXPECT_GE(placedPieces, rounds) << "most placements fit";

    if (peers.IsHost()) {
        const double seconds = Time::ExactReal() - gameStart;
        const double payload = static_cast<double>(Net::Traffic().bytesSent - payloadStart) / (Players - 1) / seconds;
        double wire = 0;
        for (int client = 1; client < Players; ++client) {
            wire = std::max(wire, static_cast<double>(peers.BytesToClient(client) - wireStart[client - 1]) / seconds);
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
        std::cout << fmt::format(
            "{} rounds, {} pieces placed, {:.0f} game seconds in {:.0f} s; to each client {:.1f} kB/s of messages, "
            "at most {:.1f} kB/s on the wire\n",
            rounds, placedPieces, seconds, real, payload / 1000, wire / 1000);
        EXPECT_LT(wire, 30'000) << "bytes a second to a client";
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
