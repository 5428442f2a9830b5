/*
 * Holds what acts for one local player and tells PlayerLinks whenever a part is swapped. The
 * setters share one pattern: undo the link of the old part, store the new one, then link that.
 * Since the links run through the controller, they are made and undone only while one is set.
 */
#include "game/core/players/player.h"

#include "game/core/players/player_links.h"

namespace brambleton {

void Player::SetPlayerCharacter(Ref<Character> newCharacter) {
    PlayerLinks& links = PlayerLinks::Get();
    // The old character must be released before the member is overwritten, as afterwards nothing
    // here refers to it.
    if (character && controller) links.Bind(*character, *controller, nullptr);
    character = newCharacter;
    if (character && controller) links.Bind(*character, *controller, this);
}

void Player::SetPlayerCursor(Ref<Cursor> newCursor) {
    PlayerLinks& links = PlayerLinks::Get();
    if (cursor && controller) links.Bind(*cursor, *controller, nullptr);
    cursor = newCursor;
    if (cursor && controller) links.Bind(*cursor, *controller, this);
}

// The old controller stops feeding the character and the cursor before the new one takes over, so
// they never listen to both. With null they are left without input but stay stored.
void Player::SetUseController(Ref<Controller> newController) {
    PlayerLinks& links = PlayerLinks::Get();
    if (controller) {
        if (character) links.Listen(*controller, *character, false);
        if (cursor) links.Listen(*controller, *cursor, false);
    }
    controller = newController;
    if (controller) {
        links.Connect(*controller, *this);
        if (character) links.Listen(*controller, *character, true);
        if (cursor) links.Listen(*controller, *cursor, true);
    }
}

void Player::SetAssociatedLobbyPlayer(Ref<LobbyPlayer> newLobbyPlayer) {
    PlayerLinks& links = PlayerLinks::Get();
    if (lobbyPlayer && controller) links.Bind(*lobbyPlayer, *controller, nullptr);
    lobbyPlayer = newLobbyPlayer;
    if (lobbyPlayer && controller) links.Bind(*lobbyPlayer, *controller, this);
}

void Player::SetAssociatedGamePlayer(Ref<GamePlayer> newGamePlayer) {
    PlayerLinks& links = PlayerLinks::Get();
    if (gamePlayer && controller) links.Bind(*gamePlayer, nullptr);
    gamePlayer = newGamePlayer;
    if (gamePlayer && controller) links.Bind(*gamePlayer, this);
}

// The controller goes last: the setters above skip unbinding when there is none, so dropping it
// first would leave the old parts bound to this player.
void Player::Reset(bool full) {
    SetAssociatedGamePlayer(nullptr);
    SetAssociatedLobbyPlayer(nullptr);
    SetPlayerCharacter(nullptr);
    SetPlayerCursor(nullptr);
    Connected = false;
    HotseatPlayer = false;
    if (!full) return;

    // This needs the controller that the next line lets go of.
    if (controller) PlayerLinks::Get().Reset(*controller);
    SetUseController(nullptr);
}

}  // namespace brambleton
