/*
 * Brings a test's peers from their fork into a running session and moves them between treehouse
 * and level. OpenSession makes the choices, loads the treehouse and waits for the connection; Join
 * then seats a local player and waits for its lobby player. Since peers run frames in turn, a wait
 * on one of them gets anywhere only while the others run frames as well, so the calls that concern
 * the whole group have to be made by every peer.
 */
#include "support/session_test.h"

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/system/os/build_info.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/input/keyboard_input.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/matchmaking/transporter.h"
#include "game/tablet/tablet.h"

namespace brambleton {
namespace {

/// Makes the host count its game as online, and lets a joiner's checks of the host's record pass: a host that has
/// just beaten, with room, waiting in its treehouse, on this version. Joined by address, it has no code, so that a
/// booted game's transport goes direct; with one, the relay holds a room under it.
class TestLobby : public LocalLobby {
public:
    explicit TestLobby(std::string code = "") : code(std::move(code)) {}

private:
    bool IsValid() const override { return true; }
    std::string GetLobbyCode() const override { return code; }
    // The present server time, so the record looks fresh whenever a joiner checks it.
    int64_t GetLastHeartbeat() const override { return GetServerTime(); }
    int GetPlayerCount() const override { return 1; }
    int GetMatchProgress() const override { return 0; }
    bool GetLobbyJoinable() const override { return true; }

    std::string code;
};

// Both checks are needed, because a player may be counted before it has been set up.
bool IsLobbyComplete(int playerCount) {
    const NetworkPlayerTracker& tracker = *LobbyManager::instance()->PlayerTracker;
    return tracker.NumPlayers() >= playerCount && !tracker.WaitingForLobbyPlayerInit();
}

}  // namespace

// The group is built in place inside the base, so the pointer to itself that it stored stays good.
// Each process then gets its own seed: from seed 1, three peers play with 1, 2 and 3.
SessionTest::SessionTest(int peerCount, LinkQuality quality, uint64_t seed)
    : ForkedPeers{PeerGroup(peerCount, quality)}, Playtest(seed + peers.Index()), peerCount(peerCount) {}

LobbyManager& SessionTest::Session() {
    return *LobbyManager::instance();
}

// The player of that number must have joined already, as its connection is used unchecked.
Ref<PartyPickCursor> SessionTest::SpawnPartyCursor(int networkNumber, Animals animal) {
    const Ref<PartyPickCursor> cursor = Template<PartyPickCursor>("cursors/party_pick_cursor").Instantiate();
    cursor->networkNumber = networkNumber;
    cursor->localNumber = 1;
    cursor->FindControllerOnSpawn = true;
    cursor->PlayerAnimal = animal;
    cursor->Disable(false, false);
    Net::Spawn(cursor->GetObject(), Session().GetLobbyPlayer(networkNumber)->PlayerConnection());
    return cursor;
}

void SessionTest::ChooseSession() {
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = peers.IsHost();
    settings.StartLocal = peerCount == 1;
    if (settings.StartLocal) return;
    settings.NetworkAddress = "127.0.0.1";
    // The host gets 0 and so any free port; a client gets the port of its own lossy link, not the
    // host's.
    settings.NetworkPort = peers.Port();
    settings.RelayServerConnectionData = std::make_shared<ServerConnectionData>(settings.NetworkAddress, peers.Port());
    Matchmaker::Instance().CurrentLobby = std::make_shared<TestLobby>();
}

// Replaces the lobby that ChooseSession made with one that has a code. The transporter is
// initialized last, once the relay, its address and the lobby are in place.
void SessionTest::ChooseRelayedSession(int relayPort) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.UseRelay = true;
    settings.RelayServerConnectionData = std::make_shared<ServerConnectionData>("127.0.0.1", relayPort);
    Matchmaker::Instance().CurrentLobby = std::make_shared<TestLobby>("TEST");
    Transporter::Instance().Initialize();
}

void SessionTest::OpenSession(bool realTreehouse) {
    // Added before the scene loads, so that the bare room is found in place of the real treehouse.
    if (!realTreehouse) Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/bare_lobby");
    GameState::GetInstance();
    LobbyManagerManager::Instance().Initialize();
    ChooseSession();
    StartIn(std::string(LobbyManager::TreehouseScene));
    // A failed ASSERT leaves only this function; the caller carries on.
    ASSERT_TRUE(WaitUntil([] { return Session().PlayerTracker->IsSpawned() && Net::IsConnected(); }, 20));
}

