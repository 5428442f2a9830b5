/*
 * Ties a networked player inside a level to the seat, controller, character and cursors that
 * belong to it. On its own peer it finds the local player through the lobby player with the same
 * network number and reports number, name and handicap by command. Characters and cursors are
 * handed out by the host, which records their net ids and then has the other copies make the same
 * links by remote call. The remaining commands report progress and phases, or take the player out
 * of the match.
 */
#include "game/net/players/game_player.h"

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/net/command_refusal.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/player_avatar.h"

namespace brambleton {
namespace {

// The lobby player and the game player of one person carry the same network number, which makes it
// the key here. Seats without a lobby player are passed over, so a result that is not null has one
// that can be dereferenced.
Player* LocalPlayerNumbered(int networkNumber) {
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        const LobbyPlayer* lobbyPlayer = player->AssociatedLobbyPlayer();
        if (lobbyPlayer && lobbyPlayer->networkNumber == networkNumber) return player;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(GamePlayer);

// The scene and setup flags and currentFreePlayPhase are not listed, so a value set by their
// commands stays on the copy where the command ran.
void GamePlayer::DescribeSynced(SyncedState& state) {
    state.Add(characterNetID, cursorNetID, networkNumber, localNumber, PickedAnimal);
    state.AddWithHook(playerName, [this] { OnNameChanged(CharacterInstance.AsImplemented<PlayerCharacter>()); });
    state.Add(characterOutfitsList, PlayerColor, InPhase, Handicap, InitializedByLocalPlayer);
}

void GamePlayer::OnStart() {
    GetObject().KeepAcrossScenes();
    StartRoutine(InitPlayer());
}

Routine GamePlayer::InitPlayer() {
    // Whether this is the peer's own player can only be told once the owner is known, so both
    // branches have to wait for it.
    co_await WaitForOwner(this);
    if (IsOwnPlayer()) {
        BindLocalPlayer();
    } else {
        // A copy that starts after the host has assigned character and cursor takes its links from
        // the synced ids. If an object cannot be found yet, the link stays unset until
        // RpcAssignCharacter or RpcAssignCursor makes it.
        if (Ref<PlayerCharacter> character = Net::Find<PlayerCharacter>(characterNetID)) LinkCharacter(*character);
        if (Ref<PlayerCursor> cursor = Net::Find<PlayerCursor>(cursorNetID)) LinkCursor(*cursor);
    }
    initialized = true;
}

void GamePlayer::BindLocalPlayer() {
    LocalPlayer = LocalPlayerNumbered(networkNumber);
    // 0 stands for no local player; in that case nothing is sent to the host and Control stays
    // unset.
    localNumber = LocalPlayer ? LocalPlayer->Number : 0;
    if (!LocalPlayer) return Log::Error("Could not find local player for networked game player.");

    CmdSetPlayerNumber(localNumber);
    LocalPlayer->SetAssociatedGamePlayer(this);
    Log::Info("Game player associated with local player {}", localNumber);

    const LobbyPlayer& lobbyPlayer = *LocalPlayer->AssociatedLobbyPlayer();
    CmdSetPlayerName(lobbyPlayer.playerName);
    CmdSetPlayerHandicap(lobbyPlayer.handicap);
    const Ref<PlayerEmotes> emotes = lobbyPlayer.Emotes();
    // The emotes were made by the lobby player and outlive the scene change; from here on they
    // also know the player inside the level.
    emotes->GamePlayer = this;
    emotes->ShowPortraitOf(lobbyPlayer.PickedAnimal);
    // LinkCursor and LinkCharacter pass this controller on, and skip that step as long as Control
    // is unset.
    Control = LocalPlayer->UseController();
    // Sent last, behind number, name and handicap, so that the flag does not go out ahead of the
    // values it vouches for.
    CmdSetInitializedByLocalPlayer();
}

void GamePlayer::RunAfterInitialized(std::function<void()> onConditionMet) {
    SessionPlayer::RunAfterInitialized(*this, std::move(onConditionMet));
}

void GamePlayer::LinkCursor(PlayerCursor& cursor) {
    cursor.SetAssociatedGamePlayer(this);
    // A party pick cursor gets a field of its own and leaves CursorInstance and the controller
    // alone. CmdAssignCursor relies on this to tell the two kinds apart.
    if (Ref<brambleton::PartyPickCursor> partyCursor = cursor.AsPartyPickCursor()) {
        PartyPickCursor = partyCursor;
        return;
    }
    CursorInstance = cursor.AsCursor();
    if (Control) cursor.SetLocalController(Control);
}

void GamePlayer::LinkCharacter(PlayerCharacter& character) {
    CharacterInstance = character.AsCharacter();
    character.SetAssociatedGamePlayer(this);
    if (Control) character.SetLocalController(Control);
}

void GamePlayer::CmdAssignCursor(Object* cursorObj, int networkNumber, int localNumber) {
    HOST_COMMAND(CmdAssignCursor, cursorObj, networkNumber, localNumber);
    Ref<PlayerCursor> cursor = cursorObj ? cursorObj->Find<PlayerCursor>() : nullptr;
    if (!cursor) return;
    cursor->networkNumber = networkNumber;
    LinkCursor(*cursor);
    // True only for an ordinary cursor, which LinkCursor has just stored. A party pick cursor
    // therefore keeps its owner, and cursorNetID goes on naming the ordinary one, but the remote
    // call below is made for both.
    if (CursorInstance == cursor) {
        Net::SetOwner(*cursorObj, PlayerConnection());
        cursorNetID = cursor->GetNetId();
        cursor->CmdSetLocalPlayerID(localNumber);
    }
    RpcAssignCursor(cursorObj, networkNumber, localNumber);
}

void GamePlayer::RpcAssignCursor(Object* go, int networkNumber, int localNumber) {
    REMOTE_CALL(RpcAssignCursor, go, networkNumber, localNumber);
    Ref<PlayerCursor> cursor = go ? go->Find<PlayerCursor>() : nullptr;
    // The parameter hides the field of the same name, hence the explicit this. A copy whose own
    // number differs from the one sent does not take the cursor.
    if (cursor && networkNumber == this->networkNumber) LinkCursor(*cursor);
}

void GamePlayer::CmdRemoveCursor() {
    COMMAND(CmdRemoveCursor);
    // The field is emptied in the same step as it is read, so a second call finds nothing and
    // returns without another remote call. A party pick cursor is not touched.
    Ref<PlayerCursor> cursor = std::exchange(CursorInstance, nullptr).AsImplemented<PlayerCursor>();
    if (!cursor) return;
    // Undoes what CmdAssignCursor set: network number, local id and owner all go back to none,
    // which leaves the cursor free for someone else.
    cursor->networkNumber = 0;
    cursor->CmdSetLocalPlayerID(0);
    Net::SetOwner(cursor->GetObject(), nullptr);
    RpcRemoveCursor(networkNumber);
}

void GamePlayer::RpcRemoveCursor(int networkNumber) {
    REMOTE_CALL(RpcRemoveCursor, networkNumber);
    if (networkNumber != this->networkNumber) return;
    CursorInstance = nullptr;
    // Only the peer where the player sits has a LocalPlayer, and its seat must forget the cursor
    // too.
    if (LocalPlayer) LocalPlayer->SetPlayerCursor(nullptr);
}

void GamePlayer::CmdAssignCharacter(Object* charObj, int networkNumber, int localNumber) {
    HOST_COMMAND(CmdAssignCharacter, charObj, networkNumber, localNumber);
    Ref<PlayerCharacter> character = charObj ? charObj->Find<PlayerCharacter>() : nullptr;
    if (!character) return;
    // The character gets its number and links first, then its owner, and only then does the id go
    // into the synced state and the call out to the other copies. An object without a
    // PlayerCharacter ends the command before anything has changed.
    character->networkNumber = networkNumber;
    LinkCharacter(*character);
    Net::SetOwner(*charObj, PlayerConnection());
    characterNetID = character->GetNetId();
    character->CmdSetLocalPlayerID(localNumber);
    character->CmdSetPicked(true);
    RpcAssignCharacter(charObj, networkNumber, localNumber);
}

void GamePlayer::RpcAssignCharacter(Object* go, int networkNumber, int localNumber) {
    REMOTE_CALL(RpcAssignCharacter, go, networkNumber, localNumber);
    Ref<PlayerCharacter> character = go ? go->Find<PlayerCharacter>() : nullptr;
    if (!character || networkNumber != this->networkNumber) return;
    LinkCharacter(*character);
    // PlayerColor is synced and set by CmdSetPlayerName, so the character takes whatever colour
    // has arrived at this peer by now.
    character->SetPlayerColor(PlayerColor);
}

void GamePlayer::RpcKillPlayer(const std::string& deathCause) {
    REMOTE_CALL(RpcKillPlayer, deathCause);
    // A peer on which no character is linked has nothing to kill and ignores the call.
    if (Ref<PlayerCharacter> character = CharacterInstance.AsImplemented<PlayerCharacter>()) {
        character->KillCharacter(deathCause, false, 0, false);
    }
}

void GamePlayer::RemovePlayer() {
    if (!HasAuthority()) return;
    // Marks the seat before the removal goes out, so that whoever handles the removal on this peer
    // can already see the player as logged out.
    if (LocalPlayer) LocalPlayer->LoggedOut = true;
    CmdRemovePlayer();
}

void GamePlayer::CmdRemovePlayer() {
    COMMAND(CmdRemovePlayer);
    // From here on, in the order that the host passes things on, every peer has let the player's cursor go.
    MessageLedger::Instance().PlayerLeft(networkNumber);
    RpcRemovePlayer();
}

void GamePlayer::RpcRemovePlayer() {
    REMOTE_CALL(RpcRemovePlayer);
    // Carries only the number: this object is not destroyed here, and what follows is up to the
    // listeners.
    GameEventManager::SendEvent(GamePlayerRemovedEvent{networkNumber});
}

void GamePlayer::CmdSetInPhase(GamePhase phase) {
    COMMAND(CmdSetInPhase, phase);
    // A value that fails the check leaves InPhase as it was.
    if (!CheckDeclared("GamePlayer:CmdSetInPhase", fmt::format("Player {}", networkNumber), phase)) return;
    InPhase = phase;
}

void GamePlayer::CmdSetCurrentFreePlayPhase(GamePhase phase) {
    COMMAND(CmdSetCurrentFreePlayPhase, phase);
    if (!CheckDeclared("GamePlayer:CmdSetCurrentFreePlayPhase", fmt::format("Player {}", networkNumber), phase)) return;
    currentFreePlayPhase = phase;
}

void GamePlayer::CmdSetPlayerNumber(int number) {
    COMMAND(CmdSetPlayerNumber, number);
    if (!CheckSeat("GamePlayer:CmdSetPlayerNumber", fmt::format("Player {}", networkNumber), number)) return;
    localNumber = number;
}

void GamePlayer::CmdSetPlayerName(const std::string& newPlayerName) {
    COMMAND(CmdSetPlayerName, newPlayerName);
    playerName = newPlayerName;
    OnNameChanged(CharacterInstance.AsImplemented<PlayerCharacter>());
    // Network numbers count from 1 and the colours from 0: player 1 takes entry 0, player 4 entry
    // 3. The number must therefore be set before the name is.
    PlayerColor = GameSettings::GetInstance().PlayerColors.at(networkNumber - 1);
}

void GamePlayer::CmdSetPlayerHandicap(int newHandicap) {
    COMMAND(CmdSetPlayerHandicap, newHandicap);
    // Clamped where it is stored, so the synced value stays in range whatever was sent.
    Handicap = std::clamp(newHandicap, LeastHandicap, NoHandicap);
}

void GamePlayer::CmdSetSceneInitDone(bool done) {
    COMMAND(CmdSetSceneInitDone, done);
    // The flag can also be taken back: with done false the line reads "not done".
    // CmdSetupStartDone has no such way back.
    Log::Info("Scene Init {}done for net player {}", done ? "" : "not ", networkNumber);
    SceneInitDone = done;
}

void GamePlayer::CmdSetupStartDone() {
    COMMAND(CmdSetupStartDone);
    Log::Info("Setup Start done for net player {}", networkNumber);
    SetupStartDone = true;
}

void GamePlayer::CmdSetInitializedByLocalPlayer() {
    COMMAND(CmdSetInitializedByLocalPlayer);
    InitializedByLocalPlayer = true;
}

}  // namespace brambleton
