/*
 * Finds the tablet's online players screen in the running scene, reads its rows and labels, and
 * clicks its buttons with this peer's own cursor. Most look-ups start at PlayersPart, which throws
 * with the missing path. The OnlinePlayersTest methods prepare the session: GoThroughARelay stores
 * the port that ChooseSession reads, so it has to run first, and EnterInTurn then brings the peers
 * in one by one.
 */
#include "online_players_fixture.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/players/player.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/tablet/players/tablet_online_player.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

Object& PlayersPart(const std::string& path) {
    // Inactive objects are included, so the screen is found even while the tablet shows another
    // one.
    const Ref<TabletOnlinePlayersScreen> screen = Scene::Find<TabletOnlinePlayersScreen>(Inactive::Include);
    if (!screen) throw std::runtime_error("The scene has no online players screen");
    if (path.empty()) return screen->GetObject();
    const Ref<Object> part = screen->GetObject().FindChild(path);
    if (!part) throw std::runtime_error("The screen has no " + path);
    return *part;
}

TabletOnlinePlayersScreen& PlayersScreen() {
    return *PlayersPart().Find<TabletOnlinePlayersScreen>();
}

std::vector<int> ShownRows() {
    std::vector<int> numbers;
    for (const Ref<Object>& child : PlayersPart("Pages/Main/List").Children()) {
        if (child->IsActiveSelf()) numbers.push_back(child->Find<TabletOnlinePlayer>()->networkNumber);
    }
    return numbers;
}

TabletOnlinePlayer& Row(int networkNumber) {
    for (const Ref<TabletOnlinePlayer>& row : PlayersScreen().ActivePlayerSlots()) {
        if (row->networkNumber == networkNumber) return *row;
    }
    throw std::runtime_error("No row shows player " + std::to_string(networkNumber));
}

Object& RowPart(int networkNumber, const std::string& path) {
    return *Row(networkNumber).GetObject().FindChild(path);
}

bool OnPage(const std::string& page) {
    const Object* current = PlayersPart("Pages").Find<TabletSubdialogController>()->CurrentSubdialog();
    return current && current->Name() == page;
}

std::string TextOf(const Object& object) {
    // The tablet's own label wins if the object has one. Otherwise the first plain label in it or
    // below it counts, even an inactive one, and with neither the text is empty.
    if (const Ref<TabletTextLabel> label = object.Find<TabletTextLabel>()) return label->text();
    if (const Ref<Label> label = object.FindInChildren<Label>(Inactive::Include)) return label->Text();
    return "";
}

bool Usable(const Object& button) {
    return button.IsActive() && !button.Find<TabletButton>()->Disabled();
}

PickCursor& OwnCursor() {
    const int own = LobbyManager::instance()->ALocalNetworkNumber();
    const Ref<InventoryBook> book = PlayersPart().FindInParents<InventoryBook>();
    if (!book) throw std::runtime_error("The tablet lies in no book");
    // A cursor already in the book is reused, so repeated clicks do not seat the player again.
    for (const Ref<PickCursor>& cursor : book->Cursors()) {
        if (cursor && cursor->networkNumber == own) return *cursor;
    }
    // As the treehouse's rule prop seats a player who walks up to it.
    const Ref<LobbyPlayer> player = LobbyManager::instance()->GetLobbyPlayer(own);
    if (!player || !player->LocalPlayer) throw std::runtime_error("This peer has no player to click with");
    const Ref<PickCursor> cursor =
        book->AddPlayer(player->localNumber, own, player->LocalPlayer->UseController().Get(), player->PickedAnimal);
    if (!cursor) throw std::runtime_error("The book seats no cursor for this peer's player");
    return *cursor;
}

void ClickOnTablet(Object& button) {
    // OnAccept is called directly, without pointing, so this check has to refuse hidden and
    // disabled buttons. A failure leaves only this function; the caller runs on.
    ASSERT_TRUE(Usable(button)) << button.Path() << " cannot be clicked";
    button.Find<TabletButton>()->OnAccept(OwnCursor());
}

void OnlinePlayersTest::GoThroughARelay() {
    if (peers.IsHost()) roles = std::make_unique<RolesProcess>(Store::SQLite);
    // Every peer must take part in the share. Clients have no roles process and offer 0; all then
    // keep entry 0.
    relayPort = static_cast<int>(peers.Share(roles ? static_cast<uint64_t>(roles->RelayPort()) : 0)[0]);
}

void OnlinePlayersTest::ChooseSession() {
    SessionTest::ChooseSession();
    // Port 0 means no relay was asked for, and the base class's choice stands.
    if (relayPort) ChooseRelayedSession(relayPort);
}

void OnlinePlayersTest::EnterInTurn() {
    for (int peer = 0; peer < peerTotal; ++peer) {
        if (peer == peers.Index()) EnterTreehouseAtTablet([] { return &PlayersScreen(); });
        // Outside the condition, so all peers meet once per turn and the next one enters only when
        // the one before is in.
        peers.Meet();
    }
}

}  // namespace brambleton
