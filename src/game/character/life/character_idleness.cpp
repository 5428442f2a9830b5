// Online, a player who leaves the controls alone holds everyone up. The character counts the time and shows the last
// seconds; what happens at the limit is up to the round controller.

#include "engine/assets/localization.h"
#include "engine/net/net_call.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/character/life/running_match.h"
#include "game/core/player.h"
#include "game/core/rules/game_settings.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"

namespace brambleton {

namespace {

constexpr float IdleAfter = 1;  ///< Seconds without input.

float IdleLimit() {
    return static_cast<float>(GameSettings::GetInstance().CurrentLobbyAFKAutoKickTime);
}

float LessPing(float seconds) {
    return seconds - LobbyManager::instance()->GetAveragePingToServer();
}

}  // namespace

void Character::TrackIdleness() {
    if (std::exchange(maxAFKTime, IdleLimit()) != IdleLimit()) afkTimer = 0;

    const LobbyManager* lobby = LobbyManager::instance();
    if (!lobby || !lobby->IsInOnlineGame() || maxAFKTime <= 0) {
        afkTimer = 0;
        return HideAFKWarning();
    }
    if (!RunningMatch::IsVersus()) return;

    if (associatedGamePlayer && associatedGamePlayer->LocalPlayer && !ignoreAFK) {
        if (!IsControllerAFK() || dying || dead || success || Waiting) return DisableAFKWarning();
    } else if (!AFKWarningEnabled) {
        return;
    }
    afkTimer += Time::UnscaledDelta();
    SetAFKWarningTime(maxAFKTime - afkTimer);
}

void Character::StopTrackingIdleness() {
    ignoreAFK = true;
    HideAFKWarning();
}

bool Character::IsControllerAFK() const {
    const Player* player = associatedGamePlayer ? associatedGamePlayer->LocalPlayer.Get() : nullptr;
    const Controller* controller = player ? player->UseController().Get() : nullptr;
    return controller && controller->TimeSinceLastInput > IdleAfter;
}

bool Character::HasExceededAFKLimit() const {
    return AFKWarningEnabled && maxAFKTime == IdleLimit() && maxAFKTime > 0 && afkTimer > maxAFKTime;
}

void Character::SetAFKWarningTime(float timeLeft) {
    if (timeLeft > 0 && !std::exchange(AFKWarningEnabled, true)) {
        afkTimer = IdleLimit() - timeLeft;
        if (HasAuthority()) CmdEnableAFKWarning(LessPing(timeLeft));
    }

    const bool near = timeLeft > 0 && timeLeft < GameSettings::GetInstance().AFKWarningTime && !ignoreAFK;
    AFKWarningCanvas->SetActive(near);
    if (!near) return;
    AFKWarningText->SetText(fmt::format("{} {}", Localization::Translate("Network/AFK Warning"), CeilToInt(timeLeft)));
}

void Character::HideAFKWarning() {
    AFKWarningCanvas->SetActive(false);
}

void Character::DisableAFKWarning() {
    if (!std::exchange(AFKWarningEnabled, false)) return;
    HideAFKWarning();
    afkTimer = 0;
    if (HasAuthority()) CmdDisableAFKWarning();
}

void Character::CmdEnableAFKWarning(float timeLeft) {
    COMMAND(CmdEnableAFKWarning, timeLeft);
    RpcEnableAFKWarning(timeLeft);
}

void Character::RpcEnableAFKWarning(float timeLeft) {
    REMOTE_CALL(RpcEnableAFKWarning, timeLeft);
    if (!HasAuthority()) SetAFKWarningTime(LessPing(timeLeft));
}

void Character::CmdDisableAFKWarning() {
    COMMAND(CmdDisableAFKWarning);
    RpcDisableAFKWarning();
}

void Character::RpcDisableAFKWarning() {
    REMOTE_CALL(RpcDisableAFKWarning);
    if (!HasAuthority()) DisableAFKWarning();
}

void Character::CmdIShouldBeKicked(KickReasons kickReason) {
    COMMAND(CmdIShouldBeKicked, kickReason);
    LobbyManager::instance()->IssueKickMessage(networkNumber, kickReason);
}

}  // namespace brambleton
