/*
 * Lets core attach players to characters, cursors, session players and controllers through the
 * PlayerLinks interface, without knowing those types. A Bind with a player makes the link, and the
 * same call with null undoes it. Where a controller is passed, its list of receivers changes in
 * the same call, so that input follows the link. The single instance installs itself during static
 * initialisation.
 */
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/players/player_links.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/input/controller_disconnect.h"
#include "game/input/controller_monitor.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/platform/rich_presence_manager.h"

namespace brambleton {
namespace {

/// Reaches, for the seats that core keeps, the characters, cursors, session players and controllers above it.
class LocalPlayerLinks : public PlayerLinks {
public:
    // Number, input and player change together; a null player puts the number back to 0.
    void Bind(Character& character, Controller& controller, Player* player) override {
        character.PlayerNumber = player ? player->Number : 0;
        player ? controller.AddReceiver(&character) : controller.RemoveReceiver(&character);
        character.LocalPlayer = player;
    }

    void Bind(Cursor& cursor, Controller& controller, Player* player) override {
        cursor.localNumber = player ? player->Number : 0;
        player ? controller.AddReceiver(&cursor) : controller.RemoveReceiver(&cursor);
    }

    void Bind(LobbyPlayer& lobbyPlayer, Controller& controller, Player* player) override {
        lobbyPlayer.LocalPlayer = player;
        player ? controller.AddReceiver(&lobbyPlayer) : controller.RemoveReceiver(&lobbyPlayer);
    }

    // Takes no controller, because a game player is not made a receiver of input here.
    void Bind(GamePlayer& gamePlayer, Player* player) override { gamePlayer.LocalPlayer = player; }

    // Unlike Bind, this switches the input alone: the character keeps its number and its player.
    void Listen(Controller& controller, Character& character, bool listening) override {
        listening ? controller.AddReceiver(&character) : controller.RemoveReceiver(&character);
    }

    void Listen(Controller& controller, Cursor& cursor, bool listening) override {
        listening ? controller.AddReceiver(&cursor) : controller.RemoveReceiver(&cursor);
    }

    void Connect(Controller& controller, Player& player) override { controller.Connect(&player); }
    void Reset(Controller& controller) override { controller.Reset(); }

    // An empty result means that the lobby player holds no character at all.
    std::optional<Animals> AnimalOf(const LobbyPlayer& lobbyPlayer) const override {
        const Character* character = lobbyPlayer.CharacterInstance();
        if (!character) return std::nullopt;
        return character->CharacterSprite;
    }

    void SeatFreed(Player& player) override { RichPresenceManager::Instance().SetDefaultPresenceString(&player); }
    void DropControllerPrompt(int playerNumber) override {
        ControllerDisconnect::SetPromptForPlayer(playerNumber, false);
    }

    // Joined controllers and disconnect prompts go together, so no prompt stays up for a
    // controller that has been forgotten.
    void ForgetControllers() override {
        ControllerMonitor::Instance().ClearAllJoinedControllers();
        ControllerDisconnect::ClearAllPrompts();
    }
};

// Has to stand before `installed`: objects in one source file are initialised in order, so `links`
// exists when it is handed over.
LocalPlayerLinks links;
// The comma expression runs Install for its effect and yields true, which gives the call a
// variable to initialise.
[[maybe_unused]] const bool installed = (PlayerLinks::Install(links), true);

}  // namespace
}  // namespace brambleton
