/*
 * Sets up a round when it starts and places the level's own pieces. SetupStart is the trunk: the
 * host spawns a character and a cursor for each player who picked an animal, while a client
 * enqueues the players it finds in the tracker. Both paths fill PlayerQueue and may clear
 * AllLocal, and DropIncompletePlayers then thins the queue before the check that somebody local is
 * left. SetupStartGuarded wraps all this and turns an exception into an aborted game. The initial
 * placement is a separate routine, started by its own remote call.
 */
#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/physics/collider.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/outfits/outfit_manager.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/input/keyboard_input.h"
#include "game/match/control/match_kit.h"
#include "game/match/game_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/grid/graphpaper.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

// Localization key of the message for an aborted set-up, shared by the check for local players and
// by AbortSetup.
constexpr std::string_view SetupErrorTerm = "Network/GameControlSetupError";

/// The tracker's entries as they are now. Gaps in them are logged.
std::vector<NetworkPlayerTracker::NetPlayerInfo> CheckedEntries(const NetworkPlayerTracker& tracker) {
    // Missing IDs are only warned about here. The entries are still returned, and the client's
    // set-up deals with an ID of 0 itself.
    if (tracker.WaitingForIDs()) Log::Warning("Player tracker is still missing NetIDs");
    // The entries are copied out, so the set-up loops can remove players from the lobby while they
    // iterate without disturbing the list they walk.
    std::vector<NetworkPlayerTracker::NetPlayerInfo> entries;
    for (int index = 0; index < tracker.NumPlayers(); ++index) {
        const auto& entry = entries.emplace_back(tracker.GetPlayerInfoByIndex(index));
        if (entry.GameNetID == 0) Log::Warning("Missing NetID for game player {}", entry.NetworkNumber);
    }
    return entries;
}

// Takes a player without a part in the round out of the lobby; null is accepted and ignored. The
// status and the cursor are dealt with on whichever machine runs this, but the removal depends on
// the role: an own player removes itself, the host removes anyone else through the lobby manager,
// and a client leaves other players' entries in place.
void RemoveOnlooker(LobbyPlayer* player) {
    if (!player) return;
    Log::Info("Removing player with playerControllerId {}", player->PlayerId());
    player->SetPlayerStatus(LobbyStatus::INACTIVE);
    if (Cursor* cursor = player->CursorInstance()) cursor->GetObject().Destroy();
    if (player->IsOwnPlayer()) {
        player->RemovePlayer();
    } else if (Net::IsHost()) {
        LobbyManager::instance()->RemoveLobbyPlayer(*player);
    }
}

// Counts the object and its ancestors: null gives 0, a root gives 1 and a child of a root gives 2.
// The initial placement sorts by this.
int GetHierarchyDepth(const Object* object) {
    return object ? 1 + GetHierarchyDepth(object->Parent()) : 0;
}

}  // namespace

void GameControl::SetupStart(GameMode) {
    Log::Info("Setup Start");
    GameSettings::GetInstance().OnGameStart();
    ProcessNextUnlocks();
    GameState::GetInstance().Keyboard->AddReceiver(this);
    // Starts out true and is only lowered during player set-up, so this has to come before the
    // players are handled.
    LobbyManager::instance()->AllLocal = true;
    // Without a matchmaking lobby, matchGuid keeps the value it had.
    if (const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) matchGuid = lobby->GetMatchGuid();

    HasAuthority() ? SetUpPlayersOnHost() : SetUpPlayersOnClient();
    // Has to run before LocalPlayers() is checked below, so that a local player who was left
    // without a character does not count as a valid one.
    DropIncompletePlayers();

    if (graphPaper) {
        graphPaper->GetObject().SetActive(true);
        graphPaper->quickDisableGrid();
    }
    // Only the host hands the saver a callback that leads to OnReadyToStart; a client's set-up
    // goes on without it.
    if (QuickSaver* saver = Find<QuickSaver>(); saver && HasAuthority()) {
        saver->OnSetupStartLevel([this] { OnReadyToStart(); });
    }
    MainCamera->smoothFollowCamOn = true;

    if (LocalPlayers().empty()) {
        Log::Error("SetupStart had no valid players in the player queue");
        // Returning here also keeps the post-set-up routine from being started for a round without
        // local players.
        return LobbyManagerManager::Instance().AbortGameInProgress(Localization::Translate(SetupErrorTerm));
    }
    StartRoutine(WaitForPostSetupStart(OutfitManager::ProcessForcedOutfits));
}

