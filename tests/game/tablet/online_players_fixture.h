#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/relay_roles.h"
#include "support/session_test.h"

namespace brambleton {

class Object;
class PickCursor;
class TabletOnlinePlayer;
class TabletOnlinePlayersScreen;

/// The online players screen of the tablet in this scene, and its parts, by path below it.
Object& PlayersPart(const std::string& path = "");
TabletOnlinePlayersScreen& PlayersScreen();

/// The network numbers of the rows shown, top to bottom.
std::vector<int> ShownRows();
TabletOnlinePlayer& Row(int networkNumber);
Object& RowPart(int networkNumber, const std::string& path);

/// Whether the screen shows that sub-page: "Main", "Report" or "Kick".
bool OnPage(const std::string& page);

/// The text of a tablet label or of a plain one.
std::string TextOf(const Object& object);
bool Usable(const Object& button);

/// The pick cursor of this peer's first player on the tablet's book.
PickCursor& OwnCursor();

/// Clicks the tablet button as this peer's cursor would, once it is shown and enabled.
void ClickOnTablet(Object& button);

/// A session of real processes at the treehouse's tablet.
class OnlinePlayersTest : public SessionTest {
protected:
    explicit OnlinePlayersTest(int peerCount) : SessionTest(peerCount), peerTotal(peerCount) {}

    /// The host starts our server, whose relay then carries the session and names the machines; call it first.
    void GoThroughARelay();

    void ChooseSession() override;

    /// The peers enter the treehouse one after the other, each with a pad player, and go to the online players
    /// screen; so peer n plays number n + 1.
    void EnterInTurn();

    void Click(Object& button) {
        ClickOnTablet(button);
        RunSeconds(0.6);
    }

    int peerTotal;
    std::unique_ptr<RolesProcess> roles;
    int relayPort = 0;
};

}  // namespace brambleton
