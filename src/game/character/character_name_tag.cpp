#include "engine/physics/body.h"
#include "game/character/character.h"
#include "game/core/player.h"
#include "game/core/rules/game_settings.h"
#include "game/hud/name_tag.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr float QuickFade = 3;       ///< Times the normal rate, to make way for the emote menu.
constexpr float MovingSpeed = 0.1f;  ///< Units per second.
constexpr float FadedAlpha = 0.4f;   ///< Once it is this faint, the name waits a while before it returns.

}  // namespace

void Character::UpdateNameTag() {
    const SessionPlayer* player = associatedLobbyPlayer.Get();
    if (!player) player = associatedGamePlayer.Get();

    if (player) {
        const std::string& name = player->ValidatedDisplayName;
        if (!name.empty() && name != nameTag->Currentname()) nameTag->setNameBoxText(name, this);
    } else if (!nameTag->Currentname().empty()) {
        nameTag->setNameBoxText("", this);
        nameTag->currentAlpha = 0;
    }

    LobbyPlayer* lobbyPlayer = associatedLobbyPlayer;
    if (!lobbyPlayer && LobbyManager::instance()) lobbyPlayer = LobbyManager::instance()->GetLobbyPlayer(networkNumber);
    if (lobbyPlayer) nameTag->UpdateIcons(*lobbyPlayer);
}

void Character::FadeNameTag() {
    const GameSettings& settings = GameSettings::GetInstance();
    const LobbyManager* lobby = LobbyManager::instance();
    float& alpha = nameTag->currentAlpha;
    const auto fadeTo = [&](float target, float haste = 1) {
        alpha = MoveTowards(alpha, target, haste * settings.SteamNameHideSpeed * Time::UnscaledDelta());
    };

    if (hideNameTimer > 0) {
        fadeTo(0, QuickFade);
        hideNameTimer -= Time::Delta();
    } else if (nameTag->Currentname().empty() || !lobby || !lobby->IsInOnlineGame() || !visible) {
        alpha = 0;
    } else if (input.leftTrigger) {
        const Controller* controller = LocalPlayer ? LocalPlayer->UseController() : nullptr;
        if (controller && controller->IsKeyboard()) hideNameTimer = 2 * settings.emoteUIDisplayTime;
        fadeTo(0, QuickFade);
    } else if (settings.OnlinePlayerNames != OnlinePlayerNames::Auto) {
        fadeTo(settings.OnlinePlayerNames == OnlinePlayerNames::AlwaysOn ? 1 : 0);
    } else if (std::abs(chrRigidBody->Velocity().x) > MovingSpeed) {
        fadeTo(0);
        if (alpha < FadedAlpha) nameBoxTimer = settings.NameBoxTime;
    } else {
        nameBoxTimer -= Time::UnscaledDelta();
        if (nameBoxTimer < 0) fadeTo(1);
    }
}

}  // namespace brambleton
