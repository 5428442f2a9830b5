/*
 * Carries one level from the game that builds it to the computer of another game. The builder's
 * process starts the back end, builds, uploads from the tablet and gets a code; the other process
 * enters that code and loads the level. The server's port and the packed code cross between them
 * through `peers.Share`, and both read entry 0, the builder's. `StartServerAndSignIn` comes before
 * upload and download, which need its connection, and `OpenTreehouse` before whatever touches the
 * computer.
 */
#include "support/online/shared_level_test.h"

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "engine/system/os/links.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/saves/save_folders.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "server/backend_process.h"

namespace brambleton {

namespace {

// Eight characters of one byte fill the 64 bits that `Packed` returns; a longer code would push
// its first characters out at the top.
constexpr size_t CodeLength = 8;

bool HasAnimal(const LobbyPlayer* player) {
    return player->PlayerStatus() >= LobbyStatus::CHARACTER;
}

Ref<PickableBlock> ItemFor(std::string_view name) {
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    return catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable(name));
}

/// The eight letters and digits of a code, one a byte, so that a peer can hand it to the others.
uint64_t Packed(const std::string& code) {
    const std::string letters = GameSparksQuery::SanitizeSnapshotCode(code).value_or("");
    uint64_t packed = 0;
    // The first letter ends in the highest used byte: "AB" goes from 0x41 to 0x4142. A code that
    // the sanitizer refuses is empty here and packs to zero.
    for (const char letter : letters) packed = packed << 8 | static_cast<uint8_t>(letter);
    return packed;
}

std::string Unpacked(uint64_t packed) {
    std::string letters(CodeLength, ' ');
    // Takes the lowest byte first and so fills the text from its end, index 7 down to 0. The test
    // comes before the decrement, so the unsigned index cannot wrap inside the body.
    for (size_t index = CodeLength; index-- > 0; packed >>= 8) letters[index] = static_cast<char>(packed & 0xff);
    return GameSparksQuery::GetFormattedSnapshotCode(letters);
}

}  // namespace

SharedLevelTest::SharedLevelTest(int peerCount) : MatchTest(peerCount) {
    Links::SetBrowser([this](const std::string& address) {
        opened.push_back(address);
        return true;
    });
}

SharedLevelTest::~SharedLevelTest() {
    // The handler holds `this`, so it must not outlive the test: a link opened later would write
    // to a destroyed `opened`.
    Links::SetBrowser(nullptr);
}

void SharedLevelTest::ChooseSession() {
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = true;
    settings.StartLocal = true;
}

void SharedLevelTest::StartServerAndSignIn() {
    peers.PaceToTheWallClock();
    imageHost.Use();
    WorkerThreadManager::Instance().Initialize();
    SaveFolders::CheckSaveFolders();
    uint64_t port = 0;
    if (IsBuilder()) {
        backend = std::make_unique<BackendProcess>(Store::SQLite);
        port = static_cast<uint64_t>(backend->Port());
    }
    // The server has to be up by now, as its port is what is shared. With 5000 from the builder
    // and 0 from the other peer, both go on with 5000.
    port = peers.Share(port)[0];
    computer_fixture::StartBackendManager(static_cast<int>(port), peers.Index());
    ASSERT_TRUE(WaitUntil(computer_fixture::Connected, 20));
}