// Catches whatever derives from std::exception, wherever in SetupStart it was thrown. Steps
// already done, such as queued players or added receivers, are not undone here.
void GameControl::SetupStartGuarded() {
    try {
        SetupStart(GameSettings::GetInstance().GameMode());
    } catch (const std::exception& failure) {
        Log::Error("Exception in SetupStart!\n{}", failure.what());
        AbortSetup();
    }
}

// The common way out when set-up cannot go on. The snapshot transfer ends here as well, when a
// level cannot be compressed, received or loaded.
void GameControl::AbortSetup() {
    LobbyManagerManager::AbortGameInProgressGracefully(Localization::Translate(SetupErrorTerm));
}

void GameControl::SetUpPlayersOnHost() {
    sendClientAnalytics();
    for (const auto& entry : CheckedEntries(Tracker())) {
        GamePlayer* player = Tracker().GetGamePlayer(entry.NetworkNumber);
        // The tracker can list a number that has no game player; such an entry is passed over and
        // its lobby player is left alone.
        if (!player) continue;
        Log::Info("Setting up player {}", entry.NetworkNumber);
        if (player->PickedAnimal != Animals::NONE) {
            BringIntoLevel(*player);
        } else {
            Log::Info("Player {} has no character and will be removed", entry.NetworkNumber);
            RemoveOnlooker(Tracker().GetLobbyPlayer(entry.NetworkNumber));
        }
    }
}

// Character and cursor are spawned first because the two assign calls take their objects. One
// remote player is enough to clear AllLocal for the round, and no later local player sets it
// again.
void GameControl::BringIntoLevel(GamePlayer& player) {
    Ref<Character> character = SpawnCharacterFor(player);
    Ref<Cursor> cursor = SpawnCursorFor(player);
    player.CmdAssignCharacter(&character->GetObject(), player.networkNumber, player.localNumber);
    player.CmdAssignCursor(&cursor->GetObject(), player.networkNumber, player.localNumber);
    PlayerQueue.push_back(&player);
    if (player.IsLocalPlayer()) {
        ConnectController(player, character, cursor);
    } else {
        LobbyManager::instance()->AllLocal = false;
    }
}

// The looks and both player numbers are set before Net::Spawn, so the character is complete when
// it goes to the network. It is spawned with the player's connection, which ties it to the machine
// that player is on.
Ref<Character> GameControl::SpawnCharacterFor(GamePlayer& player) {
    Ref<Character> character = kit->CharacterTemplate.Instantiate();
    character->GetObject().SetName(EnumName(player.PickedAnimal));
    character->SetSprites(player.PickedAnimal);
    character->SetOutfitsFromArray(player.characterOutfitsList);
    character->networkNumber = player.networkNumber;
    character->localNumber = player.localNumber;
    character->Disable(true);
    character->FindPlayerOnSpawn = true;
    character->picked = true;
    Net::Spawn(character->GetObject(), player.PlayerConnection());
    return character;
}

Ref<Cursor> GameControl::SpawnCursorFor(GamePlayer& player) {
    Ref<Cursor> cursor = kit->CursorTemplate.Instantiate();
    cursor->GetObject().SetName(EnumName(player.PickedAnimal) + " cursor");
    cursor->SetSprites(player.PickedAnimal);
    cursor->networkNumber = player.networkNumber;
    cursor->localNumber = player.localNumber;
    // Reads LevelLayout without a check, so the layout must be known before the first cursor is
    // spawned.
    FenceIn(*cursor);
    cursor->Disable(false, false);
    cursor->FindPlayerOnSpawn = true;
    Net::Spawn(cursor->GetObject(), player.PlayerConnection());
    return cursor;
}

void GameControl::FenceIn(Cursor& cursor) const {
    cursor.SetBounds(LevelLayout->GetCursorBounds());
    cursor.SetCursorColliderBounds(LevelLayout->CursorBounds);
}

