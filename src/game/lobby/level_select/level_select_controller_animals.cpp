/*
 * Finds the animals at the start points, and returns them there when a player lets one go. The
 * animal lookups all go through one walk over the start points, so an animal is found only while
 * it is a child of one of them. A release passes from ResetCharacter to the remote call, which
 * sends the animal home first and then gives its player, if there is one, the cursor back. Whether
 * the animal may stand there depends on the unlocks that this peer knows of. The votes are counted
 * here too, in the list and timer that the class shares.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player.h"
#include "game/input/controller.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

constexpr float ReturnSmokeScale = 0.5F;

/// The character standing at `point`, if any.
Ref<Character> CharacterAt(const LobbyStartPoint* point) {
    // Inactive children are included, so a disabled animal is still found.
    return point ? point->FindInChildren<Character>(Inactive::Include) : nullptr;
}

bool MainUserHasAnimal(Animals animal) {
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    return save.CheckStatBoolArray(Stats::CharactersUnlocked, static_cast<int>(animal));
}

}  // namespace

// Null points and points without an animal are skipped, so an index in the result need not match
// the index in StartingPoints.
std::vector<Ref<Character>> LevelSelectController::EnumerateCharacters() const {
    std::vector<Ref<Character>> characters;
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        if (Ref<Character> character = CharacterAt(point)) characters.push_back(character);
    }
    return characters;
}

// An animal that stands at no start point counts as not taken.
bool LevelSelectController::IsCharacterTaken(Animals animal) const {
    return std::ranges::any_of(EnumerateCharacters(), [animal](const Ref<Character>& character) {
        return character->CharacterSprite == animal && character->picked;
    });
}

Ref<Character> LevelSelectController::GetCharacterFromAnimal(Animals animal) const {
    for (const Ref<Character>& character : EnumerateCharacters()) {
        if (character->CharacterSprite == animal) return character;
    }
    return nullptr;
}

Ref<Character> LevelSelectController::GetCharacterFromNetworkNumber(int playerNetworkNumber) const {
    for (const Ref<Character>& character : EnumerateCharacters()) {
        if (character->networkNumber == playerNetworkNumber) return character;
    }
    return nullptr;
}

Ref<LobbyPlayer> LevelSelectController::FindLobbyPlayer(int networkNumber) const {
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return nullptr;
    for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
        // The session's list may hold null entries, hence the check before the number is compared.
        if (player && player->networkNumber == networkNumber) return player;
    }
    return nullptr;
}

Ref<LobbyPlayer> LevelSelectController::GetFirstLocalLobbyPlayer() {
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return nullptr;
    for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
        // With several local players on the couch, the first one in the session's order that is
        // initialised wins.
        if (player && player->Initialized() && player->IsLocalPlayer()) return player;
    }
    return nullptr;
}

void LevelSelectController::RefreshCharacterPosition() {
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        Ref<Character> character = CharacterAt(point);
        // CharacterAt gives null for a null point, so point is dereferenced below only when it
        // exists.
        if (character && !character->AssociatedLobbyPlayer()) {
            character->PositionCharacter(point->GetObject().Position(), true);
        }
    }
}

// Picks and releases, as the host tells every peer

void LevelSelectController::RpcPlayerPickedCharacter(int playerNumber, Animals animal, Color color, bool hotseat) {
    REMOTE_CALL(RpcPlayerPickedCharacter, playerNumber, animal, color, hotseat);
    Ref<playerJoinIndicator> indicator = IndicatorAt(playerNumber);
    // Both values come over the network: a sign outside the list or a number that names no animal
    // is dropped before it reaches the sign.
    if (!indicator || !IsDeclared(animal)) return;
    // playerNumber counts from 0 but network numbers count from 1: playerNumber 0 uses sign 0 and
    // looks for network number 1. If that player is not found, the animal's name is set without
    // the skin.
    Ref<LobbyPlayer> picker = FindLobbyPlayer(playerNumber + 1);
    indicator->PickLevelEnabled();
    indicator->setAnimalName(animal, picker && picker->IsWearingSkin());
    indicator->setTintColor(color);
}

void LevelSelectController::ResetCharacter(Object* characterObj, Object* lobbyPlObj) {
    RpcResetCharacter(characterObj, lobbyPlObj);
}

void LevelSelectController::RpcResetCharacter(Object* characterObj, Object* lobbyPlObj) {
    REMOTE_CALL(RpcResetCharacter, characterObj, lobbyPlObj);
    // The animal may never have reached this peer; a missing lobby player, though, is a lost client.
    Ref<Character> character = characterObj ? characterObj->Find<Character>() : nullptr;
    if (!character) return;
    ReturnToStartPoint(*character);
    Audio::Post("UI_Lobby_Character_UnSelected", GetObject());

    // Without a lobby player the animal still goes home; only the part that concerns its player is
    // left out.
    Ref<LobbyPlayer> lobbyPl = lobbyPlObj ? lobbyPlObj->Find<LobbyPlayer>() : nullptr;
    if (lobbyPl) ReturnToCursor(*lobbyPl, *character);
}

// Makes the animal free again at the start point associated with it. The lookup goes by the
// point's AssociatedCharacter, not by the point's children, so it works wherever the animal is at
// the moment.
void LevelSelectController::ReturnToStartPoint(Character& character) {
    const Animals animal = character.CharacterSprite;
    Ref<LobbyStartPoint> home;
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        if (point && point->AssociatedCharacter == animal && IsUnlockedHere(animal)) {
            home = point;
            break;
        }
    }
    // No home means that no point belongs to this animal or that it is locked on this peer; it is
    // then disabled and keeps its numbers.
    if (!home) return character.Disable(false);

    character.Active = false;
    character.Enable(false);
    character.PositionCharacter(home->GetObject().Position(), true);
    // As a child of the point, the animal is found by EnumerateCharacters, and so by the lookups
    // built on it.
    character.GetObject().SetParent(&home->GetObject());
    character.SetPickedImmediate(false);
    // Players' network numbers start at 1, so 0 keeps GetCharacterFromNetworkNumber from finding
    // this animal for its former player.
    character.networkNumber = 0;
    character.localNumber = 0;
    Audio::Post("UI_Lobby_Cursor_Creation_Poof", GetObject());
    Audio::SetSwitch("Character", EnumName(animal), GetObject());
    Audio::Post("UI_Lobby_Character_UnSelected", GetObject());
    if (magicSmoke) {
        Ref<Object> smoke = magicSmoke.Instantiate({.position = character.GetObject().Position()});
        smoke->SetLocalScale(Vec3(ReturnSmokeScale));
        smoke->SetLayerRecursively(Layers::Index("LobbyCursors"));
    }
}

// Takes the player from the animal back to choosing: the vote is withdrawn, the sign and status
// change, the controller lets go of the animal and the cursor returns. Runs after
// ReturnToStartPoint, so it reads the number from the lobby player; the animal's own may already
// be 0.
void LevelSelectController::ReturnToCursor(LobbyPlayer& lobbyPl, Character& character) {
    GameEventManager::SendEvent(CharacterVoteEvent{false, lobbyPl.GetNetId(), character.GetNetId()});
    if (Ref<playerJoinIndicator> indicator = IndicatorAt(lobbyPl.networkNumber - 1))
        indicator->ChooseCharacterEnabled();
    lobbyPl.SetPlayerStatus(LobbyPlayer::Status::CURSOR);
    // Only the peer that the player sits at has a Player and a controller to detach from the
    // animal.
    if (lobbyPl.IsLocalPlayer()) {
        if (Player* player = lobbyPl.LocalPlayer) {
            if (Controller* controller = player->UseController()) {
                controller->AssociateCharacter(Animals::NONE, lobbyPl.localNumber);
            }
            player->SetPlayerCharacter(nullptr);
        }
    }
    Ref<LobbyCursor> cursor = lobbyPl.CursorInstance().As<LobbyCursor>();
    // The cursor may be missing on this peer; status, sign and controller are reset all the same.
    if (cursor) {
        cursor->InGame = false;
        cursor->Enable();
    }
    if (!lobbyPl.IsLocalPlayer()) {
        if (lobbyPl.HasAuthority()) lobbyPl.CmdRemoveCharacter();
        if (cursor) cursor->MakeMagicSmoke(cursor->GetObject(), 1, true);
    }
    lobbyPl.OnCharUnpickedConfirmed();
}

/// On the host the main user's save decides; a client follows what the host has told it.
bool LevelSelectController::IsUnlockedHere(Animals animal) const {
    if (Net::IsHost() || !Net::IsRunning()) return MainUserHasAnimal(animal);
    // Shift first, then mask the lowest bit. With unlockedCharacters at 10 (binary 1010), value 3
    // gives 10 >> 3 = 1, so unlocked; value 2 gives 10 >> 2 = 2, whose lowest bit is 0, so locked.
    return (unlockedCharacters >> static_cast<int>(animal) & 1) != 0;
}

// Readiness

void LevelSelectController::OnCharacterVote(LobbyPlayer& lobbyPl, bool voting) {
    const bool counted = std::ranges::find(readyCountList, Ref<LobbyPlayer>(&lobbyPl)) != readyCountList.end();
    const bool countsForHost = Net::IsHost() && lobbyPl.IsLocalPlayer();
    if (voting) {
        // Each player stands in the list once, however often the vote is reported.
        if (!counted) readyCountList.push_back(&lobbyPl);
        if (countsForHost) ++forcingStart;
        return;
    }
    std::erase(readyCountList, Ref<LobbyPlayer>(&lobbyPl));
    if (!countsForHost) return;
    // The forced start's timer is reset only when the last of the host's own voters steps back.
    // With two of them, the first withdrawal leaves 1 and the timer alone; the second gives 0 and
    // clears it. A withdrawal without a vote would give -1, which is put back to 0.
    if (--forcingStart <= 0) {
        forcingStart = 0;
        forceStartTimer = 0;
    }
}

}  // namespace brambleton