void SharedLevelTest::BuildInFreePlay() {
    // The paddock under the farm's name, so that the level can be loaded again by its name.
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
    WorkerThreadManager::Instance().Initialize();
    SaveFolders::CheckSaveFolders();
    OpenSession();
    JoinWithPad(Animals::HORSE);
    Template<>("menus/loading_cover").Instantiate();
    ASSERT_TRUE(WaitUntil([] { return std::ranges::all_of(Session().GetLobbyPlayers(), HasAnimal); }));
    // As the treehouse does before it launches a level, so that the level's own pieces are numbered alike.
    Placeable::SetInitialSequenceID(0);
    Launch(GameMode::FREEPLAY, LevelScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    Put("Crate", {0, 4});
}

Ref<Placeable> SharedLevelTest::Put(std::string_view name, Vec2 cell) {
    CursorOf(1).KeepPiece = false;
    GameEventManager::SendEvent(PickBlockEvent{1, ItemFor(name)});
    // Compares the name too, so another piece still in the hand does not end the wait. It is an
    // `EXPECT` because gtest's `ASSERT` cannot stand in a function that returns a value.
    EXPECT_TRUE(WaitUntil([&] { return CursorOf(1).Piece() && CursorOf(1).Piece()->Name == name; }));
    const Ref<Placeable> piece = CursorOf(1).Piece();
    RunSeconds(0.2);
    MoveCursorTo(1, cell);
    RunFrames(2);
    Press(1, AcceptButton);
    RunSeconds(0.5);
    EXPECT_TRUE(piece && piece->Placed());
    return piece;
}

Ref<TabletSaveAndShareScreen> SharedLevelTest::OpenSaveAndShare() {
    Press(1, PauseButton);
    RunSeconds(1.5);
    InventoryBook& book = *Match().InventoryBook();
    const Ref<Tablet> tablet = book.TabletPage->Find<Tablet>();
    const Ref<TabletSaveAndShareScreen> screen =
        tablet->GetObject().FindInChildren<TabletSaveAndShareScreen>(Inactive::Include);
    if (!screen) return nullptr;
    tablet->GotoScreen(screen);
    RunSeconds(1);
    return screen;
}

void SharedLevelTest::ClickOnScreen(Object& screen, const std::string& path) {
    Object* button = screen.FindChild(path);
    ASSERT_TRUE(button) << path;
    ASSERT_TRUE(button->IsActive()) << path << " is hidden";
    const Ref<TabletButton> clickable = button->Find<TabletButton>();
    ASSERT_TRUE(clickable && !clickable->Disabled()) << path << " takes no click";
    // Accepts on the button directly, with the book cursor of player 1 and no steering. That is
    // why the lines above check for themselves that the button is shown and enabled.
    clickable->OnAccept(*Match().InventoryBook()->GetCursor(1));
    RunSeconds(0.3);
}

std::string SharedLevelTest::UploadFromPauseTablet(LevelTypes type, bool published) {
    const Ref<TabletSaveAndShareScreen> screen = OpenSaveAndShare();
    EXPECT_TRUE(screen) << "the pause tablet has no save-and-share page";
    if (!screen) return "";
    Object& page = screen->GetObject();
    ChooseUpload(page, type, published);
    ClickOnScreen(page, "Form/Publish/Go");
    // Needs both conditions: having no query could also mean that none has been sent yet. When 20
    // seconds pass without them, the caller gets the empty text.
    if (!WaitUntil([&] { return screen->clipboardCopyEnabled && !screen->currentQuery; }, 20)) return "";
    return screen->lastUploadedSnapshotCode;
}

void SharedLevelTest::ChooseUpload(Object& page, LevelTypes type, bool published) {
    ClickOnScreen(page, "ShareLocal/Online");
    ClickOnScreen(page, type == LevelTypes::Challenge ? "Form/LevelType/Challenge" : "Form/LevelType/Versus");
    ClickOnScreen(page, published ? "Form/PublicUnlisted/Public" : "Form/PublicUnlisted/Unlisted");
}

std::string SharedLevelTest::ShareCode(const std::string& code) {
    // The fetcher's argument is ignored, so it may pass an empty text. "ABCD-1234" travels as its
    // eight letters and digits, and the formatter puts the dash back on each side.
    return Unpacked(peers.Share(IsBuilder() ? Packed(code) : 0)[0]);
}

void SharedLevelTest::OpenTreehouse() {
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
    // These three are static and outlast a test in the same process. They are reset before the
    // session opens, or the treehouse would start with the doors and the computer of an earlier
    // test.
    LevelSelectController::snapshotPortalInfo.clear();
    LevelSelectController::snapshotPortalInfoMade = false;
    UndergroundComputer::lastComputerState.reset();
    OpenSession(true);
    JoinWithPad(Animals::NONE);
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && TreehouseReady(); }, 20));
    RunSeconds(1);
}

UndergroundComputer& SharedLevelTest::Computer() {
    InventoryBook& book = *LevelSelectController::lastInstance->GameRuleBook;
    // Needs the instance that `OpenTreehouse` waits for. Inactive objects are included so that the
    // computer is found even while the book does not show its page.
    return *book.SecondScreenPage->GetObject().FindInChildren<UndergroundComputer>(Inactive::Include);
}

void SharedLevelTest::UseTheComputer() {
    const Ref<LobbyPlayer> player = Session().GetLobbyPlayers().front();
    // As a granted pick hands it the treehouse's animal.
    const Ref<Character> horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
    player->CmdAssignCharacter(horse->GetNetId(), player->networkNumber, player->localNumber, false);
    // The command above takes effect only once the session has handled it, and the steps below
    // need the horse to belong to the player.
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer() == player; }));
    player->LocalPlayer->SetPlayerCharacter(horse);
    player->DoCharacterPickedEvent(Animals::HORSE, true);
    player->SetPlayerStatus(LobbyStatus::CHARACTER);
    RunSeconds(1);
    for (const Ref<GameRuleProp>& prop : Scene::FindAll<GameRuleProp>()) {
        if (prop->GetObject().Name() != "Computer") continue;
        ASSERT_TRUE(prop->Use(player.Get(), InputKey::Accept));
    }
    RunSeconds(1);
}

bool SharedLevelTest::LoadCodeAtComputer(const std::string& code) {
    UndergroundComputer& computer = Computer();
    computer.OnCodeEntryFieldSubmitted(code);
    // The code must be validated and the loading over before the level can go into a slot.
    if (!WaitUntil([&] { return computer.currentCodeValidated && !computer.CurrentlyLoading(); }, 20)) return false;
    bool filled = false;
    // A callback with `false` leaves `filled` unset, so a load that failed is reported as `false`
    // after the 20 seconds.
    computer.LoadCurrentCodeIntoSlot(PickableBuildButton::LevelSlotEnum::A, false, [&](bool done) { filled = done; });
    return WaitUntil([&] { return filled; }, 20);
}

}  // namespace brambleton
