#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routines/routine.h"
#include "server/relay_roles.h"
#include "support/party_rounds.h"

namespace brambleton {

/// Party rounds through our own server: the host starts it, with its relay holding and losing datagrams as the link
/// quality says, each way; the host takes a free relay from the region service, and the clients, who have only the
/// lobby's code, ask it for the relay that holds the room.
class RelayedParty : public PartyRounds {
protected:
    /// The code of the lobby that `ChooseRelayedSession` makes.
    static constexpr const char* LobbyCode = "TEST";

    explicit RelayedParty(int players = 2, LinkQuality relayLink = LinkQuality::Poor, uint64_t seed = 3);

    /// Runs a routine of the online services to its end; empty if it succeeded, else its failure.
    static std::string Await(Routine routine);

    /// As the online menu and the matchmaker would: the regions and the fastest, then the host's free relay or the
    /// relay that holds the lobby's code. A client whose line to the relay can be cut goes through it.
    void ChooseSession() override;

    /// The host starts our server and tells the others its ports.
    void StartServer();

    /// From now on each client reaches the relay through a link of its own, which `peers.Unplug` cuts.
    void ThroughCuttableLines() { cuttableLines = true; }

    /// The server that the host starts runs the relay in a process of its own, and the back end and the region
    /// service in another, which names the relay; `RelayProcess` is then the first, which may die alone.
    void WithARelayApart() { relayApart = true; }
    /// The host's process that runs the relay.
    RolesProcess& RelayProcess() { return relayAlone ? *relayAlone : *roles; }

    /// Rounds in which each peer in turn runs to the goal and the others into the pit; all agree after each.
    void PlayRoundsAndAgree(int rounds);

    static bool IsBackAtMainMenu();

    /// Back from the main menu: opens the session again through the relay and seats this peer's player on the pad
    /// that it had, with its animal.
    void SeatAgain();

    /// Once the session has ended for all: they open it again in turn, as the first time, so each has its number.
    void GatherAgain();

    std::unique_ptr<RolesProcess> roles;
    /// The relay apart from the others, over their state; it stops before them.
    std::unique_ptr<RolesProcess> relayAlone;
    int regionsPort = 0;
    int relayPort = 0;

private:
    LinkQuality relayLink;
    bool cuttableLines = false;
    bool relayApart = false;
};

}  // namespace brambleton
