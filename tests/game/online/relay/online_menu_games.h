#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "support/peer_group.h"
#include "support/playtest.h"

namespace brambleton {

class DelayingTcpLink;
class InventoryBook;
class Object;
class RelayMatchmaker;
class RolesProcess;
class ShownMessages;

/// Four capital letters in one number, to pass between the peers, and back.
uint64_t PackedCode(const std::string& code);
std::string UnpackedCode(uint64_t packed);

/// Comes first among the bases, so that the processes part before anything is opened.
struct ForkedGames {
    PeerGroup peers;
};

/// Whole games, each a process of its own with its own identity, that go online from the main menu's tablet against
/// our own server, which the first starts.
class OnlineMenuGames : protected ForkedGames, public Playtest {
protected:
    explicit OnlineMenuGames(int games);
    ~OnlineMenuGames() override;

    /// The host starts the server, with these options of its own, and tells the others its ports; each then points
    /// its game at it. With `cuttableBackEnd` the host reaches the back end through a link of its own, which
    /// `CutHostsBackEnd` cuts.
    void StartServer(std::vector<std::string> options = {}, bool cuttableBackEnd = false);
    /// The host's machine loses its way to the back end: what it has open is closed, and nothing new gets through.
    void CutHostsBackEnd();

    /// Boots, signs in, takes up the tablet with the keyboard and opens the online menu from it.
    void OpenOnlineMenu();

    void ClickAt(const Object& object);
    /// A part of the online menu's screen, such as "Main/Host".
    Object& On(const std::string& path) const;
    void Press(const std::string& path) { ClickAt(On(path)); }
    /// Into the field of lobby codes, on the main page of the menu.
    void TypeCode(const std::string& code);

    static bool InTreehouse();
    static RelayMatchmaker& Matchmaking();

    std::unique_ptr<RolesProcess> roles;
    std::unique_ptr<DelayingTcpLink> backEndLink;
    Ref<InventoryBook> book;
    Ref<ShownMessages> messages;
};

}  // namespace brambleton
