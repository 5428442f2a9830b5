/*
 * Carries out, across the network, how a player gets and gives up its treehouse cursor and its
 * animal. The player's own peer asks through Cmd methods, the host checks and records the change,
 * and Rpc methods bring links, camera and visible state into line on the peers. Two local marks,
 * the requested character and the pending unpick, keep a pick and a giving up from overlapping.
 * Numbers, ownership and links are changed in a fixed order, because later steps rely on the owner
 * or the link that earlier ones set.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "game/core/players/player.h"
#include "game/core/stages/treehouse_control.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr float CursorSpawnTimeout = 20;  ///< Seconds.

/// Empty in a level, where a late or forged request has nobody to serve it.
Ref<ITreehouseControl> Treehouse() {
    return LobbyManager::instance()->CurrentTreehouse();
}

}  // namespace

// Null without a session, and also while neither a treehouse nor a match is current, so callers
// test the result before they change what the camera follows.
Ref<ZoomCamera> LobbyPlayer::GameCamera() {
    Ref<LobbyManager> session = LobbyManager::instance();
    const bool hasStage = session && (session->CurrentTreehouse() || session->CurrentMatch());
    return hasStage ? session->GetCurrentZoomCamera() : nullptr;
}

// Each link is made on its own: an id that finds nothing on this peer leaves the present link as
// it was and does not hold up the other.
void LobbyPlayer::FindLobbyObjects() {
    if (Ref<PlayerCharacter> character = Net::Find<PlayerCharacter>(characterNetID)) LinkCharacter(*character);
    if (Ref<PlayerCursor> cursor = Net::Find<PlayerCursor>(cursorNetID)) LinkCursor(*cursor);
}

// The link runs both ways, and the cursor's object also becomes a child of this player's object.
// Only the player's own peer has a controller to hand over; elsewhere that step is skipped.
void LobbyPlayer::LinkCursor(PlayerCursor& cursor) {
    cursorInstance = &cursor;
    cursor.SetAssociatedLobbyPlayer(this);
    cursor.GetObject().SetParent(&GetObject());
    if (Controller* controller = LocalController()) cursor.SetLocalController(controller);
}

// Unlike a cursor, the animal keeps its place in the object tree.
void LobbyPlayer::LinkCharacter(PlayerCharacter& character) {
    characterInstance = &character;
    character.SetAssociatedLobbyPlayer(this);
    if (Controller* controller = LocalController()) character.SetLocalController(controller);
}

// The cursor

void LobbyPlayer::SetCursorInstance(PlayerCursor* cursor) {
    cursorInstance = cursor;
    // Without authority the change stays on this peer. A null cursor travels as id 0, which the
    // receiving side reads as an order to clear the link.
    if (HasAuthority()) CmdSetCursorInstance(cursor ? cursor->GetNetId() : 0);
}

void LobbyPlayer::CmdSetCursorInstance(NetId id) {
    HOST_COMMAND(CmdSetCursorInstance, id);
    RpcSetCursorInstance(id);
}

void LobbyPlayer::RpcSetCursorInstance(NetId id) {
    REMOTE_CALL(RpcSetCursorInstance, id);
    // The call can arrive before this player is initialised, so its effect is put off until then.
    RunAfterInitialized([this, id] {
        if (id == 0) {
            cursorInstance = nullptr;
        } else {
            // The cursor's object may not exist on this peer yet, so the link is made by a routine
            // that waits for it.
            StartRoutine(WaitForCursorInstance(id));
        }
    });
}

Routine LobbyPlayer::WaitForCursorInstance(NetId id) {
    // Looks before it waits, so an object that is already there costs no frame. The limit must be
    // exceeded: with frames of 0.5 seconds, 40 frames make exactly 20 and the wait goes on, and
    // the 41st makes 20.5 and ends it. An earlier link is then left as it was.
    for (float waited = 0; !Net::FindObject(id); waited += Time::UnscaledDelta()) {
        if (waited > CursorSpawnTimeout) {
            Log::Error("RpcSetCursorInstance: Could not find local object with id {}", id);
            co_return;
        }
        co_await NextFrame();
    }
    // The loop only proved that some object has this id; it may still carry no cursor, hence the
    // test below.
    cursorInstance = Net::Find<PlayerCursor>(id);
    if (cursorInstance && LocalController()) cursorInstance->SetLocalController(LocalController());
}

void LobbyPlayer::CmdAssignCursor(Object* cursorObj, int networkNumber, int localNumber) {
    HOST_COMMAND(CmdAssignCursor, cursorObj, networkNumber, localNumber);
    Ref<PlayerCursor> cursor = cursorObj ? cursorObj->Find<PlayerCursor>() : nullptr;
    if (!cursor) return;
    cursor->networkNumber = networkNumber;
    SetCursorInstance(cursor);
    // Ownership has to move before the local number is set, since that call is carried out by the
    // cursor's owner.
    Net::SetOwner(*cursorObj, PlayerConnection());
    // FindLobbyObjects looks the cursor up by this id.
    cursorNetID = cursor->GetNetId();
    cursor->CmdSetLocalPlayerID(localNumber);
    // SetCursorInstance has only spread the plain link; this call adds the link back to the
    // player, the parent and the controller.
    RpcAssignCursor(cursorObj, networkNumber, localNumber);
}

void LobbyPlayer::RpcAssignCursor(Object* cursorObj, int networkNumber, int localNumber) {
    REMOTE_CALL(RpcAssignCursor, cursorObj, networkNumber, localNumber);
    // The parameter hides the member of the same name, hence the explicit this. A call for another
    // number is ignored.
    if (networkNumber != this->networkNumber) return;
    RunAfterInitialized([this, cursor = cursorObj ? cursorObj->Find<PlayerCursor>() : nullptr] {
        if (!cursor) return Log::Warning("Warning: cursorObj is null");
        LinkCursor(*cursor);
    });
}

void LobbyPlayer::CmdRemoveCursor() {
    COMMAND(CmdRemoveCursor);
    if (!cursorInstance) return;
    cursorInstance->networkNumber = 0;
    // Comes before the ownership is dropped, because it is the owner that has to let go of its
    // local player's avatar.
    cursorInstance->CmdSetLocalPlayerID(0);
    Net::SetOwner(cursorInstance->GetObject(), nullptr);
    RpcRemoveCursor(networkNumber);
    SetCursorInstance(nullptr);
}

void LobbyPlayer::RpcRemoveCursor(int networkNumber) {
    REMOTE_CALL(RpcRemoveCursor, networkNumber);
    if (networkNumber != this->networkNumber) return;
    cursorInstance = nullptr;
    // The local player keeps a cursor link of its own, which has to go as well.
    if (LocalPlayer) LocalPlayer->SetPlayerCursor(nullptr);
}

// Affects this peer's camera alone, and does nothing while the camera or the cursor is missing.
void LobbyPlayer::SwitchToCursorImmediate() {
    if (Ref<ZoomCamera> camera = GameCamera(); camera && cursorInstance) cursorInstance->SetFollowedBy(*camera, true);
}

void LobbyPlayer::CmdSwitchToCursor() {
    COMMAND(CmdSwitchToCursor);
    RpcSwitchToCursor();
}

void LobbyPlayer::RpcSwitchToCursor() {
    REMOTE_CALL(RpcSwitchToCursor);
    SwitchToCursorImmediate();
}

// Picking an animal

bool LobbyPlayer::RequestPickCharacter(PlayerCharacter& over) {
    // The requested character doubles as the mark of an open request. On false nothing has been
    // sent and the open request stands.
    if (requestedCharacterInstance || characterUnpickRequested) return false;
    // Stored before the command goes out, so that the answer finds it however soon it comes.
    requestedCharacterInstance = &over;
    CmdRequestPickCharacter(over.GetNetId(), over.Animal());
    return true;
}

void LobbyPlayer::CmdRequestPickCharacter(NetId characterInstanceId, Animals animal) {
    COMMAND(CmdRequestPickCharacter, characterInstanceId, animal);
    // The animal that counts is that of the character itself, whatever the sender claims.
    Ref<PlayerCharacter> character = Net::Find<PlayerCharacter>(characterInstanceId);
    // Refused if the id finds no character, if no treehouse is current or if the animal is already
    // taken.
    const bool granted = character && Treehouse() && !Treehouse()->IsCharacterTaken(character->Animal());
    // Passes the player's own numbers, so nothing of that kind is taken from the request. The last
    // argument says that this is a fresh pick, for which a standing animal jumps.
    if (granted) CmdAssignCharacter(characterInstanceId, networkNumber, localNumber, false);
    RpcRequestPickResponse(networkNumber, granted);
}

void LobbyPlayer::RpcRequestPickResponse(int playerNetworkNumber, bool response) {
    REMOTE_CALL(RpcRequestPickResponse, playerNetworkNumber, response);
    if (!IsLocalPlayer() || playerNetworkNumber != networkNumber) return;
    // Emptied on either answer, so that a player who was denied can ask again.
    Ref<PlayerCharacter> character = std::exchange(requestedCharacterInstance, nullptr);
    if (!character) return Log::Error("Server response to pick request but no character requested.");

    // A cursor lost meanwhile has nothing to show, but the host's answer still holds.
    AnimalPickingCursor* cursor = dynamic_cast<AnimalPickingCursor*>(cursorInstance.Get());
    if (!response) {
        if (cursor) cursor->OnCharacterPickDenied();
        return;
    }
    if (cursor) cursor->OnCharacterPickConfirmed(*character->AsCharacter());
    LocalPlayer->SetPlayerCharacter(character->AsCharacter());
    // The status is set ahead of the picked event, whose command has the host read it to tell
    // whether the player is on the couch.
    SetPlayerStatus(Status::CHARACTER);
    DoCharacterPickedEvent(character->Animal(), true);
}

// Tells the host and, without waiting for it, updates the treehouse view, the picked animal and
// the controller on this peer.
void LobbyPlayer::DoCharacterPickedEvent(Animals chosenCharacter, bool clearOutfit) {
    CmdPlayerPickedCharacter(chosenCharacter, clearOutfit);
    if (Ref<ITreehouseControl> treehouse = Treehouse()) treehouse->ShowPickedAnimalOf(GetObject());
    PickedAnimal = chosenCharacter;
    if (Controller* controller = LocalController()) controller->AssociateCharacter(chosenCharacter, localNumber);
}

void LobbyPlayer::CmdPlayerPickedCharacter(Animals animal, bool clearOutfit) {
    COMMAND(CmdPlayerPickedCharacter, animal, clearOutfit);
    // The value comes from the sender, so one outside the declared animals is dropped before it is
    // stored or passed on.
    if (!IsDeclared(animal)) return Log::Warning("[Net] Player {} picked no known animal", networkNumber);
    PickedAnimal = animal;
    if (Ref<ITreehouseControl> treehouse = Treehouse()) {
        // Network numbers start at 1 and the treehouse is given an index from 0: player 3 is sent
        // as 2.
        treehouse->RpcPlayerPickedCharacter(networkNumber - 1, animal, PlayerColor, playerStatus == Status::COUCH);
    }
    if (clearOutfit) characterOutfitsList.clear();
}

bool LobbyPlayer::MayAssign(const PlayerCharacter* character, int askedNumber) const {
    // Without a command sender the host itself is asking, and its own assignments are not checked.
    if (!Net::CommandSender()) return true;
    const auto holdsIt = [&](const LobbyPlayer* other) {
        return other != this && other->characterInstance == character;
    };
    // An animal counts as taken if a game player has it or another lobby player holds it; this
    // player's own hold is left out of the second test. A null character is not taken, and the
    // caller deals with it.
    const bool isTaken = character && (character->AssociatedGamePlayer() ||
                                       std::ranges::any_of(LobbyManager::instance()->GetLobbyPlayers(), holdsIt));
    return askedNumber == networkNumber && !isTaken;
}

void LobbyPlayer::CmdAssignCharacter(NetId characterNetID, int networkNumber, int localNumber, bool restoreAssignment) {
    COMMAND(CmdAssignCharacter, characterNetID, networkNumber, localNumber, restoreAssignment);
    Ref<PlayerCharacter> character = Net::Find<PlayerCharacter>(characterNetID);
    if (!MayAssign(character, networkNumber)) {
        return Log::Warning("[Net] Player {} may not take the character {}", this->networkNumber, characterNetID);
    }

    if (character) {
        this->characterNetID = characterNetID;
        character->networkNumber = networkNumber;
        character->SetPickedFlag(true);
        characterInstance = character;
        if (Controller* controller = LocalController()) character->SetLocalController(controller);
        // The new owner must be in place before the local number is set, as with the cursor.
        Net::SetOwner(character->GetObject(), PlayerConnection());
        character->CmdSetLocalPlayerID(localNumber);
        RpcAssignCharacter(characterNetID, networkNumber, localNumber);
    } else if (Net::FindObject(characterNetID)) {
        Log::Error("Trying to assign null character");
    }

    // An id that finds nothing does not end the call: an animal linked earlier is still switched
    // to, and only a player with none stops here.
    if (!characterInstance) return;
    if (cursorInstance) cursorInstance->CmdDisable(true, false);
    RpcSwitchToCharacter(restoreAssignment);
}

void LobbyPlayer::RpcAssignCharacter(NetId characterNetID, int networkNumber, int localNumber) {
    REMOTE_CALL(RpcAssignCharacter, characterNetID, networkNumber, localNumber);
    if (networkNumber != this->networkNumber) return;

    if (Ref<PlayerCharacter> character = Net::Find<PlayerCharacter>(characterNetID)) {
        LinkCharacter(*character);
        character->SetOutfitsFromArray(characterOutfitsList);
        PickedAnimal = character->Animal();
        if (Ref<PlayerEmotes> emotes = Emotes()) emotes->ShowPortraitOf(PickedAnimal);
    } else {
        Log::Info("Can't find object with netID {}", characterNetID);
    }
    if (Ref<ZoomCamera> camera = GameCamera(); camera && characterInstance) {
        characterInstance->SetFollowedBy(*camera, true);
    }
}

void LobbyPlayer::RpcSwitchToCharacter(bool restoreAssignment) {
    REMOTE_CALL(RpcSwitchToCharacter, restoreAssignment);
    if (!characterInstance) return;
    // A sitting animal is released and seated again instead of being enabled, so it does not jump.
    // A standing one jumps except when an assignment is being restored.
    if (characterInstance->IsSitting()) {
        characterInstance->Unfreeze();
        characterInstance->SitDown();
    } else {
        characterInstance->Enable(true);
        if (!restoreAssignment) characterInstance->ForceJump();
    }
    if (Ref<ZoomCamera> camera = GameCamera()) {
        characterInstance->SetFollowedBy(*camera, true);
        if (cursorInstance) cursorInstance->SetFollowedBy(*camera, false);
    }
}

void LobbyPlayer::SetCharacterInstance(PlayerCharacter* character) {
    characterInstance = character;
    if (HasAuthority()) CmdSetCharacterInstance(character ? character->GetNetId() : 0);
}

void LobbyPlayer::CmdSetCharacterInstance(NetId id) {
    HOST_COMMAND(CmdSetCharacterInstance, id);
    RpcSetCharacterInstance(id);
}

void LobbyPlayer::RpcSetCharacterInstance(NetId id) {
    REMOTE_CALL(RpcSetCharacterInstance, id);
    // The host set its link before sending this. Elsewhere an id that is not known yet is dropped,
    // with no wait as there is for a cursor, while 0 clears the link.
    if (HasAuthority() || (id != 0 && !Net::FindObject(id))) return;
    characterInstance = Net::Find<PlayerCharacter>(id);
    if (characterInstance && LocalController()) characterInstance->SetLocalController(LocalController());
}

// Drops only this player's links; the synchronised ids, the ownership and the avatars' own links
// back stay.
void LobbyPlayer::RpcClearInstances() {
    REMOTE_CALL(RpcClearInstances);
    characterInstance = nullptr;
    cursorInstance = nullptr;
}

// Giving it up

void LobbyPlayer::ReceiveEvent(InputEvent& event) {
    // Reacts only when the key changes to pressed, so holding it down does not ask again.
    if (event.Key != InputKey::Suicide || !event.Valueb || !event.Changed || !cursorInstance) return;
    // A player on the couch has an animal too, but cannot give it up this way.
    const bool controlsAnimal = playerStatus == Status::CHARACTER || playerStatus == Status::READY;
    const bool isFree = controlsAnimal && characterInstance && !characterInstance->IsInMenu();
    if (isFree && !characterUnpickRequested && !LockedForLoad) UnpickCharacter();
}

void LobbyPlayer::UnpickCharacter() {
    AnimalPickingCursor* cursor = dynamic_cast<AnimalPickingCursor*>(cursorInstance.Get());
    Ref<PlayerCharacter> character = cursor ? cursor->PickedCharacter().AsImplemented<PlayerCharacter>() : nullptr;
    if (!character) return;

    // Blocks new picks and further unpicks by key until OnCharUnpickedConfirmed clears it.
    characterUnpickRequested = true;
    character->SetPlayerColor(Color::White);
    if (Ref<PlayerCharacter> steered = LocalPlayer->PlayerCharacter().AsImplemented<PlayerCharacter>()) {
        steered->Disable(false);
    }
    LocalPlayer->SetPlayerCharacter(nullptr);
    SetPlayerStatus(Status::CURSOR);
    SwitchToCursorImmediate();
    cursor->Enable();
    Audio::Post("UI_Lobby_Cursor_Creation_Poof", GetObject());
    cursor->MakeMagicSmoke(cursorInstance->GetObject(), 1, true);

    // The first of these still needs the link that the last one undoes.
    CmdSendCharUnpicked(character->Animal());
    CmdSwitchToCursor();
    CmdRemoveCharacter();
    cursor->ForgetPickedCharacter();
}

void LobbyPlayer::CmdSendCharUnpicked(Animals character) {
    COMMAND(CmdSendCharUnpicked, character);
    if (characterInstance && Treehouse()) Treehouse()->ResetCharacter(&characterInstance->GetObject(), &GetObject());
}

void LobbyPlayer::CmdRemoveCharacter() {
    COMMAND(CmdRemoveCharacter);
    if (!characterInstance) return;
    characterInstance->networkNumber = 0;
    characterInstance->CmdSetLocalPlayerID(0);
    characterOutfitsList.clear();
    PickedAnimal = Animals::NONE;
    // A late joiner would otherwise link this player to the animal that it gave up.
    characterNetID = 0;
    Net::SetOwner(characterInstance->GetObject(), nullptr);
    characterInstance->CmdSetPicked(false);
    // Comes last because it empties the link that the steps above work through.
    RpcRemoveCharacter();
}

void LobbyPlayer::RpcRemoveCharacter() {
    REMOTE_CALL(RpcRemoveCharacter);
    // Taking the link out first makes a repeated call end at the null test.
    Ref<PlayerCharacter> character = std::exchange(characterInstance, nullptr);
    if (!character) return;
    if (Ref<ZoomCamera> camera = GameCamera()) {
        character->SetFollowedBy(*camera, false);
        if (cursorInstance) cursorInstance->SetFollowedBy(*camera, true);
    }
    // MayAssign treats an animal with a game player as taken, so this frees it for the next one.
    character->SetAssociatedGamePlayer(nullptr);
    character->SetAssociatedLobbyPlayer(nullptr);
}

}  // namespace brambleton
