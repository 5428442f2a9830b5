/*
 * Holds what the game modes share: finding the controller in play, tying it to the scene and the
 * session, and looking after the queue of players. `OnCreate` collects the kit and the cameras
 * that the later operations use, so it has to run before them. The player queries work on copies
 * of `PlayerQueue` without its missing entries, and removal, turn orders and the inventory book
 * build on the same queue.
 */
#include "game/match/game_control.h"

#include "engine/assets/template_afresh.h"
#include "engine/net/synced_state.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/cursors/pick_cursor.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/hud/lives_display_controller.h"
#include "game/match/control/match_kit.h"
#include "game/match/create_game_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/pieces/placeable.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/level.h"

namespace brambleton {

REGISTER_COMPONENT(GameControl);

namespace {

/// Has a character or a cursor leave the level in a puff.
template <class Avatar>
void Dismiss(Avatar& avatar, ZoomCamera& camera) {
    // A disabled avatar goes without a puff, as it was not in view. The camera lets go of its
    // target before the object is destroyed.
    if (avatar.Enabled()) SmokePool::Instance().SpawnSmoke(SmokeType::POOF, avatar.GetObject().Position());
    camera.RemoveTarget(avatar);
    avatar.GetObject().Destroy();
}

}  // namespace

Ref<GameControl> GameControl::Current() {
    Ref<LobbyManager> session = LobbyManager::instance();
    return session ? session->CurrentGameController : nullptr;
}

namespace {

/// The round controller in play is the one that the session holds.
class RoundControlFinder final : public IRoundControl::Finder {
public:
    Ref<IRoundControl> Current() const override { return GameControl::Current(); }
};

RoundControlFinder finder;
// The comma expression installs the finder during static initialisation, and the variable exists
// only for that. `finder` is defined above it because objects in one source file are initialised
// in order.
[[maybe_unused]] const bool foundByTheLevel = (IRoundControl::Finder::Install(finder), true);

}  // namespace

Ref<ILivesDisplay> GameControl::LivesDisplay() const {
    return livesDisplayController;
}

// Covers both areas: a cursor range of -10 to 10 and a camera range of -15 to 5 give -15 to 10.
// Without a level the bounds are empty.
Bounds GameControl::PlacementBounds() const {
    if (!LevelLayout) return {};
    Bounds reach = LevelLayout->GetCursorBounds();
    reach.Encapsulate(LevelLayout->GetCameraBounds());
    return reach;
}

void GameControl::Describe(Fields& fields) {
    fields.Optional("StartPhase", StartPhase);
    fields.Optional("StartDelay", StartDelay);
    fields.Optional("WinTime", WinTime);
    fields.Optional("DanceTime", DanceTime);
    fields.Optional("pauseLimitTimer", pauseLimitTimer);
}

void GameControl::DescribeSynced(SyncedState& state) {
    state.Add(AssociatedScene, unlockOffset, waitingForPlayers);
}

void GameControl::OnCreate() {
    kit = Find<MatchKit>();
    livesDisplayController = kit->livesDisplayController;
    // The scene must contain a `CreateGameControl`, and the controller a `MatchKit`; neither is
    // checked.
    const CreateGameControl& venue = *Scene::Find<CreateGameControl>();
    MainCamera = venue.MainCamera;
    UICamera = venue.UICamera;
    LobbyManager::instance()->EnterMatch(*this);
    // Comes last, so that events find the cameras and the kit in place. The call is virtual and
    // registers the mode's own events too.
    ChangeListener(true);
}

void GameControl::OnDestroy() {
    ChangeListener(false);
    // Whatever time scale the match ended with, the speed set by the modifiers applies again.
    Time::SetScale(Modifiers::GetInstance().GameSpeed());
}

// Returns a copy in queue order, so callers may change `PlayerQueue` while they go through it.
std::vector<Ref<GamePlayer>> GameControl::QueuedPlayers() const {
    std::vector<Ref<GamePlayer>> players(PlayerQueue.begin(), PlayerQueue.end());
    std::erase_if(players, [](const GamePlayer* player) { return !player; });
    return players;
}

std::vector<Ref<GamePlayer>> GameControl::LocalPlayers() const {
    std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    std::erase_if(players, [](const GamePlayer* player) { return !player->IsLocalPlayer(); });
    return players;
}

// Null when nobody in the queue has that number, for instance after the player has left.
Ref<GamePlayer> GameControl::FindQueuedPlayer(int networkNumber) const {
    for (GamePlayer* player : PlayerQueue) {
        if (player && player->networkNumber == networkNumber) return player;
    }
    return nullptr;
}

void GameControl::RemoveFromMatch(int networkNumber) {
    // On the host the game player is gone by the time that its departure is announced, so all goes by the number.
    std::erase_if(PlayerQueue,
                  [&](const GamePlayer* player) { return !player || player->networkNumber == networkNumber; });
    // Inactive objects are included because a player's character or cursor may be disabled at the
    // time, as in free play, where just one of them is in use.
    for (Character* character : Scene::FindAll<Character>(Inactive::Include)) {
        if (character->networkNumber == networkNumber) Dismiss(*character, *MainCamera);
    }
    for (PiecePlacementCursor* cursor : Scene::FindAll<PiecePlacementCursor>(Inactive::Include)) {
        if (cursor->networkNumber != networkNumber) continue;
        // Must precede `Dismiss`, which destroys the cursor that holds the piece.
        cursor->LetGoForLeaver();
        Dismiss<Cursor>(*cursor, *MainCamera);
    }
}

void GameControl::resetTurnOrders() {
    std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    // Equal turn orders keep their places in the queue. After the player with order 1 leaves, 0, 2
    // and 3 become 0, 1 and 2.
    std::ranges::stable_sort(players, {}, [](const GamePlayer* player) { return player->TurnOrder; });
    for (int turn = 0; turn < Count(players); ++turn) players[turn]->TurnOrder = turn;
}

void GameControl::CreateInventoryBook() {
    invBookInstance = InstantiateAfresh(kit->InventoryBookTemplate, {.parent = &UICamera->GetObject()});
    invBookInstance->GetObject().SetLocalPosition(Vec3());
    invBookInstance->UiCamera = UICamera;
    invBookInstance->Hide();
    for (GamePlayer* player : LocalPlayers()) {
        // The cursors start out disabled, in keeping with the hidden book.
        invBookInstance->AddPlayer(player->localNumber, player->networkNumber, player->Control, player->PickedAnimal)
            ->Disable(true, false);
    }
}

Vec3 GameControl::CursorSpawnPosition(int index, int count) const {
    // `count` must not be zero. The division drops the remainder: three cursors stand at 0, 120
    // and 240 degrees, while seven are 51 degrees apart, with the last at 306.
    const int degrees = 360 / count * index;
    const float angle = glm::radians(static_cast<float>(degrees));
    return LevelLayout->CursorSpawnPoint->Position() +
           Vec3(std::cos(angle), std::sin(angle), 0) * LevelLayout->CursorSpawnRadius;
}

void GameControl::CheckNullAndDestroy(Object* object) {
    if (object) object->Destroy();
}

void GameControl::CheckNullAndDestroy(Component* component) {
    // Destroys the whole object that the component belongs to, not the component alone.
    if (component) component->GetObject().Destroy();
}

}  // namespace brambleton
