/*
 * Drives matches through virtual pads: players are gathered and given animals, the level is
 * launched, and then buttons and sticks are worked until a condition on the game holds. Input
 * helpers such as `Press` and `SteerUntil` return at once on a peer where the player doesn't play,
 * so the same test code can run on every peer. Steps that all peers must see end with a wait of
 * their own.
 */
#include "support/match_test.h"

#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/input/controller.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

constexpr float CursorTolerance = 0.25f;

/// What the game's start-up leaves behind for a match.
void StartServices() {
    WorkerThreadManager::Instance().Initialize();
    Template<>("menus/loading_cover").Instantiate();
}

// Relies on the order of LobbyStatus: a player who is already past CHARACTER counts too.
bool HasAnimal(const LobbyPlayer* player) {
    return player->PlayerStatus() >= LobbyStatus::CHARACTER;
}

}  // namespace

MatchTest::MatchTest(int peerCount, LinkQuality quality, uint64_t seed)
    : SessionTest(peerCount, quality, seed), hasOtherPeers(peerCount > 1) {}

void MatchTest::StartMatch(GameMode mode, int couchPlayers, const std::string& scene) {
    Gather(couchPlayers);
    Launch(mode, scene);
    ASSERT_TRUE(WaitUntil([] { return Match().Phase() != GamePhase::NONE; }, 20));
}

void MatchTest::Gather(int couchPlayers) {
    if (hasOtherPeers) {
        GatherPeers();
    } else {
        OpenSession();
        // The player's number doubles as the animal's value, so player 2 gets the animal with
        // value 2.
        for (int number = 1; number <= couchPlayers; ++number) JoinWithPad(static_cast<Animals>(number));
    }
    StartServices();
    ASSERT_TRUE(WaitUntil([] { return std::ranges::all_of(Session().GetLobbyPlayers(), HasAnimal); }));
    peers.Meet();
}

void MatchTest::GatherAtTheKeyboard() {
    OpenSession();
    JoinWithKeyboard(Animals::HORSE);
    StartServices();
    ASSERT_TRUE(WaitUntil([] { return std::ranges::all_of(Session().GetLobbyPlayers(), HasAnimal); }));
}

void MatchTest::GatherOnOnePad(int players) {
    Gather();
    GameState& state = GameState::GetInstance();
    state.UsingHotSeat = true;
    // `Gather` has seated player 1, so the others start at 2 and join through that same last
    // controller. Hot seat is switched on before they join, and the flag is set on all the seated
    // players afterwards, the first included.
    for (int number = 2; number <= players; ++number) Join(*state.Controllers.back(), static_cast<Animals>(number));
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) player->HotseatPlayer = true;
}

void MatchTest::Launch(GameMode mode, const std::string& scene) {
    GameSettings::GetInstance().SetGameMode(mode);
    // Finds the level by its scene name. A scene that belongs to no level leaves the earlier
    // selection in place.
    for (LevelName level : EnumValues<LevelName>()) {
        if (GameState::GetLevelSceneName(level) == scene) GameState::GetInstance().SelectedLevel = level;
    }
    LoadingInterstitialSplash::Instance()->Show();
    // The host of the session: peer 0 of a shared one, or every peer that plays on a couch of its own.
    if (Session().IsHost()) Net::ChangeScene(scene);
    // The scene's name alone isn't enough, because callers use `Match()` next, which dereferences
    // the current round controller.
    ASSERT_TRUE(WaitUntil([&] { return Scene::Name() == scene && GameControl::Current(); }));
}

bool MatchTest::WaitForPhase(GamePhase phase, double seconds) {
    // Empty entries and players of other peers are passed over; only this peer's own players must
    // have reached the phase.
    const auto isAnnounced = [phase](const GamePlayer* player) {
        return !player || !player->IsLocalPlayer() || player->InPhase == phase;
    };
    const auto hasBegun = [&] {
        return Match().Phase() == phase && std::ranges::all_of(Match().CurrentPlayerQueue(), isAnnounced);
    };
    return WaitUntil(hasBegun, seconds);
}

GamePlayer& MatchTest::PlayerOf(int number) {
    return *Session().PlayerTracker->GetGamePlayer(number);
}

bool MatchTest::PlaysHere(int number) {
    return Session().IsLocalNetworkNumber(number);
}

// Local numbers start at 1 and pads at 0. With one pad and three players, local number 3 gives
// min(3, 1) - 1 = 0, the shared pad; with two pads, local number 2 gives 1.
VirtualPad& MatchTest::PadOf(int number) const {
    // Players who take turns share the last pad.
    return *pads.at(std::min(PlayerOf(number).localNumber, Count(pads)) - 1);
}

