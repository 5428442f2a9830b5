#pragma once

#include <functional>
#include <vector>

#include "game/core/types/animals.h"
#include "support/peer_group.h"
#include "support/playtest.h"

namespace brambleton {

class Tablet;
class TabletScreen;

class Controller;
class LobbyManager;
class LobbyPlayer;
class PartyPickCursor;

/// Comes first among the bases, so that the processes part before anything is opened.
struct ForkedPeers {
    PeerGroup peers;
};

/// The tablet on the treehouse's rule book.
Tablet& TheTablet();

/// A playtest in a running session. With one peer it is a couch game. With more, each is a process that goes through
/// the same test body (see `PeerGroup`), peer 0 hosts, and the game counts as online.
///
/// The session starts in a bare room that stands in for the treehouse, so that no player has to pick an animal.
class SessionTest : protected ForkedPeers, public Playtest {
protected:
    explicit SessionTest(int peerCount = 1, LinkQuality quality = LinkQuality::Perfect, uint64_t seed = 1);

    /// Sets up the next session as the menus would, without starting it.
    virtual void ChooseSession();
    /// After `ChooseSession`: the session goes through the relay at that port of 127.0.0.1 instead, in a room of the
    /// test's lobby.
    void ChooseRelayedSession(int relayPort);

    /// Hosts or joins, and runs until this peer's client is in the lobby: a treehouse that holds only the session,
    /// unless `realTreehouse`.
    void OpenSession(bool realTreehouse = false);

    /// Seats a local player on a new pad, which is then `pads.back()`, and runs until it has a lobby player.
    Ref<LobbyPlayer> JoinWithPad(Animals animal);
    Ref<LobbyPlayer> JoinWithKeyboard(Animals animal);
    Ref<LobbyPlayer> Join(Controller& controller, Animals animal);

    /// The peers open the session and join one pad player each, in order, so that peer n has network number n + 1.
    Ref<LobbyPlayer> GatherPeers();

    /// Every peer calls it. The host takes all to the scene, and each runs until all game players have started up.
    void EnterLevel(const std::string& scene);
    void ReturnToLobby();

    static LobbyManager& Session();

    /// On the host: a party box's cursor for the player of that network number, hidden until its owner enables it,
    /// spawned and owned by the player's connection as the party box does it.
    static Ref<PartyPickCursor> SpawnPartyCursor(int networkNumber, Animals animal);

    /// The real treehouse has loaded on the host and has its rules.
    static bool TreehouseReady();

    /// Every peer calls it: opens the real treehouse with one pad player, holds up the rule book's tablet and goes to
    /// the screen that `screen` finds there.
    void EnterTreehouseAtTablet(const std::function<TabletScreen*()>& screen);

    std::vector<VirtualPad*> pads;

private:
    int peerCount;
};

}  // namespace brambleton