Ref<LobbyPlayer> SessionTest::JoinWithPad(Animals animal) {
    pads.push_back(&PlugPad());
    // The game has to notice the new pad first, or the last controller would be another one.
    RunFrames();
    return Join(*GameState::GetInstance().Controllers.back(), animal);
}

Ref<LobbyPlayer> SessionTest::JoinWithKeyboard(Animals animal) {
    return Join(*GameState::GetInstance().Keyboard, animal);
}

Ref<LobbyPlayer> SessionTest::Join(Controller& controller, Animals animal) {
    const Player& player = *PlayerManager::GetInstance().AddPlayer(&controller);
    controller.AddPlayer(player.Number);
    // Also stops waiting when the lobby manager goes, as when the session falls apart. Callers
    // must expect a null result.
    if (!WaitUntil([&] { return player.AssociatedLobbyPlayer() || !LobbyManager::instance(); })) return nullptr;

    Ref<LobbyPlayer> lobbyPlayer = player.AssociatedLobbyPlayer();
    if (lobbyPlayer && animal != Animals::NONE) {
        lobbyPlayer->DoCharacterPickedEvent(animal, true);
        // The host waits for this status in EnterLevel, so a player who joined with NONE would
        // hold it up there.
        lobbyPlayer->SetPlayerStatus(LobbyStatus::CHARACTER);
    }
    return lobbyPlayer;
}

// In round n only peer n opens and joins, while the others run frames in Meet. With three peers
// the host is in before peer 1 starts, and peer 1 before peer 2, which fixes the network numbers.
Ref<LobbyPlayer> SessionTest::GatherPeers() {
    Ref<LobbyPlayer> own;
    for (int peer = 0; peer < peerCount; ++peer) {
        if (peer == peers.Index()) {
            OpenSession();
            own = JoinWithPad(static_cast<Animals>(peer + 1));
        }
        peers.Meet();
    }
    // Each peer waits for its own view of the lobby to fill up, and the meeting after it keeps
    // anyone from going on before all have seen that.
    EXPECT_TRUE(WaitUntil([this] { return IsLobbyComplete(peerCount); }));
    peers.Meet();
    return own;
}

void SessionTest::EnterLevel(const std::string& scene) {
    const auto hasAnimal = [](const LobbyPlayer* player) { return player->PlayerStatus() >= LobbyStatus::CHARACTER; };
    if (peers.IsHost()) {
        EXPECT_TRUE(WaitUntil([&] { return std::ranges::all_of(Session().GetLobbyPlayers(), hasAnimal); }));
        // Only the host changes the scene; the clients just run frames until they have followed.
        Net::ChangeScene(scene);
    }
    ASSERT_TRUE(
        WaitUntil([&] { return Scene::Name() == scene && !Session().PlayerTracker->WaitingForGamePlayerInit(); }));
}

bool SessionTest::TreehouseReady() {
    const LevelSelectController* treehouse = LevelSelectController::lastInstance.Get();
    return treehouse && treehouse->HostHasLoaded() && treehouse->RuleBookInitialized();
}

void SessionTest::ReturnToLobby() {
    if (Session().IsHost()) Net::ChangeScene(std::string(LobbyManager::TreehouseScene));
    ASSERT_TRUE(WaitUntil(LobbyManager::IsInTreehouse));
}

// Valid only once TreehouseReady holds, since nothing on the way to the tablet is checked.
Tablet& TheTablet() {
    return *LevelSelectController::lastInstance->RuleBook()->TabletPage->Find<Tablet>();
}

void SessionTest::EnterTreehouseAtTablet(const std::function<TabletScreen*()>& screen) {
    OpenSession(true);
    JoinWithPad(Animals::NONE);
    ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
    InventoryBook& book = *LevelSelectController::lastInstance->RuleBook();
    book.Show(false);
    book.GotoPage(PageTypes::TabletInterface, false, false);
    RunSeconds(2);
    // The screen is looked up only now, as there was no tablet to find it on when the test made
    // the call.
    TheTablet().GotoScreen(screen());
    RunSeconds(1);
}

}  // namespace brambleton
