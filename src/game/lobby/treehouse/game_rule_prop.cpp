/*
 * Opens the lobby's shared book for a player at the page this prop is set to. Use replaces the
 * base version without calling it, so inUse and characterUsing stay untouched and the prop itself
 * does not refuse a second player while the first is in the book. The static GameRuleBook has to
 * be set beforehand; until then Use returns false and changes nothing.
 */
#include "game/lobby/treehouse/game_rule_prop.h"

#include "engine/audio/audio.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(GameRuleProp);

void GameRuleProp::Describe(Fields& fields) {
    UsableProp::Describe(fields);
    fields.Optional("targetPage", targetPage);
    fields.Optional("audioString", audioString);
}

bool GameRuleProp::Use(LobbyPlayer* lobbyPlayer, InputKey) {
    if (!FreeCharacterOf(lobbyPlayer) || hidden || !GameRuleBook) return false;
    // A book without this prop's screen would leave the player held in a menu that never opened.
    if (!GameRuleBook->HasScreenFor(targetPage)) return false;

    Controller* controller = ControllerOf(*lobbyPlayer);
    GameRuleBook->AddPlayer(lobbyPlayer->localNumber, lobbyPlayer->networkNumber, controller,
                            lobbyPlayer->PickedAnimal);
    const bool ownSound = !audioString.empty();
    if (ownSound) Audio::Post(audioString, GetObject());
    // The last argument is the reverse of ownSound: with an empty audioString nothing is posted
    // above and the event carries true.
    GameEventManager::SendEvent(PlayerInGameRuleEvent(true, lobbyPlayer->networkNumber, !ownSound));
    GameRuleBook->GotoPage(targetPage, false, false);
    if (targetPage == PageTypes::SecondComputerTerminal) GameEventManager::SendEvent(UndergroundComputerOpenedEvent{});
    return true;
}

}  // namespace brambleton
