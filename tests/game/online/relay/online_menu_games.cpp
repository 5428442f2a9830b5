/*
 * Drives several games on one machine through the online menu against servers that the host's
 * process starts. StartServer comes first: it shares the ports and writes the addresses into each
 * game's preferences, and OpenOnlineMenu then boots the game and turns the book to its online
 * page. The helpers that click and type work on that page, so they need the book that
 * OpenOnlineMenu found.
 */
#include "online_menu_games.h"

#include <chrono>

#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/net/lobby_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/tablet/tablet.h"
#include "server/relay_roles.h"
#include "support/delaying_tcp_link.h"
#include "support/shown_messages.h"

namespace brambleton {

// Packs a code of capital letters into one number, the form in which peers can share it. Letters
// count from 1, so no digit is 0 and a leading A is not lost: "AB" gives 1 * 32 + 2 = 34. An empty
// code gives 0, and twelve letters are the most that fit.
uint64_t PackedCode(const std::string& code) {
    uint64_t packed = 0;
    for (const char c : code) packed = packed * 32 + uint64_t(c - 'A' + 1);
    return packed;
}

std::string UnpackedCode(uint64_t packed) {
    std::string code;
    // Takes the last letter off first, hence the insertion at the front: 34 leaves 2 for B, then 1
    // for A.
    for (; packed; packed /= 32) code.insert(code.begin(), char('A' + packed % 32 - 1));
    return code;
}

OnlineMenuGames::OnlineMenuGames(int games) : ForkedGames{PeerGroup(games)}, Playtest(1 + peers.Index()) {}

OnlineMenuGames::~OnlineMenuGames() {
    PickableNetworkButton::BackToMainNetworkMenu();
}

void OnlineMenuGames::StartServer(std::vector<std::string> options, bool cuttableBackEnd) {
    peers.PaceToTheWallClock();
    if (peers.IsHost()) roles = std::make_unique<RolesProcess>(Store::SQLite, std::move(options));
    // One number carries all three ports: the back end's from bit 32 up, the region service's in
    // bits 16 to 31 and the relay's in the lowest 16. The guests put in 0 and read the host's.
    const uint64_t ports = peers.Share(roles ? uint64_t(roles->Server().Port()) << 32 |
                                                   uint64_t(roles->RegionsPort()) << 16 | roles->RelayPort()
                                             : 0)[0];
    int backendPort = int(ports >> 32);
    if (peers.IsHost() && cuttableBackEnd) {
        // Only the host goes through this link, so cutting it leaves the guests' own lines to the
        // back end alone.
        backEndLink = std::make_unique<DelayingTcpLink>("127.0.0.1", 0, backendPort, std::chrono::milliseconds(0));
        backendPort = backEndLink->Port();
    }
    const std::string service = "http://127.0.0.1:" + std::to_string(ports >> 16 & 0xffff);
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backendPort));
    Preferences::SetText("backendForm", "scripts");
    Preferences::SetText("relayRegionFiles", service + "/region-files");
    Preferences::SetText("relayConfigFiles", service + "/config-files");
    Preferences::SetText("relayRegionsHost", service);
    Preferences::SetInt("relayServicePort", int(ports >> 16 & 0xffff));
    Preferences::SetInt("relayServiceSsl", 0);
    Preferences::SetText("relaySideChannelKey", TestSideChannelKey);
}

void OnlineMenuGames::CutHostsBackEnd() {
    backEndLink.reset();
}

// A failed ASSERT only leaves this method, so a caller must check HasFatalFailure before it goes
// on.
void OnlineMenuGames::OpenOnlineMenu() {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    messages = Object::Create("Shown messages")->Add<ShownMessages>();
    RunSeconds(1.5);
    book = Scene::FindPath("Camera/Book")->Find<InventoryBook>();
    Tap(KeyCode::Space);
    RunSeconds(2.5);
    ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance()->Connected(); }));
    RunFrames(2);
    Object& playOnline = *book->TabletPage->Find<Tablet>()->GetObject().FindChild(
        "Glass/Content/Sidebar/Panel/Pages/MainMenuHome/PlayOnline/Group/Button");
    ClickAt(playOnline);
    ASSERT_TRUE(WaitForBackground([&] { return book->CurrentScreenpage == book->ScreenPage; }));
    RunSeconds(1);
}

void OnlineMenuGames::ClickAt(const Object& object) {
    const Vec2 point(Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(object.Position()));
    // The pointer rests on the spot for a few frames before the click, so that the menu can take
    // in the move first.
    MoveMouse(point);
    RunFrames(4);
    Click(point);
    RunFrames(4);
}

Object& OnlineMenuGames::On(const std::string& path) const {
    return *book->ScreenPage->GetObject().FindChild("Screen/" + path);
}

void OnlineMenuGames::TypeCode(const std::string& code) {
    Press("Main/Code");
    Type(code);
    Tap(KeyCode::Return);
    RunFrames(4);
}

bool OnlineMenuGames::InTreehouse() {
    return Scene::Name() == LobbyManager::TreehouseScene && LobbyManager::instance();
}

RelayMatchmaker& OnlineMenuGames::Matchmaking() {
    // The cast is to a reference, so a matchmaker of another type throws std::bad_cast here
    // instead of giving null.
    return dynamic_cast<RelayMatchmaker&>(Matchmaker::Instance());
}

}  // namespace brambleton