void GameControl::SetUpPlayersOnClient() {
    Log::Info("{} players already enqueued", PlayerQueue.size());
    for (const auto& entry : CheckedEntries(Tracker())) {
        if (entry.GameNetID == 0) RemoveOnlooker(Tracker().GetLobbyPlayer(entry.NetworkNumber));
        GamePlayer* player = Tracker().GetGamePlayer(entry.NetworkNumber);
        // Mirrors the host's choice: a player without an animal gets no place in the queue.
        if (!player || player->PickedAnimal == Animals::NONE) continue;
        PlayerQueue.push_back(player);
        if (player->IsLocalPlayer()) ConnectController(*player, player->CharacterInstance, player->CursorInstance);
        // Differs from the host, where only a remote player clears the flag: on a client any
        // enqueued player does, even its own, because the host is always another machine.
        LobbyManager::instance()->AllLocal = false;
    }
    Log::Info("{} players enqueued", PlayerQueue.size());
}

// The host passes the objects it has just spawned, a client those that the player already refers
// to, which may be null. A missing one is logged and set-up goes on; DropIncompletePlayers sorts
// out a player whose CharacterInstance is missing.
void GameControl::ConnectController(GamePlayer& player, Character* character, Cursor* cursor) {
    player.Control->AddReceiver(this);
    character ? character->SetLocalController(player.Control)
              : Log::Error("[DEBUG] local GP had no character instance");
    cursor ? cursor->SetLocalController(player.Control) : Log::Error("[DEBUG] local GP had no cursor instance");
}

// A player stays only with both a character and a lobby player. For the others the game object is
// destroyed too, not just the queue entry, so pointers to them must not be kept across this call.
// Null entries go without a warning.
void GameControl::DropIncompletePlayers() {
    std::erase_if(PlayerQueue, [](GamePlayer* player) {
        if (!player) return true;
        if (player->CharacterInstance && LobbyManager::instance()->GetLobbyPlayer(player->networkNumber)) return false;
        Log::Warning("Player {} was removed from queue -- no character instance or lobby player!",
                     player->networkNumber);
        player->GetObject().Destroy();
        return true;
    });
}

void GameControl::RpcDoInitialPlacement() {
    REMOTE_CALL(RpcDoInitialPlacement);
    StartRoutine(initialPlacement());
}

Routine GameControl::initialPlacement() {
    co_await NextStep();
    std::vector<Ref<Placeable>> pieces = Placeable::AllPlaceables();
    // Deepest pieces come first, so a piece nested in another is placed before the one that holds
    // it: depths 1, 3, 2 are handled as 3, 2, 1. The sort is stable, so pieces of equal depth keep
    // the order of AllPlaceables.
    std::ranges::stable_sort(pieces, std::greater(),
                             [](const Placeable* piece) { return GetHierarchyDepth(&piece->GetObject()); });
    for (const Ref<Placeable>& piece : pieces) {
        // The list holds references from before the loop, and a piece may be gone by the time its
        // turn comes.
        if (!piece) continue;
        if (!piece->Placed()) {
            piece->Place(0);
            // Only the host spawns surrogates, and the check for an existing one keeps a piece
            // from getting a second.
            if (HasAuthority() && piece->IsNetworked && !piece->NetSurrogate) SpawnNetSurrogate(piece->ID);
            if (!Contains(placedBlocks, piece)) placedBlocks.push_back(piece);
            ListAsGlue(*piece);
        }
        // Applies to pieces that were placed before this routine too, which is why it stands
        // outside the block above.
        if (StartPhase == GamePhase::PLACE) piece->EnablePlaced();
    }
}

void GameControl::CheckCharactersAboveMinimum() {
    for (const GamePlayer* player : QueuedPlayers()) {
        Character* character = player->CharacterInstance;
        if (!character || !character->Enabled()) continue;
        // The limit itself still counts as inside: with a minimum of -10, a character at -10 is
        // left alone and one at -10.5 has hit the bottom.
        if (character->GetObject().Position().y < LevelLayout->MinimumCharacterPosition) character->OnHitLevelBottom();
    }
}

void GameControl::LogCurrentModAndRuleInfo() const {
    const std::string rules = GameSettings::GetInstance().GetRulesListString();
    const Modifiers& modifiers = Modifiers::GetInstance();
    Log::Info("Rules:\n{}\n\nMods:\n{}", rules.empty() ? "No rules modified" : rules,
              modifiers.AppliedAndNonDefault() ? modifiers.GetCurrentModifierListString(false) : "No modifiers set");
}

}  // namespace brambleton