void MatchTest::Press(int number, PadButton button) {
    if (PlaysHere(number)) PadOf(number).Tap(button);
}

void MatchTest::HoldUntil(int number, PadButton button, const std::function<bool()>& condition) {
    if (!PlaysHere(number)) return;
    VirtualPad& pad = PadOf(number);
    pad.Hold(button);
    // A wait in vain is a non-fatal failure, so the button is released in either case and doesn't
    // stay down for later steps. The frames after it let the game see the release.
    EXPECT_TRUE(WaitUntil(condition)) << "Player " << number << " held a button in vain";
    pad.Release(button);
    RunFrames();
}

void MatchTest::SwitchToRunning(int number) {
    const auto runs = [=] { return CharacterOf(number).Enabled(); };
    HoldUntil(number, BackButton, runs);
    // On the player's own peer this normally holds already. Elsewhere `HoldUntil` returned at
    // once, and this is the actual wait.
    ASSERT_TRUE(WaitUntil(runs));
}

void MatchTest::LiftAndCarryOff(int number, Placeable& piece, Vec2 point) {
    const Ref<Placeable> lifted(&piece);
    // The reference is tested before each comparison with the cursor's piece, so an empty cursor
    // can't match a piece that is gone. The starting position is copied now, before the piece
    // moves.
    const Vec2 home = piece.GetObject().Position2D();
    MoveCursorTo(number, piece.PlacementCollidersNew.front()->Find<Collider>()->WorldBounds().center);
    RunFrames(2);
    Press(number, AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return lifted && CursorOf(number).Piece() == lifted; }, 10));
    MoveCursorTo(number, point);
    // The piece must get more than 4 units from where it stood, so `point` has to lie well beyond
    // that distance or the wait runs out.
    ASSERT_TRUE(WaitUntil([&] { return glm::distance(lifted->GetObject().Position2D(), home) > 4; }, 10));
}

void MatchTest::SteerUntil(int number, Vec2 direction, const std::function<bool()>& condition) {
    if (!PlaysHere(number)) return;
    VirtualPad& pad = PadOf(number);
    pad.Tilt(direction);
    EXPECT_TRUE(WaitUntil(condition, 20)) << "Player " << number << " steered in vain";
    // Centring the stick also undoes any tilt that the condition itself has set, as the one in
    // `MoveCursorTo` does.
    pad.Tilt({0, 0});
    RunFrames();
}

void MatchTest::MoveCursorTo(int number, const Cursor& cursor, Vec2 point) {
    // The condition is asked once a frame, and also does the steering.
    SteerUntil(number, {0, 0}, [&] {
        const Vec2 way = point - cursor.GetObject().Position2D();
        const float distance = glm::length(way);
        if (distance <= CursorTolerance) return true;
        // The distance is above the tolerance here, so the division can't be by zero. The tilt is
        // full from 1 unit away and falls to no less than 0.6: at 3 units it is 1, at 0.8 it is
        // 0.8, and at 0.3 it is 0.6.
        PadOf(number).Tilt(way / distance * std::clamp(distance, 0.6f, 1.0f));
        return false;
    });
}

void MatchTest::RunToGoal(int number) {
    // Either sign ends the run, so the stick is let go as soon as the success begins.
    SteerUntil(number, {1, 0}, [number] { return CharacterOf(number).succeeding || CharacterOf(number).Success(); });
}

void MatchTest::RunIntoPit(int number) {
    SteerUntil(number, {-1, 0}, [number] { return CharacterOf(number).Dying() || CharacterOf(number).Dead(); });
}

void MatchTest::FallAndHoldToComeBack(int number) {
    RunIntoPit(number);
    RunSeconds(0.5);
    // Back is still held on return, so the caller decides when to release it. `PadOf` is used
    // without a check here, so call this only on the peer where the player plays.
    PadOf(number).Hold(BackButton);
    RunSeconds(0.3);
}

bool MatchTest::NeedsSupport(const Placeable& piece) {
    // The probes may sit anywhere among the piece's children, and one that needs support is
    // enough.
    const auto probes = piece.FindAllInChildren<CheckColliding>();
    return piece.AttachesToParent || piece.placeableTag == PlaceableTag::Glue ||
           std::ranges::any_of(probes, [](const CheckColliding* probe) { return probe->NeedsSupport(); });
}

}  // namespace brambleton
